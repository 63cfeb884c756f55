/*
 * Runs the store-and-restore path on a small window: FormStorage1 calls back into m_settings,
 * which works on the model and reaches the controls through the StoredView overrides. The
 * constructor therefore makes the controls and lends the input text to the model before it wires
 * up the storage. The callbacks hold a plain pointer to the window, so they are good only while it
 * lives.
 */
#pragma once
// A window with the main window's model and its stored-values mapping, the controls only the
// view holds (input pane, preview pane and preview), and a form storage set up as the main
// window's is. What the form storage reports at show and close is recorded in `failures`.

#include <QFrame>
#include <QMainWindow>
#include <QVBoxLayout>

#include "FormStorage.h"
#include "InputPaneText.h"
#include "InputTextEdit.h"
#include "StoredFont.h"
#include "WindowModel.h"
#include "WindowSettings.h"

class StoredWindow : public QMainWindow, private vantrel::StoredView {
  public:
    // m_settings is given this view while pnlPreview and rePreview are still unset, so the view's
    // methods may not be used until the body has made both.
    explicit StoredWindow(vantrel::SettingsStore& store)
        : m_settings(model, *this, store, "Vantrel.reg") {
        auto* central = new QWidget(this);
        auto* layout = new QVBoxLayout(central);
        memInput = new vantrel::InputTextEdit(central);
        memInput->setExactText(QStringLiteral("<Type your text here>\r\n"));
        layout->addWidget(memInput);
        m_input = std::make_unique<vantrel::InputPaneText>(*memInput);
        model.LendInputText(m_input.get());
        pnlPreview = new QFrame(central);
        pnlPreview->setFixedHeight(109);
        layout->addWidget(pnlPreview);
        rePreview = new QWidget(pnlPreview);
        rePreview->setFont(QFont(QStringLiteral("Arial"), 28));
        setCentralWidget(central);
        resize(640, 480);

        FormStorage1 = new vantrel::FormStorage(this, store);
        FormStorage1->setIniSection(vantrel::WindowSettings::Section);
        FormStorage1->setMinTrackSize(QSize(281, 316));
        FormStorage1->RestoreStoredValues = [this](const vantrel::StorageSection& section) {
            return m_settings.RestoreProperties(section);
        };
        FormStorage1->SaveStoredValues = [this](vantrel::StorageSection& section) {
            return m_settings.SaveProperties(section);
        };
        FormStorage1->OnFailure = [this](const vantrel::Outcome& outcome) {
            failures.append(outcome.message());
        };
    }
    // m_input is declared after the model and so destroyed before it; taking the loan back here
    // keeps the model from holding a dead pointer in between.
    ~StoredWindow() override { model.LendInputText(nullptr); }

    vantrel::WindowModel model;
    vantrel::InputTextEdit* memInput;
    QFrame* pnlPreview;
    QWidget* rePreview;
    vantrel::FormStorage* FormStorage1;
    QStringList failures;

  private:
    int PreviewPaneHeight() const override { return pnlPreview->height(); }
    // Fixing the height sets minimum and maximum alike, so the layout cannot stretch the frame and
    // PreviewPaneHeight() reads back the restored value.
    void RestorePreviewPaneHeight(std::int32_t height) override {
        pnlPreview->setFixedHeight(height);
    }
    void SavePreviewFont(vantrel::StorageSection& section,
                         const std::string& prefix) const override {
        vantrel::SaveStoredFont(*rePreview, prefix, section);
    }
    void RestorePreviewFont(const vantrel::StorageSection& section,
                            const std::string& prefix) override {
        vantrel::RestoreStoredFont(*rePreview, prefix, section);
    }
    // In points; QFont answers -1 for a font sized in pixels.
    int PreviewSize() const override { return rePreview->font().pointSize(); }
    void SetPreviewSize(int points) override {
        QFont font = rePreview->font();
        font.setPointSize(points);
        rePreview->setFont(font);
    }

    vantrel::WindowSettings m_settings;
    std::unique_ptr<vantrel::InputPaneText> m_input;
};
