/*
 * Checks a label that acts as a web link: its look at rest and under the pointer, and the address
 * it hands to the desktop when clicked. A recorder object registered as the handler for https
 * takes the place of a browser, so no page opens. The recorder has a slot, which is why the file
 * includes its own moc output at the end.
 */
#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QEnterEvent>
#include <QTest>

#include "Hint.h"
#include "UrlLabel.h"

using vantrel::UrlLabel;

namespace {

// Stands in for the desktop's browser: records what it was asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public Q_SLOTS:
    // Registered by its name as text, "open", so it must stay a slot and keep that name.
    void open(const QUrl& url) { opened.append(url); }
};

QColor textColour(const UrlLabel& label) {
    return label.palette().color(QPalette::WindowText);
}

TEST(UrlLabel, BlueUnderlinedRedWhileHoveredHandPointer) {
    UrlLabel label;
    label.setText(QStringLiteral("https://vantrel.example.org/"));
    label.setHint(QStringLiteral("Visit the Vantrel homepage."));
    EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(label.font().underline());
    EXPECT_EQ(vantrel::hintOf(&label), QStringLiteral("Visit the Vantrel homepage."));
    EXPECT_EQ(textColour(label), QColor(Qt::blue));

    // The enter and leave events are made by hand and sent straight to the label, so the result
    // does not depend on where the real pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QCoreApplication::sendEvent(&label, &enter);
    EXPECT_EQ(textColour(label), QColor(Qt::red));
    EXPECT_TRUE(label.font().underline());

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&label, &leave);
    EXPECT_EQ(textColour(label), QColor(Qt::blue));
}

TEST(UrlLabel, ClickHandsAddressToDesktopOnce) {
    UrlRecorder recorder;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &recorder, "open");
    UrlLabel label;
    label.setText(QStringLiteral("https://vantrel.example.org/"));
    label.setUrl(QUrl(QStringLiteral("https://vantrel.example.org/")));
    // At its natural size the label's middle takes the default click, and (-5, -5) is surely
    // outside.
    label.resize(label.sizeHint());

    QTest::mouseClick(&label, Qt::LeftButton);
    ASSERT_EQ(recorder.opened.size(), 1);
    EXPECT_EQ(recorder.opened.front(), QUrl(QStringLiteral("https://vantrel.example.org/")));

    // A press that ends off the label is no click; the right button opens nothing.
    QTest::mousePress(&label, Qt::LeftButton);
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(-5, -5));
    QTest::mouseClick(&label, Qt::RightButton);
    EXPECT_EQ(recorder.opened.size(), 1);
    // Handlers are registered for the whole process, so this one is taken out again before other
    // tests run.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

}  // namespace

#include "UrlLabelTest.moc"
