// The Colorize command and the preview.

#include <QFont>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

#include "MessageBox.h"
#include "TfmMain.h"

void TfmMain::mitColorizeClick() {
    if (FColorButtons.size() < 2) {
        vantrel::MessageBox::show(QStringLiteral("At least two colors are needed for fade"));
        return;
    }
    if (memInput->document()->isEmpty()) {
        vantrel::MessageBox::show(
            QStringLiteral("You have to enter some text in the Input-Field!"));
        memInput->setFocus(Qt::OtherFocusReason);
        return;
    }
    DoMultipleFade();
}

void TfmMain::DoMultipleFade() {}

int TfmMain::PreviewSize() const {
    return int(rePreview->font().pointSize());
}

void TfmMain::SetPreviewSize(int points) {
    QFont font = rePreview->font();
    font.setPointSize(points);
    rePreview->setFont(font);
}

void TfmMain::SetPreviewFace(const QString& face) {
    QFont font = rePreview->font();
    font.setFamily(face);
    rePreview->setFont(font);
}
