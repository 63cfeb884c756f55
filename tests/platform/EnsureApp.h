#pragma once

#include <QApplication>

// One QApplication for the whole test program, created on first use. It is never destroyed:
// tearing it down during static destruction, after Qt's own statics are gone, crashes.
inline QApplication& ensureApp() {
    static int argc = 1;
    static char name[] = "vantrel-test";
    static char* argv[] = {name, nullptr};
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
