/*
 * Checks the About dialog by building real TfrmAbout objects and reading or driving their public
 * widgets. Two tests look at a box that is not shown: one reads its flags, size, texts and hints,
 * the other compares its link labels with the AboutLinks addresses. The remaining two need live
 * windows: they press keys on a shown box, or start exec() and close the box from a timer that
 * fires inside the modal loop.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrlQuery>

#include "AboutLinks.h"
#include "Hint.h"
#include "TfrmAbout.h"
#include "UrlLabel.h"

namespace AboutLinks = vantrel::AboutLinks;

namespace {

TEST(TfrmAbout, FixedToolWindowWithItsTexts) {
    TfrmAbout box;
    EXPECT_EQ(box.windowTitle(), QStringLiteral("About..."));
    EXPECT_EQ(box.size(), QSize(292, 310));
    EXPECT_EQ(box.minimumSize(), box.maximumSize()) << "not resizable";
    // Qt::Tool shares bits with Qt::Dialog and Qt::Popup, so the type is masked out and compared
    // whole; testing a single bit would not tell these kinds apart.
    EXPECT_EQ(box.windowFlags() & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_FALSE(box.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_TRUE(box.isModal());
    EXPECT_EQ(box.lblAuthor->text(), QStringLiteral("Author: The Vantrel developers, Kestrova"));
    EXPECT_EQ(box.lblPressF1->text(), QStringLiteral("Press F1 in main window to get Help"));
    EXPECT_TRUE(box.lblName1->text().endsWith(QLatin1Char(',')));
    EXPECT_TRUE(box.lblName2->text().contains(QStringLiteral(" & ")));
    EXPECT_EQ(box.spClose->text(), QStringLiteral("&Close"));
    EXPECT_EQ(vantrel::hintOf(box.URLLabel1), QStringLiteral("Visit the Vantrel homepage."));
    EXPECT_EQ(vantrel::hintOf(box.URLLabel2), QStringLiteral("Send me an email (please do :)"));
    // Every text fits inside the panel that frames it.
    for (QLabel* label : box.pnlAbout->findChildren<QLabel*>()) {
        SCOPED_TRACE(label->objectName().toStdString());
        // right() is the last column a label covers, so in a panel 100 wide it may reach 97, which
        // leaves columns 98 and 99 free.
        EXPECT_LE(label->geometry().right(), box.pnlAbout->width() - 3);
    }
}

TEST(TfrmAbout, LinksOpenHomePageAndPrefilledMail) {
    EXPECT_EQ(AboutLinks::homePageUrl().scheme(), QStringLiteral("https"));
    EXPECT_TRUE(AboutLinks::homePageUrl().host().endsWith(QStringLiteral("example.org")));

    const QUrl mail = AboutLinks::mailUrl();
    ASSERT_TRUE(mail.isValid());
    EXPECT_EQ(mail.scheme(), QStringLiteral("mailto"));
    EXPECT_EQ(mail.path(), QStringLiteral("vantrel@example.org"));
    EXPECT_EQ(QUrlQuery(mail).queryItemValue(QStringLiteral("subject"), QUrl::FullyDecoded),
              QStringLiteral("[VTL]: <write your subject here>"));
    const QByteArray sent = mail.toEncoded();
    // The decoded subject has spaces and angle brackets; in the encoded form they may appear only
    // as %20, %3C and %3E, since a URL cannot hold them raw.
    for (char unsafe : {' ', '<', '>'}) {
        EXPECT_EQ(sent.indexOf(unsafe), -1) << sent.constData();
    }

    TfrmAbout box;
    EXPECT_EQ(box.URLLabel1->text(), AboutLinks::homePage());
    EXPECT_EQ(box.URLLabel1->url(), AboutLinks::homePageUrl());
    EXPECT_EQ(box.URLLabel2->text(), QStringLiteral("vantrel@example.org"));
    EXPECT_EQ(box.URLLabel2->url(), mail);
}

TEST(TfrmAbout, KeysThatCloseAndKeysThatDoNot) {
    struct Case {
        const char* what;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        bool closes;
    };
    const Case cases[] = {
        {"Esc", Qt::Key_Escape, Qt::NoModifier, true},
        {"C", Qt::Key_C, Qt::NoModifier, true},
        {"Shift+C", Qt::Key_C, Qt::ShiftModifier, true},
        {"Alt+C", Qt::Key_C, Qt::AltModifier, true},
        {"Enter", Qt::Key_Return, Qt::NoModifier, false},
        {"Space", Qt::Key_Space, Qt::NoModifier, false},
        {"X", Qt::Key_X, Qt::NoModifier, false},
        {"Alt+X", Qt::Key_X, Qt::AltModifier, false},
        {"Ctrl+C", Qt::Key_C, Qt::ControlModifier, false},
        {"F1", Qt::Key_F1, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TfrmAbout box;
        box.show();
        box.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
        QTest::keyClick(&box, c.key, c.modifiers);
        // Alt+C clicks the button the way a mnemonic does, with a short visible press.
        if (c.closes) {
            EXPECT_TRUE(QTest::qWaitFor([&box] { return !box.isVisible(); }, 2000));
        } else {
            // Nothing signals that a key was ignored, so the box gets a fixed 200 ms in which a
            // wrong close would show. The closing rows go on as soon as the box is hidden, after
            // two seconds at most.
            QTest::qWait(200);
            EXPECT_TRUE(box.isVisible());
        }
    }
}

TEST(TfrmAbout, CloseButtonAndCloseBoxEndTheModalShowing) {
    {
        TfrmAbout box;
        // exec() blocks until the dialog ends, so the click is queued first and runs once exec()'s
        // own event loop is turning.
        QTimer::singleShot(0, box.spClose,
                           [&box] { QTest::mouseClick(box.spClose, Qt::LeftButton); });
        EXPECT_EQ(box.exec(), QDialog::Rejected);
        EXPECT_FALSE(box.isVisible());
    }
    {
        TfrmAbout box;
        QTimer::singleShot(0, &box, [&box] { box.close(); });
        EXPECT_EQ(box.exec(), QDialog::Rejected);
        EXPECT_FALSE(box.isVisible());
    }
}

}  // namespace
