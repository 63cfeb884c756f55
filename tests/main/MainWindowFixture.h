#pragma once
// A shown main window with the message box replaced by a recorder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QStringList>
#include <QTest>
#include <memory>

#include "MessageBox.h"
#include "TfmMain.h"

class MainWindowFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        vantrel::MessageBox::setInterceptor([this](const QString& text) { messages.append(text); });
        window = std::make_unique<TfmMain>();
        window->setWindowState(Qt::WindowNoState);
        window->show();
        window->setWindowState(Qt::WindowNoState);
        window->resize(639, 488);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    void TearDown() override {
        window.reset();
        vantrel::MessageBox::setInterceptor({});
    }

    template <typename T>
    T* child(const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    std::unique_ptr<TfmMain> window;
    QStringList messages;
};
