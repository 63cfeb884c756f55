#pragma once
// A shown main window in a settings folder of its own, whose file and name questions are
// answered from a script and whose messages are recorded; it can be stopped and started again
// as the program ends and starts.

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <algorithm>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>

#include "ChildNamed.h"
#include "ColorButton.h"
#include "ExactTextEdit.h"
#include "MessageBox.h"
#include "TemporaryHome.h"
#include "TfmMain.h"
#include "WindowDialogs.h"

namespace vantrel::test {

// Answers in the order they are asked; an unexpected question is a cancel, and is recorded.
class ScriptedDialogs final : public WindowDialogs {
  public:
    std::deque<QString> files;
    std::deque<std::optional<QString>> texts;
    std::deque<bool> confirms;
    std::deque<std::optional<ColoredTextUse>> uses;
    // "open <caption>", "save <proposed>", "text <caption>", "confirm <q>", "colored <q>"
    QStringList asked;
    QStringList offered;  // the text each AskText starts with

    QString OpenFileName(const QString& caption, const QString&, const QString&) override {
        asked << QStringLiteral("open ") + caption;
        return Take(files).value_or(QString());
    }
    QString SaveFileName(const QString&, const QString& proposed, const QString&) override {
        asked << QStringLiteral("save ") + proposed;
        return Take(files).value_or(QString());
    }
    std::optional<QString> AskText(const QString& caption, const QString&, const QString& text,
                                   bool) override {
        asked << QStringLiteral("text ") + caption;
        offered << text;
        return Take(texts).value_or(std::nullopt);
    }
    bool Confirm(const QString& question) override {
        asked << QStringLiteral("confirm ") + question;
        return Take(confirms).value_or(false);
    }
    std::optional<ColoredTextUse> AskColoredTextUse(const QString& caption, const QString&,
                                                    bool) override {
        asked << QStringLiteral("colored ") + caption;
        return Take(uses).value_or(std::nullopt);
    }

  private:
    template <typename T>
    static std::optional<T> Take(std::deque<T>& answers) {
        if (answers.empty()) {
            return std::nullopt;
        }
        T answer = std::move(answers.front());
        answers.pop_front();
        return answer;
    }
};

class GradientsFilesFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        MessageBox::setInterceptor([this](const QString& text) { messages << text; });
        MessageBox::setErrorInterceptor([this](const QString& text) { messages << text; });
        Start();
    }
    void TearDown() override {
        if (window) {
            Stop();
        }
        MessageBox::setInterceptor({});
        MessageBox::setErrorInterceptor({});
    }
    void Start() {
        window = std::make_unique<TfmMain>();
        auto script = std::make_unique<ScriptedDialogs>();
        dialogs = script.get();
        window->SetDialogs(std::move(script));
        window->show();
    }
    // As the program ends: the close, then the destruction-time saves.
    void Stop() {
        window->close();
        if (const Outcome outcome = window->WindowDestroying(); !outcome.ok()) {
            messages << outcome.message();
        }
        window.reset();
        dialogs = nullptr;
    }
    void Restart() {
        Stop();
        Start();
    }

    template <typename T>
    T* child(const char* name) const {
        return vantrel::test::ChildNamed<T>(*window, name);
    }
    void trigger(const char* action) { child<QAction>(action)->trigger(); }
    // The item of `menu` for a gradient, as the menu shows it when it opens.
    QAction* gradientItem(const char* menu, const QString& name) {
        auto* gradients = child<QMenu>("pomGradients");
        Q_EMIT gradients->aboutToShow();
        for (QAction* item : child<QMenu>(menu)->actions()) {
            if (item->data().toString() == name) {
                return item;
            }
        }
        return nullptr;
    }
    QStringList gradientNames(const char* menu) {
        auto* gradients = child<QMenu>("pomGradients");
        Q_EMIT gradients->aboutToShow();
        QStringList names;
        for (QAction* item : child<QMenu>(menu)->actions()) {
            if (item->data().isValid()) {
                names << item->data().toString();
            }
        }
        return names;
    }
    std::vector<ColorValue> colors() const { return window->model().Colors(); }
    // The colour buttons' colours as the user sees them, left to right.
    std::vector<ColorValue> shownColors() const {
        QList<ColorButton*> buttons = child<QWidget>("scbColorList")->findChildren<ColorButton*>();
        std::sort(buttons.begin(), buttons.end(),
                  [](const QWidget* a, const QWidget* b) { return a->x() < b->x(); });
        std::vector<ColorValue> shown;
        for (const ColorButton* button : buttons) {
            const QColor color = button->color();
            shown.push_back(
                PackColor(unsigned(color.red()), unsigned(color.green()), unsigned(color.blue())));
        }
        return shown;
    }
    QString paneText() const { return child<ExactTextEdit>("memHTML")->exactText(); }
    std::filesystem::path file(const std::string& name) const { return home.Root() / name; }
    static QString path(const std::filesystem::path& file) {
        return QString::fromStdString(file.string());
    }

    TemporaryHome home;
    std::unique_ptr<TfmMain> window;
    ScriptedDialogs* dialogs = nullptr;
    QStringList messages;
};

}  // namespace vantrel::test
