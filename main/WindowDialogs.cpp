#include "WindowDialogs.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>

#include "MessageBox.h"

namespace vantrel {

QString WindowDialogs::OpenFileName(const QString& caption, const QString& folder,
                                    const QString& filter) {
    return QFileDialog::getOpenFileName(MessageBox::ownerWindow(), caption, folder, filter);
}

QString WindowDialogs::SaveFileName(const QString& caption, const QString& proposed,
                                    const QString& filter) {
    // The dialog asks before it lets the user pick an existing file.
    return QFileDialog::getSaveFileName(MessageBox::ownerWindow(), caption, proposed, filter);
}

std::optional<QString> WindowDialogs::AskText(const QString& caption, const QString& label,
                                              const QString& text, bool multiLine) {
    QInputDialog dialog(MessageBox::ownerWindow());
    dialog.setWindowTitle(caption);
    dialog.setLabelText(label);
    // The label may quote a gradient's name: shown as written, never as markup.
    if (auto* shown = dialog.findChild<QLabel*>()) {
        shown->setTextFormat(Qt::PlainText);
    }
    dialog.setTextValue(text);
    dialog.setOption(QInputDialog::UsePlainTextEditForTextInput, multiLine);
    // Wide enough for its caption and a long name or a pasted gradient.
    dialog.resize(multiLine ? 480 : 360, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return dialog.textValue();
}

bool WindowDialogs::Confirm(const QString& question) {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Vantrel"), question,
                    QMessageBox::Yes | QMessageBox::No, MessageBox::ownerWindow());
    box.setDefaultButton(QMessageBox::No);
    // The question may quote a gradient's name: shown as written, never as markup.
    box.setTextFormat(Qt::PlainText);
    return box.exec() == QMessageBox::Yes;
}

}  // namespace vantrel
