// The window's model without a widget: its state, what it announces, and that nothing changes
// under a running pass.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>

#include "PassRecorder.h"
#include "WindowModel.h"

namespace {

using vantrel::ColorValue;
using vantrel::OutputOptions;
using vantrel::WindowModel;

// Later tests build on these defaults: a setter given one of them must report no change, and Arial
// is the name in force while no font is chosen. The model is const here, so each getter used has
// to work without altering it.
TEST(WindowModel, StartsWithTheDesignedValues) {
    const WindowModel model;
    EXPECT_TRUE(model.Colors().empty());
    EXPECT_EQ(model.Options(), (OutputOptions{true, true, true, true}));
    EXPECT_EQ(model.SizeText(), QStringLiteral("1"));
    EXPECT_EQ(model.Background(), 0xFFFFFFu);
    EXPECT_FALSE(model.StayOnTop());
    EXPECT_FALSE(model.ChosenFont().has_value());
    EXPECT_EQ(model.FontName(), QStringLiteral("Arial"));
    EXPECT_TRUE(model.Input().IsEmpty());
    EXPECT_FALSE(model.PassRunning());
}

// The steps share one model and run in table order, so each starts from the list the one before it
// left. The announcement counts run on in the same way. A new step in the middle shifts the
// expectations of all that follow.
TEST(WindowModel, ColourListChangesAtItsEndAndSaysWhere) {
    WindowModel model;
    QSignalSpy added(&model, &WindowModel::colorAdded);
    QSignalSpy removed(&model, &WindowModel::colorRemoved);
    QSignalSpy changed(&model, &WindowModel::colorChanged);
    const struct Step {
        const char* label;
        // Hands back the setter's own result, which has to agree with whether the list changed. A
        // refused or pointless step therefore shows as false and as counts that stand still.
        std::function<bool(WindowModel&)> change;
        bool changes;
        std::vector<ColorValue> colors;
        int added, removed, changed;  // announcements so far
    } steps[] = {
        {"remove from none", [](WindowModel& m) { return m.RemoveColor(); }, false, {}, 0, 0, 0},
        {"add black", [](WindowModel& m) { return m.AddColor(); }, true, {0}, 1, 0, 0},
        {"add a colour, top byte dropped",
         [](WindowModel& m) { return m.AddColor(0x7F123456); },
         true,
         {0, 0x123456},
         2,
         0,
         0},
        {"recolour the first",
         [](WindowModel& m) { return m.SetColor(0, 0xABCDEF); },
         true,
         {0xABCDEF, 0x123456},
         2,
         0,
         1},
        {"the same colour again",
         [](WindowModel& m) { return m.SetColor(0, 0xABCDEF); },
         false,
         {0xABCDEF, 0x123456},
         2,
         0,
         1},
        {"no such colour",
         [](WindowModel& m) { return m.SetColor(2, 0x1); },
         false,
         {0xABCDEF, 0x123456},
         2,
         0,
         1},
        {"a negative index",
         [](WindowModel& m) { return m.SetColor(-1, 0x1); },
         false,
         {0xABCDEF, 0x123456},
         2,
         0,
         1},
        {"remove the last",
         [](WindowModel& m) { return m.RemoveColor(); },
         true,
         {0xABCDEF},
         2,
         1,
         1},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.label);
        EXPECT_EQ(step.change(model), step.changes);
        EXPECT_EQ(model.Colors(), step.colors);
        EXPECT_EQ(added.count(), step.added);
        EXPECT_EQ(removed.count(), step.removed);
        EXPECT_EQ(changed.count(), step.changed);
    }
    // Where it happened: the new colour's index, the index the last one had, the one changed.
    EXPECT_EQ(added.at(1).at(0).value<qsizetype>(), 1);
    // The list held two colours when its last one went, so the index announced is 1, the place
    // that colour had, and not a place in the shortened list.
    EXPECT_EQ(removed.at(0).at(0).value<qsizetype>(), 1);
    // Of the four SetColor steps only the first changed a value, so the one announcement carries
    // index 0.
    EXPECT_EQ(changed.at(0).at(0).value<qsizetype>(), 0);
}

// A list that is too long is refused whole and not cut to fit. The two refused counts come first,
// while the list is empty, then a full list is taken, and then a short one takes its place.
TEST(WindowModel, TheListHoldsAtMostTheColoursTheWindowShows) {
    WindowModel model;
    QSignalSpy replaced(&model, &WindowModel::colorsReplaced);
    QSignalSpy added(&model, &WindowModel::colorAdded);
    const std::size_t most = WindowModel::MostColors;
    const struct Case {
        std::size_t count;
        bool taken;
    } cases[] = {{most + 1, false}, {100000, false}, {most, true}, {2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        // A copy taken before the call, since a refusal is shown by the list being equal to what
        // it was.
        const std::vector<ColorValue> before = model.Colors();
        const int replacedBefore = int(replaced.count());
        const std::vector<ColorValue> list(c.count, 0x102030);
        EXPECT_EQ(model.ReplaceColors(list), c.taken);
        EXPECT_EQ(model.Colors(), c.taken ? list : before);
        EXPECT_EQ(int(replaced.count()), replacedBefore + (c.taken ? 1 : 0));
        // The static check and ReplaceColors must draw the line at the same count: an empty text
        // means the count is accepted.
        EXPECT_EQ(WindowModel::ColorCountProblem(c.count).isEmpty(), c.taken);
    }
    // The message has to name both the count asked for and the limit, each as plain digits without
    // grouping.
    const QString told = WindowModel::ColorCountProblem(100000);
    EXPECT_TRUE(told.contains(u"100000") && told.contains(QString::number(most)))
        << told.toStdString();

    // A full list takes no colour at the end; one gone, it takes one again.
    ASSERT_TRUE(model.ReplaceColors(std::vector<ColorValue>(most, 1)));
    // With no argument the colour would be black, but the full list refuses it and nothing is
    // announced.
    EXPECT_FALSE(model.AddColor());
    EXPECT_EQ(model.Colors().size(), most);
    // The spy has been listening since the top, so this also shows that replacing the whole list
    // does not count as adding colours.
    EXPECT_EQ(added.count(), 0);
    ASSERT_TRUE(model.RemoveColor());
    EXPECT_TRUE(model.AddColor(7));
    EXPECT_EQ(model.Colors().back(), 7u);
}

TEST(WindowModel, FontChoiceByNameIgnoresCaseAndFoundry) {
    WindowModel model;
    // The order given here fixes the indices the cases expect: 0 for Default, 1 for DejaVu Sans, 2
    // for Nimbus Sans.
    model.SetFontNames(
        {QStringLiteral("Default"), QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans")});
    // The name reported is the list's spelling, not the stored one: "dejavu SANS" gives "DejaVu
    // Sans", and "Nimbus Sans [urw]" finds the entry without its bracketed part. The unknown
    // family follows a case that chose index 2, so a name that matches nothing must clear the
    // former choice.
    const struct Case {
        const char* stored;
        std::optional<qsizetype> chosen;
        const char* fontName;
    } cases[] = {
        {"DejaVu Sans", 1, "DejaVu Sans"},
        {"dejavu SANS", 1, "DejaVu Sans"},
        {"Nimbus Sans [urw]", 2, "Nimbus Sans"},
        {"No Such Family [urw]", std::nullopt, "Arial"},
        {"", std::nullopt, "Arial"},
        {"Default", 0, "Default"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        model.ChooseFontNamed(QString::fromUtf8(c.stored));
        EXPECT_EQ(model.ChosenFont(), c.chosen);
        EXPECT_EQ(model.FontName(), QString::fromUtf8(c.fontName));
    }
    // An index the list does not have chooses nothing; a new list leaves nothing chosen.
    model.ChooseFont(7);
    // The last case left index 0 chosen, so an index out of range has to clear the choice and not
    // just be ignored.
    EXPECT_FALSE(model.ChosenFont().has_value());
    model.ChooseFont(1);
    // Set up after the font is chosen, so that it counts only what the repeated choice announces,
    // which is nothing.
    QSignalSpy choice(&model, &WindowModel::fontChoiceChanged);
    EXPECT_FALSE(model.ChooseFont(1));
    EXPECT_EQ(choice.count(), 0);
    model.SetFontNames({QStringLiteral("Default")});
    // Index 1 was chosen and the new list has a single entry, so a choice kept over would point
    // past its end.
    EXPECT_FALSE(model.ChosenFont().has_value());
}

// The order of the checks shows in the first case, where both colours and text are missing and the
// colours are what is reported. A line break alone counts as text, so "\r\n" is ready.
TEST(WindowModel, ColorizeChecksTheColoursFirst) {
    const struct Case {
        int colors;
        const char* input;
        WindowModel::ColorizeCheck check;
        const char* refusal;
    } cases[] = {
        {0, "", WindowModel::ColorizeCheck::TooFewColors,
         "At least two colors are needed for fade"},
        {1, "text", WindowModel::ColorizeCheck::TooFewColors,
         "At least two colors are needed for fade"},
        {2, "", WindowModel::ColorizeCheck::NoInput,
         "You have to enter some text in the Input-Field!"},
        {2, "\r\n", WindowModel::ColorizeCheck::Ready, ""},
        {5, "x", WindowModel::ColorizeCheck::Ready, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.colors);
        SCOPED_TRACE(c.input);
        // A fresh model for each case, because colours added for one would still count in the
        // next.
        WindowModel model;
        for (int i = 0; i < c.colors; ++i) {
            model.AddColor();
        }
        model.SetInput(QString::fromUtf8(c.input));
        EXPECT_EQ(model.CheckColorize(), c.check);
        EXPECT_EQ(WindowModel::RefusalFor(c.check), QString::fromUtf8(c.refusal));
    }
}

// Each setter is called once or twice with a value equal to the present one and once with a new
// one. Only the new one may return true and announce, so each spy ends at 1.
TEST(WindowModel, EverySetterTellsWhetherItChangedAnything) {
    WindowModel model;
    QSignalSpy options(&model, &WindowModel::optionsChanged);
    QSignalSpy size(&model, &WindowModel::sizeTextChanged);
    QSignalSpy background(&model, &WindowModel::backgroundChanged);
    QSignalSpy stayOnTop(&model, &WindowModel::stayOnTopChanged);
    EXPECT_FALSE(model.SetOptions(OutputOptions{}));
    EXPECT_TRUE(model.SetOptions(OutputOptions{.quote = false}));
    EXPECT_FALSE(model.SetSizeText(QStringLiteral("1")));
    EXPECT_TRUE(model.SetSizeText(QStringLiteral(" +2 ")));
    EXPECT_FALSE(model.SetBackground(0xFFFFFF));
    // Without its top byte 0xFFFFFFFF is 0xFFFFFF, which is already the background.
    EXPECT_FALSE(model.SetBackground(0xFFFFFFFF)) << "only the low 24 bits are a colour";
    EXPECT_TRUE(model.SetBackground(0x010203));
    EXPECT_FALSE(model.SetStayOnTop(false));
    EXPECT_TRUE(model.SetStayOnTop(true));
    EXPECT_EQ(options.count(), 1);
    EXPECT_EQ(size.count(), 1);
    EXPECT_EQ(background.count(), 1);
    EXPECT_EQ(stayOnTop.count(), 1);
    // The text is kept as typed, blanks included.
    EXPECT_EQ(model.SizeText(), QStringLiteral(" +2 "));
}

// While a pass runs nothing of the model changes, whoever asks: a handler that slips in between
// finds every setter refused, and a second pass is not run inside the first.
TEST(WindowModel, NothingChangesUnderARunningPass) {
    WindowModel model;
    model.AddColor(0x0000FF);
    model.AddColor(0xFF0000);
    model.SetFontNames({QStringLiteral("Default"), QStringLiteral("Serif One")});
    model.SetInput(QStringLiteral("fade me"));
    QSignalSpy running(&model, &WindowModel::passRunningChanged);

    // Each attempt would succeed on this model if no pass were running: the font index exists and
    // the values differ from the present ones. A false result can therefore only come from the
    // pass.
    const struct Attempt {
        const char* label;
        std::function<bool(WindowModel&)> change;
    } attempts[] = {
        {"add a colour", [](WindowModel& m) { return m.AddColor(); }},
        {"remove a colour", [](WindowModel& m) { return m.RemoveColor(); }},
        {"recolour", [](WindowModel& m) { return m.SetColor(0, 0x123456); }},
        {"options", [](WindowModel& m) { return m.SetOptions({.includeName = false}); }},
        {"font", [](WindowModel& m) { return m.ChooseFont(1); }},
        {"size text", [](WindowModel& m) { return m.SetSizeText(QStringLiteral("7")); }},
        {"background", [](WindowModel& m) { return m.SetBackground(0); }},
        {"stay on top", [](WindowModel& m) { return m.SetStayOnTop(true); }},
        {"input", [](WindowModel& m) { return m.SetInput(QStringLiteral("other")); }},
    };
    PassRecorder recorder;
    PassRecorder inner;
    bool runningInside = false;
    // Called by the recorder on the first HTML piece, with the outer RunPass still on the stack.
    // The recorder empties the function before calling it, so it runs once. It captures by
    // reference, so the attempts and the inner recorder must live until the pass ends.
    recorder.duringPass = [&] {
        runningInside = model.PassRunning();
        for (const Attempt& attempt : attempts) {
            SCOPED_TRACE(attempt.label);
            EXPECT_FALSE(attempt.change(model));
        }
        // A pass asked for inside another reports no error, yet its target gets no call. So ok()
        // alone does not tell that a pass was run.
        EXPECT_TRUE(model.RunPass(inner).ok());
    };
    ASSERT_TRUE(model.RunPass(recorder).ok());

    EXPECT_TRUE(runningInside);
    EXPECT_TRUE(inner.calls.isEmpty()) << "no pass inside a pass";
    EXPECT_EQ(model.Colors(), (std::vector<ColorValue>{0x0000FF, 0xFF0000}));
    EXPECT_EQ(model.Options(), OutputOptions{});
    EXPECT_FALSE(model.ChosenFont().has_value());
    EXPECT_EQ(model.SizeText(), QStringLiteral("1"));
    EXPECT_EQ(model.Background(), 0xFFFFFFu);
    EXPECT_FALSE(model.StayOnTop());
    EXPECT_EQ(model.Input().Text(), QStringLiteral("fade me"));
    // One announcement for the start and one for the end. The refused inner pass must add none, or
    // a listener would take the outer pass as over too early.
    ASSERT_EQ(running.count(), 2);
    EXPECT_TRUE(running.at(0).at(0).toBool());
    EXPECT_FALSE(running.at(1).at(0).toBool());
    // Afterwards everything may change again.
    EXPECT_FALSE(model.PassRunning());
    EXPECT_TRUE(model.AddColor());
}

TEST(WindowModel, APassTakesTheModelsValues) {
    WindowModel model;
    model.SetFontNames({QStringLiteral("Default"), QStringLiteral("Serif One")});
    model.ChooseFont(1);
    model.AddColor(0x0000FF);
    model.AddColor(0x000000);
    // The option left out keeps its default. Without quotes the size and the colours are written
    // bare, while the face name, which has a space, keeps its quotes.
    model.SetOptions({.includeName = true, .includeSize = true, .quote = false});
    model.SetSizeText(QStringLiteral("+2"));
    model.SetBackground(0x00FFFF);
    model.SetInput(QStringLiteral("ab"));
    PassRecorder recorder;
    ASSERT_TRUE(model.RunPass(recorder).ok());
    // Red is the low byte of a ColorValue, so 0x0000FF is written as #FF0000. Two characters and
    // two colours give each character exactly one of the chosen colours.
    EXPECT_EQ(recorder.html, QStringLiteral("<FONT FACE=\"Serif One\" SIZE=+2><FONT COLOR=#FF0000>"
                                            "a</FONT><FONT COLOR=#000000>b</FONT></FONT>"));
    EXPECT_EQ(recorder.face, QStringLiteral("Serif One"));
    EXPECT_EQ(recorder.background, 0x00FFFFu);
    EXPECT_EQ(recorder.previewText, QStringLiteral("ab"));
    EXPECT_EQ(recorder.progressText, QStringLiteral("Generating \"ab\" Please wait!"));
    EXPECT_EQ(recorder.finishText, QStringLiteral("Finish! \"ab\" Generated"));
}

}  // namespace
