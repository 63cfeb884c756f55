#pragma once
// A QApplication that does what the program's own does with a failure escaping an event
// handler (show it, carry on), except that it records the message for the test to look at.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <exception>

class TestApplication : public QApplication {
  public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& failure) {
            failures.append(QString::fromUtf8(failure.what()));
        }
        return false;
    }

    static TestApplication& instance() { return *static_cast<TestApplication*>(qApp); }

    QStringList failures;
};
