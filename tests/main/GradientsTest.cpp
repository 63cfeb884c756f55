// The Gradients menu through the window: applying and reversing replace the list in one change,
// the user's gradients go through the real settings file and a restart, palettes and CSS
// gradients come in and go out, and bad ones leave the list as it was.

#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>

#include "BuiltInGradients.h"
#include "ColorButton.h"
#include "GimpPalette.h"
#include "GradientLibrary.h"
#include "GradientsFilesFixture.h"
#include "settings/RegFileReader.h"
#include "settings/SettingsStore.h"
#include "settings/UserGradients.h"

namespace {

using vantrel::ColorValue;
using vantrel::WindowModel;
using vantrel::test::GradientsFilesFixture;
using vantrel::test::TemporaryHome;

using Gradients = GradientsFilesFixture;

// Drives the Gradients menu of a real window and compares the colour list, the buttons, the
// recorded messages and the settings file with what a command should leave. Dialog answers are
// queued in dialogs->texts, confirms and files, so they must be set before the trigger that asks
// for them. Tests put other colours into the list before applying a gradient, since a list that
// already matched would prove nothing. Storage is checked by parsing the file anew, by writing to
// it through a second SettingsStore, and by Restart, which shows what a new window reads back.
std::vector<ColorValue> Span(std::span<const ColorValue> colors) {
    return {colors.begin(), colors.end()};
}

// One change of the list and, with AutoColorize on, one pass.
struct ChangeCount {
    explicit ChangeCount(WindowModel& model)
        : replaced(&model, &WindowModel::colorsReplaced),
          added(&model, &WindowModel::colorAdded),
          passes(&model, &WindowModel::passRunningChanged) {}
    qsizetype passesRun() const {
        // Only signals whose first argument is true are counted, so a pass that signals true at
        // its start and false at its end counts as 1, not 2.
        return std::count_if(passes.begin(), passes.end(),
                             [](const QList<QVariant>& args) { return args[0].toBool(); });
    }
    QSignalSpy replaced, added, passes;
};

// The built-in gradients run one after another in the same window, each starting from the list the
// one before left. A replacement made of single additions would show in count.added, and one that
// recoloured per colour in passesRun.
TEST_F(Gradients, EachBuiltInReplacesTheListInOneChangeAndOnePass) {
    window->model().SetInput(QStringLiteral("Hello, gradients"));
    for (const vantrel::BuiltInGradient& gradient : vantrel::BuiltInGradients()) {
        const QString name =
            QString::fromUtf8(gradient.name.data(), qsizetype(gradient.name.size()));
        SCOPED_TRACE(name.toStdString());
        QAction* item = gradientItem("pomGradients", name);
        ASSERT_NE(item, nullptr);
        ChangeCount count(window->model());
        item->trigger();
        EXPECT_EQ(count.replaced.size(), 1);
        EXPECT_EQ(count.added.size(), 0);
        EXPECT_EQ(count.passesRun(), 1);
        EXPECT_EQ(colors(), Span(gradient.colors));
        EXPECT_EQ(shownColors(), colors());
        EXPECT_FALSE(paneText().isEmpty());
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

// Each gradient shows its colours beside its name: a strip that starts with its first colour
// on the left and ends with its last on the right; the user's own too.
TEST_F(Gradients, EachGradientShowsItsColoursBesideItsName) {
    window->model().ReplaceColors({0x00FFFF, 0x800000});  // BGR: yellow, then dark blue
    dialogs->texts = {QStringLiteral("Mine")};
    trigger("mitSaveGradient");
    std::vector<std::pair<QString, std::vector<ColorValue>>> gradients;
    for (const vantrel::BuiltInGradient& gradient : vantrel::BuiltInGradients()) {
        gradients.emplace_back(
            QString::fromUtf8(gradient.name.data(), qsizetype(gradient.name.size())),
            Span(gradient.colors));
    }
    gradients.emplace_back(QStringLiteral("Mine"), std::vector<ColorValue>{0x00FFFF, 0x800000});
    // Near: the strip is 14 pixels long, and a gradient of seven colours moves fast in it.
    const auto near = [](QRgb shown, ColorValue wanted) {
        // The int casts keep the subtraction signed, so a shown channel below the wanted one still
        // gives a plain distance. For a wanted channel of 0x80, which is 128, shown values from 80
        // to 176 pass.
        return std::abs(qRed(shown) - int(vantrel::RedOf(wanted))) <= 48 &&
               std::abs(qGreen(shown) - int(vantrel::GreenOf(wanted))) <= 48 &&
               std::abs(qBlue(shown) - int(vantrel::BlueOf(wanted))) <= 48;
    };
    for (const auto& [name, colors] : gradients) {
        SCOPED_TRACE(name.toStdString());
        QAction* item = gradientItem("pomGradients", name);
        ASSERT_NE(item, nullptr);
        ASSERT_FALSE(item->icon().isNull());
        // The strip fills x 1 to 14 of the 16 by 16 pixmap, so columns 1 and 14 are its two ends;
        // row 8 is at mid-height.
        const QImage strip = item->icon().pixmap(16, 16).toImage();
        EXPECT_TRUE(near(strip.pixel(1, 8), colors.front())) << std::hex << strip.pixel(1, 8);
        EXPECT_TRUE(near(strip.pixel(14, 8), colors.back())) << std::hex << strip.pixel(14, 8);
    }
}

TEST_F(Gradients, ReverseColoursIsOneChangeAndTwiceGivesTheListBack) {
    const std::vector<ColorValue> first = colors();  // the first run's four
    ASSERT_EQ(first.size(), 4u);
    ChangeCount count(window->model());
    trigger("mitReverseColors");
    EXPECT_EQ(count.replaced.size(), 1);
    EXPECT_EQ(colors(), std::vector<ColorValue>(first.rbegin(), first.rend()));
    trigger("mitReverseColors");
    EXPECT_EQ(colors(), first);
    EXPECT_EQ(count.replaced.size(), 2);
}

// Follows one gradient through save, rename and delete with a restart after each. The file is read
// directly after a change and the menu is used after a restart, so a change kept only in memory,
// or written but not read back, fails.
TEST_F(Gradients, OwnGradientsRoundTripThroughTheSettingsFileAndRestarts) {
    // 0x123456 has three different bytes, so swapped channels would show, and 0x000001 checks that
    // zeros are kept in the stored text.
    const std::vector<ColorValue> mine = {0x0000FF, 0x00FF00, 0x123456, 0xFF0000, 0x000001};
    window->model().ReplaceColors(mine);
    dialogs->texts = {QStringLiteral("Sea & Sky")};
    trigger("mitSaveGradient");
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();

    // In the file at once, in list order.
    const auto stored = [this](const std::string& name) {
        // Parses the file on each call, so it sees what is on disk and not what the window holds.
        // A key that does not exist gives an empty vector, which the checks below take as proof
        // that a name is gone.
        const auto root = vantrel::ParseRegFile(TemporaryHome::ReadFile(home.SettingsFile()));
        std::vector<std::string> values;
        if (const auto* key = root.FindPath(
                "HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Gradients\\" + name)) {
            for (const auto& value : key->Values()) {
                values.push_back(value.name + "=" + value.value.data);
            }
        }
        return values;
    };
    // The list keeps blue in the high byte and red in the low one, while the file puts red first:
    // 0x123456 is red 0x56, green 0x34 and blue 0x12, and is stored as 563412.
    EXPECT_EQ(stored("Sea & Sky"),
              (std::vector<std::string>{"Color0=FF0000", "Color1=00FF00", "Color2=563412",
                                        "Color3=0000FF", "Color4=010000"}));

    Restart();
    EXPECT_EQ(gradientNames("pomGradients").mid(qsizetype(vantrel::BuiltInGradients().size())),
              QStringList{QStringLiteral("Sea & Sky")});
    // The item is found by its real name, but its text has the ampersand doubled, because Qt takes
    // a single one in a menu text as the mark of a shortcut letter.
    EXPECT_EQ(gradientItem("pomGradients", QStringLiteral("Sea & Sky"))->text(),
              QStringLiteral("Sea && Sky"));
    window->model().ReplaceColors({1, 2});
    gradientItem("pomGradients", QStringLiteral("Sea & Sky"))->trigger();
    EXPECT_EQ(colors(), mine);

    // After the rename the old key must be gone and the new one hold as many values; a key left
    // behind would come back as a second gradient after the restart.
    dialogs->texts = {QStringLiteral("Dusk")};
    gradientItem("pomRenameGradient", QStringLiteral("Sea & Sky"))->trigger();
    EXPECT_TRUE(stored("Sea & Sky").empty());
    EXPECT_EQ(stored("Dusk").size(), mine.size());

    Restart();
    EXPECT_EQ(gradientNames("pomDeleteGradient"), QStringList{QStringLiteral("Dusk")});
    window->model().ReplaceColors({1, 2});
    gradientItem("pomGradients", QStringLiteral("Dusk"))->trigger();
    EXPECT_EQ(colors(), mine);
    // The answers are used in turn, one for each delete command: the first refuses and the five
    // values stay, the second agrees and the key goes.
    dialogs->confirms = {false, true};
    gradientItem("pomDeleteGradient", QStringLiteral("Dusk"))->trigger();  // No: kept
    EXPECT_EQ(stored("Dusk").size(), mine.size());
    gradientItem("pomDeleteGradient", QStringLiteral("Dusk"))->trigger();
    EXPECT_TRUE(stored("Dusk").empty());

    Restart();
    EXPECT_TRUE(gradientNames("pomDeleteGradient").isEmpty());
    EXPECT_FALSE(child<QMenu>("pomDeleteGradient")->menuAction()->isEnabled());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(Gradients, AnotherRunningCopysGradientsAreKeptAndShownAfterTheNextSave) {
    {
        // Another copy of the program keeps a gradient while this one runs.
        vantrel::SettingsStore other(home.SettingsFile());
        // This store stands for the other copy and writes after the window has loaded its
        // settings. The window's own save must therefore take in what the file holds by then, not
        // just write back what it knew, and both names must show without a restart.
        ASSERT_EQ(other.Load(), "");
        vantrel::UserGradients(other).Save("Theirs", std::vector<ColorValue>{0x010203, 0x040506});
        ASSERT_EQ(other.Save(), "");
    }
    dialogs->texts = {QStringLiteral("Ours")};
    trigger("mitSaveGradient");
    EXPECT_EQ(gradientNames("pomDeleteGradient"),
              (QStringList{QStringLiteral("Ours"), QStringLiteral("Theirs")}));
    gradientItem("pomGradients", QStringLiteral("Theirs"))->trigger();
    EXPECT_EQ(colors(), (std::vector<ColorValue>{0x010203, 0x040506}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(Gradients, RefusedNamesAreToldAndAnExistingOneIsReplacedOnlyWhenTheUserSays) {
    dialogs->texts = {QStringLiteral("a\\b"), QStringLiteral("rainbow"), QStringLiteral(" x"),
                      QStringLiteral("Mine")};
    trigger("mitSaveGradient");
    EXPECT_EQ(messages,
              (QStringList{vantrel::GradientLibrary::NameProblem(QStringLiteral("a\\b")),
                           vantrel::GradientLibrary::NameProblem(QStringLiteral("rainbow")),
                           vantrel::GradientLibrary::NameProblem(QStringLiteral(" x"))}));
    // NameProblem supplies the expected side of the comparison above, so an empty text from it
    // could pass unnoticed; this makes sure that something was told.
    for (const QString& message : messages) {
        EXPECT_FALSE(message.isEmpty());
    }
    messages.clear();
    const std::vector<ColorValue> first = colors();

    // Asked to replace: No asks for another name, which the user cancels.
    window->model().ReplaceColors({0x111111, 0x222222});
    dialogs->asked.clear();
    // MINE differs from the kept Mine only in case and still counts as the same name. The empty
    // optional stands for Cancel.
    dialogs->texts = {QStringLiteral("MINE"), std::nullopt};
    dialogs->confirms = {false};
    trigger("mitSaveGradient");
    // The name prompt, the confirmation and a second name prompt make three. In the next check
    // value(1) gives an empty string if the entry is missing, so a short list fails instead of
    // being read past its end.
    EXPECT_EQ(dialogs->asked.size(), 3);
    ASSERT_TRUE(dialogs->asked.value(1).startsWith(QStringLiteral("confirm ")));
    gradientItem("pomGradients", QStringLiteral("Mine"))->trigger();
    EXPECT_EQ(colors(), first);

    // Yes replaces it.
    window->model().ReplaceColors({0x111111, 0x222222});
    dialogs->texts = {QStringLiteral("Mine")};
    dialogs->confirms = {true};
    trigger("mitSaveGradient");
    // A third list, unlike both the old and the new Mine, so that the result tells which of them
    // was stored.
    window->model().ReplaceColors({1, 2, 3});
    gradientItem("pomGradients", QStringLiteral("Mine"))->trigger();
    EXPECT_EQ(colors(), (std::vector<ColorValue>{0x111111, 0x222222}));

    // A list of one colour is no gradient.
    window->model().ReplaceColors({0x111111});
    dialogs->asked.clear();
    // The refusal comes before any prompt. The messages were last cleared before the two
    // replacement rounds, so a count of 1 also shows that those rounds told the user nothing.
    trigger("mitSaveGradient");
    EXPECT_TRUE(dialogs->asked.isEmpty());
    EXPECT_EQ(messages.size(), 1);
}

// A refused new name is told and asked for again with what was typed, as Save does; taking
// another gradient's name asks first, and Cancel leaves everything as it was.
TEST_F(Gradients, RenameAsksAgainAfterARefusedName) {
    window->model().ReplaceColors({0x111111, 0x222222});
    dialogs->texts = {QStringLiteral("Dawn")};
    trigger("mitSaveGradient");
    window->model().ReplaceColors({0x333333, 0x444444});
    dialogs->texts = {QStringLiteral("Dusk")};
    trigger("mitSaveGradient");
    dialogs->asked.clear();
    dialogs->offered.clear();

    // One rename goes through three prompts: the name with a backslash is refused with a message,
    // Dawn is taken and its replacement declined, and the third prompt is cancelled. One
    // confirmation answer is enough, as a refused name never gets that far.
    dialogs->texts = {QStringLiteral("Night\\fall"), QStringLiteral("Dawn"), std::nullopt};
    dialogs->confirms = {false};
    gradientItem("pomRenameGradient", QStringLiteral("Dusk"))->trigger();
    EXPECT_EQ(
        dialogs->asked,
        (QStringList{QStringLiteral("text Rename Gradient"), QStringLiteral("text Rename Gradient"),
                     QStringLiteral("confirm There is a gradient called \"Dawn\" already. "
                                    "Replace it?"),
                     QStringLiteral("text Rename Gradient")}));
    // These are the texts the prompts started with: the current name first, then whatever was
    // typed the time before, including Dawn after the declined replacement.
    EXPECT_EQ(dialogs->offered, (QStringList{QStringLiteral("Dusk"), QStringLiteral("Night\\fall"),
                                             QStringLiteral("Dawn")}));
    EXPECT_EQ(messages,
              QStringList{vantrel::GradientLibrary::NameProblem(QStringLiteral("Night\\fall"))});
    EXPECT_EQ(gradientNames("pomRenameGradient"),
              (QStringList{QStringLiteral("Dawn"), QStringLiteral("Dusk")}));

    // Asked again, a good name renames it.
    messages.clear();
    dialogs->texts = {QStringLiteral("Night\\fall"), QStringLiteral("Nightfall")};
    gradientItem("pomRenameGradient", QStringLiteral("Dusk"))->trigger();
    EXPECT_EQ(gradientNames("pomRenameGradient"),
              (QStringList{QStringLiteral("Dawn"), QStringLiteral("Nightfall")}));
    window->model().ReplaceColors({1, 2});
    gradientItem("pomGradients", QStringLiteral("Nightfall"))->trigger();
    EXPECT_EQ(colors(), (std::vector<ColorValue>{0x333333, 0x444444}));
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(Gradients, PalettesGoOutAndComeBackIdentically) {
    const std::vector<ColorValue> list = {0x0080FF, 0x000000, 0xFFFFFF, 0x336699};
    window->model().ReplaceColors(list);
    const auto palette = file("Warm Tones.gpl");
    dialogs->files = {path(palette)};
    trigger("mitExportPalette");
    EXPECT_EQ(TemporaryHome::ReadFile(palette), vantrel::WriteGimpPalette(list, "Warm Tones"));

    window->model().ReplaceColors({1, 2});
    ChangeCount count(window->model());
    dialogs->files = {path(palette)};
    trigger("mitImportPalette");
    EXPECT_EQ(colors(), list);
    EXPECT_EQ(count.replaced.size(), 1);

    // Other programs' palettes: CR LF, tabs, no Columns line, names with spaces, comments.
    TemporaryHome::WriteFile(palette,
                             "GIMP Palette\r\nName: Theirs\r\n#\r\n  0\t 10  20\tDeep blue sea\r\n"
                             "255 255 255\r\n");
    dialogs->files = {path(palette)};
    trigger("mitImportPalette");
    // The numbers in a line are red, green and blue, so 0 10 20 becomes 0x140A00 with blue in the
    // high byte. The second line has no name and is a colour all the same.
    EXPECT_EQ(colors(), (std::vector<ColorValue>{vantrel::PackColor(0, 10, 20), 0xFFFFFF}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
}

TEST_F(Gradients, BadPalettesAreToldAndLeaveTheList) {
    const struct Case {
        const char* label;
        std::optional<std::string> bytes;  // nothing: no such file
        const char* told;                  // part of the message
    } cases[] = {
        {"no palette", std::string("Hello\nworld\n"), "Line 1"},
        {"a bad line", std::string("GIMP Palette\n1 2 3\nred green blue\n"), "Line 3"},
        {"a value above 255", std::string("GIMP Palette\n1 2 300\n"), "Line 2"},
        {"no colours", std::string("GIMP Palette\nName: Empty\n"), "no colours"},
        {"binary", std::string("\x89PNG\r\n\x1a\n\0\0", 10), "Line 1"},
        {"empty", std::string(), "empty"},
        {"missing", std::nullopt, "could not be opened"},
    };
    const std::vector<ColorValue> before = colors();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const auto palette = file(std::string(c.label) + ".gpl");
        // The missing case has no bytes, so its path leads to no file. The empty case holds an
        // empty string, which still creates a file of length zero.
        if (c.bytes) {
            TemporaryHome::WriteFile(palette, *c.bytes);
        }
        messages.clear();
        ChangeCount count(window->model());
        dialogs->files = {path(palette)};
        trigger("mitImportPalette");
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(QString::fromLatin1(c.told), Qt::CaseInsensitive))
            << messages[0].toStdString();
        EXPECT_EQ(colors(), before);
        EXPECT_EQ(count.replaced.size(), 0);
    }
    // A folder is no file either.
    messages.clear();
    dialogs->files = {path(home.Root())};
    trigger("mitImportPalette");
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(colors(), before);
}

TEST_F(Gradients, CssGradientsArePastedIntoTheList) {
    // A whole declaration is taken: the property name, the angle, the stop positions, the line
    // break and the semicolon are passed over, and the two colours remain.
    dialogs->texts = {
        QStringLiteral("background: linear-gradient(90deg, #ff8a00 0%,\n"
                       "rgb(229 46 113) 100%);")};
    trigger("mitImportCss");
    EXPECT_EQ(colors(), (std::vector<ColorValue>{vantrel::PackColor(0xFF, 0x8A, 0x00),
                                                 vantrel::PackColor(229, 46, 113)}));
    // Colour names and hsl(), as CSS copied from pages has them.
    dialogs->texts = {QStringLiteral("linear-gradient(red, hsl(240 100% 50%))")};
    // Hue 240 at full saturation and half lightness is pure blue, so the second colour must come
    // out as 0, 0, 255.
    trigger("mitImportCss");
    EXPECT_EQ(colors(), (std::vector<ColorValue>{vantrel::PackColor(255, 0, 0),
                                                 vantrel::PackColor(0, 0, 255)}));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
    const std::vector<ColorValue> before = colors();
    // One unreadable colour refuses the whole gradient, though blue beside it is valid; a list of
    // blue alone must not appear.
    dialogs->texts = {QStringLiteral("linear-gradient(reddish, blue)")};
    trigger("mitImportCss");
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(colors(), before);
}

TEST_F(Gradients, ManyOrLongNamesKeepEveryCommandOnTheScreen) {
    const QString longName = QString(150, u'a') + QString(150, u'z');  // hand-edited: 300
    {
        vantrel::SettingsStore store(home.SettingsFile());
        ASSERT_EQ(store.Load(), "");
        vantrel::UserGradients gradients(store);
        // Adding 1000 keeps the numbers at four digits, from Mine 1000 to Mine 1259, so sorting by
        // text and by number agree.
        for (int i = 0; i < 260; ++i) {
            gradients.Save("Mine " + std::to_string(1000 + i), std::vector<ColorValue>{1, 2});
        }
        // The long name goes straight into the key and not through UserGradients::Save, as a hand
        // edit would. With the 260 above, the user has 261 gradients.
        store.SetValue(
            "HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Gradients\\" + longName.toStdString(),
            "Color0", vantrel::RegistryValue::String("102030"));
        ASSERT_EQ(store.Save(), "");
    }
    Restart();
    auto* menu = child<QMenu>("pomGradients");
    // The menu is never opened here, so the signal that opening sends is sent by hand; whatever is
    // arranged at that moment is then done before the sizes are read.
    Q_EMIT menu->aboutToShow();
    const QRect screen = menu->screen()->availableGeometry();
    for (QMenu* shown : {menu, child<QMenu>("pomOwnGradients"), child<QMenu>("pomRenameGradient"),
                         child<QMenu>("pomDeleteGradient")}) {
        SCOPED_TRACE(shown->objectName().toStdString());
        EXPECT_LE(shown->sizeHint().width(), screen.width());
        if (shown != menu) {
            // A list longer than the screen scrolls instead of growing columns.
            EXPECT_TRUE(shown->style()->styleHint(QStyle::SH_Menu_Scrollable, nullptr, shown));
        }
    }
    // The menu itself is short: the commands are in it, the user's gradients one submenu.
    EXPECT_LE(menu->sizeHint().height(), screen.height());
    for (const char* command : {"mitReverseColors", "mitSaveGradient", "mitImportPalette",
                                "mitExportPalette", "mitImportCss"}) {
        EXPECT_TRUE(menu->actions().contains(child<QAction>(command))) << command;
    }
    for (const char* submenu : {"pomOwnGradients", "pomRenameGradient", "pomDeleteGradient"}) {
        EXPECT_TRUE(menu->actions().contains(child<QMenu>(submenu)->menuAction())) << submenu;
    }
    EXPECT_EQ(gradientNames("pomOwnGradients").size(), 261);
    EXPECT_EQ(gradientNames("pomDeleteGradient").size(), 261);

    // The long name is cut in its items, and whole in their hints; it is used and deleted whole.
    QAction* item = gradientItem("pomOwnGradients", longName);
    ASSERT_NE(item, nullptr);
    EXPECT_LT(item->text().size(), 100);
    EXPECT_EQ(item->statusTip(), longName);
    item->trigger();
    // The file's 102030 is red, green, blue, which the list holds as 0x302010. Only the 300-letter
    // key has this colour, so the cut text was not used for the lookup.
    EXPECT_EQ(colors(), std::vector<ColorValue>{0x302010});
    EXPECT_EQ(gradientItem("pomDeleteGradient", longName)->statusTip(), longName);
    dialogs->confirms = {true};
    gradientItem("pomDeleteGradient", longName)->trigger();
    EXPECT_EQ(gradientNames("pomDeleteGradient").size(), 260);

    // A few stay in the menu itself, as ever.
    {
        vantrel::SettingsStore store(home.SettingsFile());
        ASSERT_EQ(store.Load(), "");
        vantrel::UserGradients gradients(store);
        // Deletes Mine 1005 to Mine 1259 and leaves five; the long name went through the menu
        // above. The window did not make this change itself, so it is restarted before its menus
        // are checked.
        for (int i = 5; i < 260; ++i) {
            gradients.Delete("Mine " + std::to_string(1000 + i));
        }
        ASSERT_EQ(store.Save(), "");
    }
    Restart();
    EXPECT_EQ(gradientNames("pomGradients").size(),
              qsizetype(vantrel::BuiltInGradients().size()) + 5);
    // The submenu object still exists and is found by name, but its entry must not be among the
    // menu's actions when the items stand in the menu directly.
    EXPECT_FALSE(child<QMenu>("pomGradients")
                     ->actions()
                     .contains(child<QMenu>("pomOwnGradients")->menuAction()));
}

}  // namespace
