/*
 * Drives the main window's row of colour buttons by adding and removing colours, and compares the
 * buttons with the model's colour list and the count caption. A shared layout check ties the
 * number of buttons to their positions and to the width of the scrolled content. Tests start from
 * the four colours of the first show unless they empty the row first.
 */
#include <QCheckBox>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>

#include "ColorButton.h"
#include "MainWindowFixture.h"

namespace {
class ColorList : public MainWindowFixture {
  protected:
    void clear() {
        while (!colorButtons().isEmpty()) {
            window->RemoveColor();
        }
    }
    // Each button takes a 49-pixel step after a 4-pixel margin: 4 buttons stand at x = 4, 53, 102
    // and 151, and the content is 200 wide. An empty row still has a width of 4.
    void expectInvariants() {
        const auto& buttons = colorButtons();
        const int n = int(buttons.size());
        auto* content = child<QScrollArea>("scbColorList")->widget();
        EXPECT_EQ(content->width(), 49 * n + 4);
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(buttons[i]->pos(), QPoint(4 + 49 * i, 4));
            EXPECT_EQ(buttons[i]->parentWidget(), content);
        }
    }
};

TEST_F(ColorList, FirstShowAddsRedGreenBlueBlack) {
    const QList<QColor> expected{QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255),
                                 QColor(0, 0, 0)};
    QList<QColor> shown;
    for (const vantrel::ColorButton* button : colorButtons()) {
        shown.append(button->color());
    }
    EXPECT_EQ(shown, expected);
    // The model packs red into the low byte, so pure red is 0x0000FF here.
    EXPECT_EQ(window->model().Colors(),
              (std::vector<vantrel::ColorValue>{0x0000FF, 0x00FF00, 0xFF0000, 0x000000}));
    EXPECT_EQ(child<QLabel>("pnlNumColorsCaption")->text(), QStringLiteral("4 Colors"));
    expectInvariants();
}

TEST_F(ColorList, CaptionAndInvariantsOverAddAndRemove) {
    clear();
    struct Step {
        enum { Add, Remove } op;
        const char* caption;
        int count;
    } steps[] = {
        {Step::Add, "1 Color", 1},     {Step::Add, "2 Colors", 2},    {Step::Remove, "1 Color", 1},
        {Step::Remove, "0 Colors", 0}, {Step::Remove, "0 Colors", 0},
    };
    // The last step removes from a row that is already empty: the count must stay 0.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.caption);
        step.op == Step::Add ? window->AddColor() : window->RemoveColor();
        EXPECT_EQ(colorButtons().size(), step.count);
        EXPECT_EQ(child<QLabel>("pnlNumColorsCaption")->text(), QString::fromLatin1(step.caption));
        expectInvariants();
    }
    for (int i = 0; i < 12; ++i) {
        window->AddColor();
    }
    // The steps left the row empty, so 12 buttons give 49 * 12 + 4 = 592.
    EXPECT_EQ(child<QScrollArea>("scbColorList")->widget()->width(), 592);
    window->RemoveColor();
    EXPECT_EQ(child<QScrollArea>("scbColorList")->widget()->width(), 543);
}

TEST_F(ColorList, NewButtonIsBlackAndAddColorValueRaisesNothing) {
    child<QCheckBox>("ckbAutoColorize")->setChecked(true);
    QSignalSpy modelChanges(&window->model(), &vantrel::WindowModel::colorChanged);
    window->AddColor();
    EXPECT_EQ(colorButtons().constLast()->color(), QColor(0, 0, 0));
    window->AddColorValue(vantrel::PackColor(12, 34, 56));
    vantrel::ColorButton* last = colorButtons().constLast();
    EXPECT_EQ(last->color(), QColor(12, 34, 56));
    // No colour change: neither the model nor AutoColorize heard of one.
    EXPECT_EQ(modelChanges.count(), 0);
    EXPECT_TRUE(htmlText().isEmpty());
    // The new button reports the user's changes as any other does.
    QSignalSpy buttonChanges(last, &vantrel::ColorButton::colorChanged);
    last->setColor(QColor(1, 2, 3));
    EXPECT_EQ(buttonChanges.count(), 1);
    ASSERT_EQ(modelChanges.count(), 1);
    // The signal's first argument is the index of the changed colour, here the last.
    EXPECT_EQ(modelChanges.first().first().value<qsizetype>(), colorButtons().size() - 1);
    EXPECT_EQ(window->model().Colors().back(), vantrel::PackColor(1, 2, 3));
    EXPECT_FALSE(htmlText().isEmpty()) << "AutoColorize ran the pass";
}

TEST_F(ColorList, AddingWhileScrolledKeepsTheView) {
    for (int i = 0; i < 10; ++i) {
        window->AddColor();
    }
    QScrollBar* bar = child<QScrollArea>("scbColorList")->horizontalScrollBar();
    // Fourteen buttons make the content 690 wide. A scroll bar clamps its value to its maximum, so
    // without this range setValue(100) would not give 100.
    ASSERT_GT(bar->maximum(), 100);
    bar->setValue(100);
    window->AddColor();
    EXPECT_EQ(bar->value(), 100);
    expectInvariants();
}

}  // namespace
