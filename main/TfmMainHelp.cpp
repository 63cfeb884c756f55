// Help topics (F1 and the menu) and the About box.

#include <QFileInfo>
#include <QLabel>

#include "HelpViewer.h"
#include "TfmMain.h"
#include "TfrmAbout.h"

QString TfmMain::HelpDocumentFor(const QString& helpFile) {
    // The help is an HTML document; it sits where the help file is expected, under the same
    // base name with its own extension.
    const QFileInfo info(helpFile);
    return info.path() + u'/' + info.completeBaseName() + QStringLiteral(".html");
}

void TfmMain::mitHelpClick() {
    // A missing document is reported inside the Help Topics window itself.
    vantrel::HelpViewer::showTopics(this, HelpDocumentFor(m_helpFile));
}

void TfmMain::tbbHelpClick() {
    TfrmAbout about(this);
    about.lblProgramName->setText(QStringLiteral("Vantrel 2.04"));
    about.lblReleaseDate->setText(QStringLiteral("June 19, 1998"));
    about.exec();
}
