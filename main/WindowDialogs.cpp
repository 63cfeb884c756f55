#include "WindowDialogs.h"

#include <QFileDialog>
#include <QInputDialog>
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
    bool ok = false;
    QWidget* owner = MessageBox::ownerWindow();
    const QString answer =
        multiLine ? QInputDialog::getMultiLineText(owner, caption, label, text, &ok)
                  : QInputDialog::getText(owner, caption, label, QLineEdit::Normal, text, &ok);
    return ok ? std::optional<QString>(answer) : std::nullopt;
}

bool WindowDialogs::Confirm(const QString& question) {
    return QMessageBox::question(MessageBox::ownerWindow(), QStringLiteral("Vantrel"), question,
                                 QMessageBox::Yes | QMessageBox::No,
                                 QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace vantrel
