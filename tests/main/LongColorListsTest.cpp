// Colour lists of every length through the window: a list the window takes is shown button for
// button, one longer than it takes is refused before anything changes, from every source.

#include <QLabel>
#include <QToolButton>

#include "GimpPalette.h"
#include "GradientsFilesFixture.h"
#include "settings/SettingsStore.h"
#include "settings/UserGradients.h"

namespace {

using vantrel::ColorValue;
using vantrel::WindowModel;
using vantrel::test::GradientsFilesFixture;
using vantrel::test::TemporaryHome;

using LongColorLists = GradientsFilesFixture;

// Feeds colour lists of chosen lengths to the window as palettes, as CSS and as stored gradients,
// and checks that the model, the buttons and the messages agree. Shades makes a list of a given
// length, and CssOf or WriteGimpPalette turns it into something to import. Gradients that the menu
// should offer are written to the settings file through a separate SettingsStore, and Restart must
// follow before their items can be looked up. WindowModel::MostColors is the border: that many
// colours are taken, one more is refused.
std::vector<ColorValue> Shades(std::size_t count) {
    std::vector<ColorValue> colors(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The factor is odd, so no colour repeats within 24 bits and a lost or moved entry shows
        // in a comparison. The list runs 0x000000, 0x010307, 0x02060E and so on; the mask drops
        // what overflows the three channels.
        colors[i] = ColorValue(i * 0x010307u) & 0xFFFFFFu;
    }
    return colors;
}

std::string CssOf(const std::vector<ColorValue>& colors) {
    std::string css = "linear-gradient(90deg";
    for (const ColorValue color : colors) {
        css += ", #" + vantrel::ColorToHex(color);
    }
    return css + ")";
}

TEST_F(LongColorLists, AListLongerThanTheWindowTakesIsRefusedFromEverySource) {
    // The smallest length that must be refused, so a limit that is off by one shows in the CSS and
    // stored cases.
    const std::size_t tooMany = WindowModel::MostColors + 1;
    const struct Case {
        const char* label;
        std::size_t count;
        std::function<void(const std::vector<ColorValue>&)> import;
    } cases[] = {
        {"a palette of 100,000", 100000,
         [this](const std::vector<ColorValue>& list) {
             const auto palette = file("huge.gpl");
             TemporaryHome::WriteFile(palette, vantrel::WriteGimpPalette(list, "Huge"));
             dialogs->files = {path(palette)};
             trigger("mitImportPalette");
         }},
        {"a CSS gradient", tooMany,
         [this](const std::vector<ColorValue>& list) {
             dialogs->texts = {QString::fromStdString(CssOf(list))};
             trigger("mitImportCss");
         }},
        {"a stored gradient", tooMany,
         [this](const std::vector<ColorValue>&) {
             QAction* item = gradientItem("pomGradients", QStringLiteral("Long"));
             // An ASSERT in a lambda leaves only the lambda. The test goes on, and the message
             // check after the import fails as well.
             ASSERT_NE(item, nullptr);
             item->trigger();
         }},
    };
    {
        // Kept by an earlier version, which took lists of any length.
        vantrel::SettingsStore earlier(home.SettingsFile());
        ASSERT_EQ(earlier.Load(), "");
        // The store keeps more colours than the window takes; the limit applies when the gradient
        // is chosen. The length equals the case's count, so the expected message fits although the
        // import ignores the list it is given.
        vantrel::UserGradients(earlier).Save("Long", Shades(tooMany));
        ASSERT_EQ(earlier.Save(), "");
    }
    Restart();
    const std::vector<ColorValue> before = colors();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        messages.clear();
        QSignalSpy replaced(&window->model(), &WindowModel::colorsReplaced);
        c.import(Shades(c.count));
        EXPECT_EQ(messages, QStringList{WindowModel::ColorCountProblem(c.count)});
        EXPECT_EQ(replaced.count(), 0);
        EXPECT_EQ(colors(), before);
        EXPECT_EQ(shownColors(), before);
    }
}

TEST_F(LongColorLists, TheLongestListIsShownInFullAndTakesNoMoreUntilOneGoes) {
    const std::vector<ColorValue> longest = Shades(WindowModel::MostColors);
    const auto palette = file("longesgpl");
    TemporaryHome::WriteFile(palette, vantrel::WriteGimpPalette(longest, "Longest"));
    dialogs->files = {path(palette)};
    trigger("mitImportPalette");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(colors(), longest);
    EXPECT_EQ(shownColors(), longest);

    // The caption reads the whole count inside its panel.
    const auto* caption = child<QLabel>("pnlNumColorsCaption");
    EXPECT_EQ(caption->text(), QStringLiteral("%1 Colors").arg(WindowModel::MostColors));
    // Measured with the label's own font, so the longest caption the list can produce is shown to
    // fit without being cut.
    EXPECT_LE(caption->fontMetrics().horizontalAdvance(caption->text()),
              caption->contentsRect().width());

    auto* add = child<QToolButton>("tbbAddColor");
    EXPECT_FALSE(add->isEnabled());
    // Calls the handler directly, past the disabled button, so the handler itself must refuse to
    // go over the limit.
    window->tbbAddColorClick();
    EXPECT_EQ(colors(), longest);
    window->tbbRemoveColorClick();
    EXPECT_TRUE(add->isEnabled());
    window->tbbAddColorClick();
    EXPECT_EQ(colors().size(), WindowModel::MostColors);
    EXPECT_FALSE(add->isEnabled());

    // A short list after it keeps as many buttons as it needs.
    window->model().ReplaceColors({0x0000FF, 0x00FF00, 0xFF0000});
    // The list shrinks from the longest to three, so buttons kept from the long one would appear
    // here as extra colours.
    EXPECT_EQ(shownColors(), colors());
    EXPECT_TRUE(add->isEnabled());
}

TEST_F(LongColorLists, AOneColourListIsTakenAndToldToHaveNoFade) {
    {
        vantrel::SettingsStore earlier(home.SettingsFile());
        ASSERT_EQ(earlier.Load(), "");
        vantrel::UserGradients(earlier).Save("Pair", std::vector<ColorValue>{0x010203, 0x040506});
        ASSERT_EQ(earlier.Save(), "");
        // A hand-edited gradient of one colour.
        earlier.SetValue("HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Gradients\\Lone",
                         "Color0", vantrel::RegistryValue::String("3366CC"));
        ASSERT_EQ(earlier.Save(), "");
    }
    Restart();
    window->model().SetInput(QStringLiteral("Hello"));
    trigger("mitColorize");
    const QString pane = paneText();
    ASSERT_FALSE(pane.isEmpty());
    const struct Case {
        const char* label;
        std::function<void()> import;
        ColorValue color;
    } cases[] = {
        {"a palette",
         [this] {
             const auto palette = file("one.gpl");
             TemporaryHome::WriteFile(palette, "GIMP Palette\n204 102 51 Rust\n");
             dialogs->files = {path(palette)};
             trigger("mitImportPalette");
         },
         vantrel::PackColor(204, 102, 51)},
        {"a stored gradient",
         [this] { gradientItem("pomGradients", QStringLiteral("Lone"))->trigger(); },
         vantrel::PackColor(0x33, 0x66, 0xCC)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Starts each case from two colours and a coloured pane. Otherwise the second case would
        // begin with the single colour of the first, and an unchanged pane would say little.
        window->model().ReplaceColors({0x111111, 0x222222});
        trigger("mitColorize");
        const QString before = paneText();
        messages.clear();
        c.import();
        EXPECT_EQ(messages, QStringList{QStringLiteral("At least two colors are needed for fade")});
        EXPECT_EQ(colors(), std::vector<ColorValue>{c.color});
        EXPECT_EQ(shownColors(), colors());
        EXPECT_EQ(paneText(), before);  // not emptied
    }
    // Without AutoColorize no fade is asked for, and nothing is said.
    vantrel::OutputOptions options = window->model().Options();
    options.autoColorize = false;
    window->model().SetOptions(options);
    window->model().ReplaceColors({0x111111, 0x222222});
    messages.clear();
    // The palette case writes its file and queues its answer again, so it can be run a second time
    // with the option off.
    cases[0].import();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_EQ(colors(), std::vector<ColorValue>{cases[0].color});
    // A gradient of two is applied and faded as ever.
    options.autoColorize = true;
    window->model().SetOptions(options);
    gradientItem("pomGradients", QStringLiteral("Pair"))->trigger();
    // The messages were last cleared before the import without AutoColorize, so switching the
    // option back on while the list still held one colour must have told nothing either.
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    EXPECT_NE(paneText(), pane);
}

}  // namespace
