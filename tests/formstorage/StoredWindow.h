#pragma once
// A window with controls of the kinds and names whose properties the main window stores, and
// a form storage set up as the main window's is.

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QFrame>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "FormStorage.h"

// The colour button's stored side: a "color" property whose change is announced.
class SwatchButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  public:
    using QPushButton::QPushButton;
    QColor color() const { return m_color; }
    void setColor(const QColor& color) {
        if (color != m_color) {
            m_color = color;
            Q_EMIT colorChanged(color);
        }
    }
  Q_SIGNALS:
    void colorChanged(const QColor& color);

  private:
    QColor m_color = Qt::white;
};

class StoredWindow : public QMainWindow {
  public:
    explicit StoredWindow(vantrel::SettingsStore& store) {
        auto* central = new QWidget(this);
        auto* layout = new QVBoxLayout(central);
        memInput = add<QPlainTextEdit>(layout, "memInput");
        memInput->setPlainText(QStringLiteral("<Type your text here>\n"));
        pnlPreview = add<QFrame>(layout, "pnlPreview");
        pnlPreview->setFixedHeight(109);
        rePreview = new QTextEdit(pnlPreview);
        rePreview->setObjectName(QStringLiteral("rePreview"));
        rePreview->setFont(QFont(QStringLiteral("Arial"), 28));
        for (QCheckBox** box : {&ckbIncName, &ckbIncSize, &ckbIncludeQuote, &ckbAutoColorize}) {
            *box = add<QCheckBox>(layout, "");
        }
        ckbIncName->setObjectName(QStringLiteral("ckbIncName"));
        ckbIncSize->setObjectName(QStringLiteral("ckbIncSize"));
        ckbIncludeQuote->setObjectName(QStringLiteral("ckbIncludeQuote"));
        ckbAutoColorize->setObjectName(QStringLiteral("ckbAutoColorize"));
        ckbIncName->setChecked(true);
        edSize = add<QLineEdit>(layout, "edSize");
        btnBack = add<SwatchButton>(layout, "btnBack");
        setCentralWidget(central);
        mitStayOnTop = new QAction(this);
        mitStayOnTop->setObjectName(QStringLiteral("mitStayOnTop"));
        mitStayOnTop->setCheckable(true);
        resize(640, 480);

        FormStorage1 = new vantrel::FormStorage(this, store);
        FormStorage1->setObjectName(QStringLiteral("FormStorage1"));
        FormStorage1->setIniSection(QStringLiteral("\\Software\\Kestrova\\Vantrel\\"));
        FormStorage1->setMinTrackSize(QSize(281, 316));
        FormStorage1->setStoredProps(
            {QStringLiteral("memInput.Lines"), QStringLiteral("pnlPreview.Height"),
             QStringLiteral("mitStayOnTop.Checked"), QStringLiteral("ckbIncName.Checked"),
             QStringLiteral("ckbIncSize.Checked"), QStringLiteral("ckbIncludeQuote.Checked"),
             QStringLiteral("ckbAutoColorize.Checked"), QStringLiteral("edSize.Text"),
             QStringLiteral("btnBack.Color"), QStringLiteral("rePreview.Font")});
    }

    QPlainTextEdit* memInput;
    QFrame* pnlPreview;
    QTextEdit* rePreview;
    QCheckBox* ckbIncName;
    QCheckBox* ckbIncSize;
    QCheckBox* ckbIncludeQuote;
    QCheckBox* ckbAutoColorize;
    QLineEdit* edSize;
    SwatchButton* btnBack;
    QAction* mitStayOnTop;
    vantrel::FormStorage* FormStorage1;

  private:
    template <typename T>
    T* add(QVBoxLayout* layout, const char* name) {
        auto* widget = new T(layout->parentWidget());
        widget->setObjectName(QString::fromLatin1(name));
        layout->addWidget(widget);
        return widget;
    }
};
