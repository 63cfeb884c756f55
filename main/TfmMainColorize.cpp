// The Colorize command, the colorize pass and the preview's background and size.

#include "ColorButton.h"
#include "ColorTextView.h"
#include "InputTextEdit.h"
#include "MessageBox.h"
#include "PassPanes.h"
#include "RepeatToolButton.h"
#include "TfmMain.h"
#include "UStatusBar.h"

void TfmMain::mitColorizeClick() {
    const vantrel::WindowModel::ColorizeCheck check = m_model.CheckColorize();
    if (check != vantrel::WindowModel::ColorizeCheck::Ready) {
        vantrel::MessageBox::show(vantrel::WindowModel::RefusalFor(check));
        if (check == vantrel::WindowModel::ColorizeCheck::NoInput) {
            memInput->setFocus(Qt::OtherFocusReason);
        }
        return;
    }
    DoMultipleFade();
}

void TfmMain::DoMultipleFade() {
    const vantrel::Outcome outcome = m_model.RunPass(*m_passPanes);
    if (!outcome.ok()) {
        vantrel::MessageBox::show(outcome.message());
    }
    if (std::exchange(m_closeAfterPass, false)) {
        close();
    }
}

void TfmMain::ColorizeIfAuto() {
    if (!m_model.Options().autoColorize) {
        return;
    }
    // A template that cannot be used is told quietly at every change; Colorize tells it in a
    // message.
    if (const QString problem = vantrel::TemplateProblem(m_model.Output()); !problem.isEmpty()) {
        stbMain->setPanelText(problem);
        return;
    }
    DoMultipleFade();
}

void TfmMain::passRunningChanged(bool running) {
    // No click of a held button may land in a pass; once the pass is over the hold goes on, so
    // that holding + with AutoColorize on adds a colour and colorizes at every repetition.
    for (vantrel::RepeatToolButton* button :
         {tbbAddColor, tbbRemoveColor, tbbPreviewSizeDown, tbbPreviewSizeUp}) {
        if (running) {
            button->pauseRepeating();
        } else {
            button->resumeRepeating();
        }
    }
}

void TfmMain::btnBackColorChange() {
    const QColor color = btnBack->color();
    m_model.SetBackground(
        vantrel::PackColor(unsigned(color.red()), unsigned(color.green()), unsigned(color.blue())));
    if (color != rePreview->background()) {
        rePreview->setBackground(color);
    }
}

void TfmMain::showBackground() {
    const vantrel::ColorValue value = m_model.Background();
    // The button raises its colour change when the colour is new to it, which applies it.
    btnBack->setColor(
        QColor(vantrel::RedOf(value), vantrel::GreenOf(value), vantrel::BlueOf(value)));
}

void TfmMain::tbbPreviewSizeDownClick() {
    const int size = rePreview->pointSize();
    // Never below 9 points, and a smaller size (restored from an earlier run) stays.
    if (size > PreviewSmallest) {
        rePreview->setPointSize(size - 1);
    }
    rePreview->scrollToStart();
}

void TfmMain::tbbPreviewSizeUpClick() {
    rePreview->setPointSize(rePreview->pointSize() + 1);
    rePreview->scrollToStart();
}

int TfmMain::PreviewSize() const {
    return rePreview->pointSize();
}

void TfmMain::SetPreviewSize(int points) {
    rePreview->setPointSize(points);
}
