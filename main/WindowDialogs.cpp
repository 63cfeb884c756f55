#include "WindowDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <utility>
#include <vector>

#include "MessageBox.h"

namespace vantrel {

namespace {

// Qt's own file dialog reads double quotes in the name box as marks around several names, so
// t"x.html saved "x.html", or a file of another name in another folder. A name typed with a
// quote is taken here as the one name it is, in the folder the dialog shows; replacing a file
// of that name is asked first, as the dialog asks for any other name.
class SaveFileDialog final : public QFileDialog {
  public:
    SaveFileDialog(QWidget* parent, const QString& caption, const QString& proposed,
                   const QString& filter)
        : QFileDialog(parent, caption, proposed, filter) {
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
    }
    QString chosenFile() const { return m_typed.isEmpty() ? selectedFiles().value(0) : m_typed; }

  protected:
    void accept() override {
        const auto* nameBox = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = nameBox ? nameBox->text() : QString();
        if (!typed.contains(u'"')) {
            QFileDialog::accept();
            return;
        }
        const QString path = QDir(directory().absolutePath()).absoluteFilePath(typed);
        const QFileInfo file(path);
        if (file.isDir()) {
            return;  // a folder is no name to save under; the dialog stays open
        }
        if (file.exists()) {
            QMessageBox question(QMessageBox::Warning, windowTitle(),
                                 QStringLiteral("%1 already exists.\nDo you want to replace it?")
                                     .arg(file.fileName()),
                                 QMessageBox::Yes | QMessageBox::No, this);
            question.setDefaultButton(QMessageBox::No);
            question.setTextFormat(Qt::PlainText);
            if (question.exec() != QMessageBox::Yes) {
                return;
            }
        }
        m_typed = path;
        QDialog::accept();
    }

  private:
    QString m_typed;
};

}  // namespace

QString WindowDialogs::OpenFileName(const QString& caption, const QString& folder,
                                    const QString& filter) {
    return QFileDialog::getOpenFileName(MessageBox::ownerWindow(), caption, folder, filter);
}

QString WindowDialogs::SaveFileName(const QString& caption, const QString& proposed,
                                    const QString& filter) {
    // The dialog asks before it lets the user pick an existing file.
    SaveFileDialog dialog(MessageBox::ownerWindow(), caption, proposed, filter);
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.chosenFile();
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

std::optional<ColoredTextUse> WindowDialogs::AskColoredTextUse(const QString& caption,
                                                               const QString& question,
                                                               bool hasColors) {
    QMessageBox box(QMessageBox::Question, caption, question, QMessageBox::Cancel,
                    MessageBox::ownerWindow());
    box.setObjectName(QStringLiteral("dlgColoredTextUse"));
    // The text quotes what was pasted: shown as written, never as markup.
    box.setTextFormat(Qt::PlainText);
    const struct Choice {
        const char* name;
        QString text;
        ColoredTextUse use;
    } choices[] = {
        {"btnTakeBoth", QStringLiteral("Text and &Colors"), ColoredTextUse::Both},
        {"btnTakeText", QStringLiteral("&Text Only"), ColoredTextUse::Text},
        {"btnTakeColors", QStringLiteral("C&olors Only"), ColoredTextUse::Colors},
        {"btnTakeAsWritten", QStringLiteral("&As Written"), ColoredTextUse::AsWritten},
    };
    std::vector<std::pair<QAbstractButton*, ColoredTextUse>> buttons;
    for (const Choice& choice : choices) {
        QPushButton* button = box.addButton(choice.text, QMessageBox::AcceptRole);
        button->setObjectName(QString::fromLatin1(choice.name));
        button->setEnabled(hasColors || choice.use == ColoredTextUse::Text ||
                           choice.use == ColoredTextUse::AsWritten);
        buttons.emplace_back(button, choice.use);
    }
    // Text without a colour is most likely code the user wants as it is, as it always came.
    box.setDefaultButton(static_cast<QPushButton*>(buttons[hasColors ? 0 : 3].first));
    box.exec();
    for (const auto& [button, use] : buttons) {
        if (box.clickedButton() == button) {
            return use;
        }
    }
    return std::nullopt;
}

}  // namespace vantrel
