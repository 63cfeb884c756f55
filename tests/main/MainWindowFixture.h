#pragma once
// A shown main window with the message box replaced by a recorder.

#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollArea>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <memory>

#include "ChildNamed.h"
#include "ColorButton.h"
#include "ExactTextEdit.h"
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
        return vantrel::test::ChildNamed<T>(*window, name);
    }
    // The colour buttons as the user sees them, left to right.
    QList<vantrel::ColorButton*> colorButtons() const {
        QList<vantrel::ColorButton*> buttons =
            child<QScrollArea>("scbColorList")->widget()->findChildren<vantrel::ColorButton*>();
        std::sort(buttons.begin(), buttons.end(),
                  [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        return buttons;
    }
    // The output pane's exact text: what the count, Copy and drag use.
    QString htmlText() const { return child<vantrel::ExactTextEdit>("memHTML")->exactText(); }

    std::unique_ptr<TfmMain> window;
    QStringList messages;
};
