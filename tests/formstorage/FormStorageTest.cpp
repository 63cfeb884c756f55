/*
 * Checks that a window's placement, contents and look are saved to the settings file when it
 * closes and come back when it is shown. Tests of the restore put values into a SettingsStore,
 * show a StoredWindow over it and look at its widgets and model; tests of the save close the
 * window and read the file through another store. Values and handlers must be in place before
 * show(), because showing is what triggers the restore. Problems the window would tell the user
 * collect in its failures list, which stays empty when there is nothing to tell.
 */
#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <map>
#include <memory>

#include "FaultyFiles.h"
#include "SettingsKeys.h"
#include "StoredWindow.h"
#include "TemporaryHome.h"
#include "settings/SettingsStore.h"

using vantrel::test::FaultyFiles;
using vantrel::test::kInputLinesKey;
using vantrel::test::kVantrelKey;
using vantrel::test::TemporaryHome;

namespace {

using vantrel::Outcome;
using vantrel::RegistryValue;
using vantrel::SettingsStore;

// The suffix of the placement values kept per screen size, for example "(1920x1080)" on a screen
// of that size. It uses the whole screen, not the area left free by panels.
std::string ScreenTag() {
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    return "(" + std::to_string(size.width()) + "x" + std::to_string(size.height()) + ")";
}

// googletest builds a new fixture object for each test, so a test starts with its own home and
// store and sees no settings of another test.
class FormStorageTest : public ::testing::Test {
  protected:
    // The values of a key as the file holds them now, in order.
    std::vector<std::pair<std::string, std::string>> StoredValues(const char* key) {
        // A new store is loaded from disk, so the result shows what was really written and not
        // what the window's store holds in memory. A missing key gives an empty list, the same as
        // a key without values.
        SettingsStore reader(home.SettingsFile());
        EXPECT_EQ(reader.Load(), "");
        std::vector<std::pair<std::string, std::string>> values;
        if (const auto* found = reader.FindKey(key)) {
            for (const auto& v : found->Values()) {
                values.emplace_back(v.name, v.value.data);
            }
        }
        return values;
    }

    // Must stay declared before store: members are initialised in this order, and store asks home
    // for its path.
    vantrel::test::TemporaryHome home;
    SettingsStore store{home.SettingsFile()};
};

// Without a settings file the restore still takes place and calls its handler once, and the window
// keeps its designed values.
TEST_F(FormStorageTest, FirstRunOpensMaximizedWithTheDesignedValues) {
    ASSERT_EQ(store.Load(), "");
    StoredWindow window(store);
    int restores = 0;
    // Each read expects the very default it passes in, which shows that an absent value is
    // answered with the caller's default.
    window.FormStorage1->OnRestorePlacement = [&] {
        ++restores;
        EXPECT_EQ(window.FormStorage1->section().ReadInteger("PreviewSize", 18), 18);
        EXPECT_EQ(window.FormStorage1->section().ReadString("FontName", "Arial"), "Arial");
        return Outcome();
    };
    window.show();
    EXPECT_EQ(restores, 1);
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.model.Input().Text(), QStringLiteral("<Type your text here>\r\n"));
    EXPECT_EQ(window.pnlPreview->height(), 109);
    EXPECT_EQ(window.model.Options(), vantrel::OutputOptions());
    EXPECT_EQ(window.model.Background(), 0xFFFFFFu);
    EXPECT_EQ(window.minimumSize(), QSize(281, 316));
    EXPECT_TRUE(window.failures.isEmpty()) << window.failures.join(u'|').toStdString();
}

// Works in two halves: the first window changes every property and closes, then a second window
// over a newly loaded store must show the same. The file is compared in between, so an error that
// saving and restoring share cannot cancel itself out.
TEST_F(FormStorageTest, EveryStoredValueRoundTrips) {
    // The text has an empty line, blanks at both ends of a line and a line of 5000 characters, all
    // of which must survive unchanged.
    const QString longLine(5000, u'x');
    const QString text = QStringLiteral("first\r\n\r\n  third, blanks kept  \r\n") + longLine +
                         QStringLiteral("\r\n");
    {
        ASSERT_EQ(store.Load(), "");
        StoredWindow window(store);
        // The handler adds its own values to the same section. They stand last in the expected
        // list, after those of the window.
        window.FormStorage1->OnSavePlacement = [&] {
            window.FormStorage1->section().WriteString("FontName", "Arial");
            window.FormStorage1->section().WriteInteger("PreviewSize", 18);
            return Outcome();
        };
        window.show();
        // With nothing stored the window opened maximized. It must be normal before the geometry
        // is set, so that the rectangle is saved as its normal one.
        window.setWindowState(Qt::WindowNoState);
        window.setGeometry(30, 40, 500, 400);
        window.model.SetInput(text);
        window.pnlPreview->setFixedHeight(150);
        window.model.SetStayOnTop(true);
        window.model.SetOptions({.includeName = false});
        // The blanks around the text are dropped on the way to the file while the sign is kept:
        // "+2" is stored and comes back.
        window.model.SetSizeText(QStringLiteral(" +2 "));
        // Three different bytes, so that a mix-up of the colour channels would show. The file
        // holds the number in decimal, 5649426.
        window.model.SetBackground(0x563412);
        QFont font(QStringLiteral("DejaVu Serif"), 13);
        font.setBold(true);
        font.setItalic(true);
        window.rePreview->setFont(font);
        ASSERT_TRUE(window.close());
        EXPECT_TRUE(window.FormStorage1->saved());
        EXPECT_TRUE(window.failures.isEmpty()) << window.failures.join(u'|').toStdString();
    }

    // Stored as left, top, right, bottom, where right is left plus width and bottom is top plus
    // height: 30 + 500 = 530 and 40 + 400 = 440.
    const std::string norm = "30,40,530,440";
    // Compared as a whole and in order, so a value that is added, dropped or moved in the file
    // needs the same change here. The font height is computed because the pixel size of 13 points
    // depends on the screen's resolution.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Flags", "0"},
        {"ShowCmd", "1"},
        {"MinMaxPos", "-1,-1,-1,-1"},
        {"NormPos", norm},
        {"MinMaxPos" + ScreenTag(), "-1,-1,-1,-1"},
        {"NormPos" + ScreenTag(), norm},
        {"pnlPreview_Height", "150"},
        {"mitStayOnTop_Checked", "True"},
        {"ckbIncName_Checked", "False"},
        {"ckbIncSize_Checked", "True"},
        {"ckbIncludeQuote_Checked", "True"},
        {"ckbAutoColorize_Checked", "True"},
        {"OutputFormat", "font"},
        {"Merge", "False"},
        {"PerLine", "False"},
        {"SkipWhitespace", "False"},
        {"ColorSpace", "rgb"},
        {"edSize_Text", "+2"},
        {"btnBack_Color", std::to_string(0x563412)},
        {"rePreview_FontCharset", "1"},
        {"rePreview_FontColor", "-2147483640"},
        {"rePreview_FontHeight",
         std::to_string(-QFontInfo(QFont(QStringLiteral("DejaVu Serif"), 13)).pixelSize())},
        {"rePreview_FontName", "DejaVu Serif"},
        {"rePreview_FontPitch", "fpDefault"},
        {"rePreview_FontSize", "13"},
        {"rePreview_FontStyle", "[fsBold,fsItalic]"},
        {"FontName", "Arial"},
        {"PreviewSize", "18"},
    };
    EXPECT_EQ(StoredValues(kVantrelKey), expected);
    // The text ends in a line break, which closes the fourth line and does not begin a fifth. The
    // empty second line is kept as an item of its own.
    EXPECT_EQ(StoredValues(kInputLinesKey), (std::vector<std::pair<std::string, std::string>>{
                                                {"Count", "4"},
                                                {"Item0", "first"},
                                                {"Item1", ""},
                                                {"Item2", "  third, blanks kept  "},
                                                {"Item3", longLine.toStdString()}}));

    // Loaded from disk into a new store, so nothing the first window left in memory can help the
    // second.
    SettingsStore again(home.SettingsFile());
    ASSERT_EQ(again.Load(), "");
    StoredWindow window(again);
    window.show();
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.geometry(), QRect(30, 40, 500, 400));
    EXPECT_EQ(window.model.Input().Text(), text);
    EXPECT_EQ(window.pnlPreview->height(), 150);
    EXPECT_TRUE(window.model.StayOnTop());
    EXPECT_EQ(window.model.Options(), vantrel::OutputOptions{.includeName = false});
    EXPECT_EQ(window.model.SizeText(), QStringLiteral("+2"));
    EXPECT_EQ(window.model.Background(), 0x563412u);
    const QFont font = window.rePreview->font();
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(font.pointSize(), 13);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(font.underline());
    EXPECT_TRUE(window.failures.isEmpty()) << window.failures.join(u'|').toStdString();
}

// The rectangle stored under the current screen's tag wins over the plain one, and one under
// another tag is ignored. In the second case 50,60,550,460 is used, giving 500 by 400 at 50,60; in
// the third the 1x1 entry is passed over and the plain value applies.
TEST_F(FormStorageTest, PlacementPrefersValuesForTheCurrentScreenSize) {
    const std::string tag = ScreenTag();
    struct Case {
        const char* label;
        std::map<std::string, std::string> values;
        bool maximized;
        QRect normal;  // exact, or (for placements the window system finishes) its size only
        bool exact;
    } const cases[] = {
        {"closed maximized",
         {{"ShowCmd", "3"}, {"NormPos", "10,20,510,420"}},
         true,
         QRect(10, 20, 500, 400),
         true},
        {"normal, values for this screen",
         {{"ShowCmd", "1"}, {"NormPos", "10,20,510,420"}, {"NormPos" + tag, "50,60,550,460"}},
         false,
         QRect(50, 60, 500, 400),
         true},
        {"normal, only another screen's values",
         {{"ShowCmd", "1"}, {"NormPos", "10,20,510,420"}, {"NormPos(1x1)", "70,70,170,170"}},
         false,
         QRect(10, 20, 500, 400),
         true},
        {"normal, empty rectangle",
         {{"ShowCmd", "1"}, {"NormPos", "100,20,100,320"}},
         false,
         QRect(0, 0, 640, 480),
         false},
        {"state unreadable",
         {{"ShowCmd", "normal"}, {"NormPos", "10,20,510,420"}},
         true,
         QRect(10, 20, 500, 400),
         true},
        {"rectangle off every screen",
         {{"ShowCmd", "1"}, {"NormPos", "9000,9000,9500,9400"}},
         false,
         QRect(0, 0, 500, 400),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Not loaded on purpose of the case: the store holds the values set below and nothing an
        // earlier window may have written to the file.
        SettingsStore cleanStore(home.SettingsFile());
        for (const auto& [name, text] : c.values) {
            cleanStore.SetValue(kVantrelKey, name, RegistryValue::String(text));
        }
        StoredWindow window(cleanStore);
        window.show();
        EXPECT_EQ(window.isMaximized(), c.maximized);
        if (c.exact) {
            // The normal geometry is also defined while the window is maximized: it is the
            // rectangle the window returns to, so one check serves both states.
            EXPECT_EQ(window.normalGeometry(), c.normal);
        } else {
            // Here the window system has a say in the position, so only the size is exact and the
            // top left corner just has to lie on the usable part of the screen.
            EXPECT_EQ(window.normalGeometry().size(), c.normal.size());
            EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(
                window.normalGeometry().topLeft()));
        }
        EXPECT_TRUE(window.failures.isEmpty()) << window.failures.join(u'|').toStdString();
    }
}

// Follows one window through failed and successful saves. The counter counts attempts, not
// successes: 0 before the first show, 1 at the close, 2 and 3 at the two retries, still 3 once
// saved, and 4 after the window was shown and closed again.
TEST_F(FormStorageTest, SavesWhenACloseIsGrantedAndAgainAtDestructionOnlyIfThatFailed) {
    FaultyFiles files;
    SettingsStore faulty(home.SettingsFile(), files);
    ASSERT_EQ(faulty.Load(), "");
    StoredWindow window(faulty);
    int saves = 0;
    window.FormStorage1->OnSavePlacement = [&] {
        ++saves;
        return Outcome();
    };

    EXPECT_TRUE(window.FormStorage1->WindowDestroying().ok());
    EXPECT_EQ(saves, 0) << "never restored, never saved";

    window.show();
    // Makes the save fail at the rename step with a full disk, so the settings file must not
    // appear under its real name.
    files.failAt = FaultyFiles::Step::Rename;
    files.error = ENOSPC;
    // A failed save does not hold the window open: the close is granted, and only saved() tells
    // that the values are not on disk.
    EXPECT_TRUE(window.close());
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(window.FormStorage1->saved());
    // Not reported at the close: the save is tried again as the window is destroyed, and only
    // that outcome is told.
    EXPECT_TRUE(window.failures.isEmpty()) << window.failures.join(u'|').toStdString();
    EXPECT_FALSE(std::filesystem::exists(home.SettingsFile()));
    // Called directly, in place of a real destruction, so that the outcome can be examined. The
    // message has to name the file and give the system's own reason.
    const QString told = window.FormStorage1->WindowDestroying().message();
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(told.contains(QString::fromStdString(home.SettingsFile().string())))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromUtf8(std::strerror(ENOSPC)))) << told.toStdString();
    EXPECT_FALSE(std::filesystem::exists(home.SettingsFile()));

    // With the fault gone the same call saves. From then on saved() is true and a further call has
    // nothing left to do.
    files.failAt = FaultyFiles::Step::None;
    EXPECT_TRUE(window.FormStorage1->WindowDestroying().ok());
    EXPECT_EQ(saves, 3);
    EXPECT_TRUE(window.FormStorage1->saved());
    EXPECT_FALSE(StoredValues(kVantrelKey).empty());
    EXPECT_TRUE(window.FormStorage1->WindowDestroying().ok());
    EXPECT_EQ(saves, 3) << "saved already";

    // Shown again: restored, so a new close saves again.
    window.show();
    // Showing the window clears the saved mark. If it stayed set, changes made after reopening
    // would be lost at the next close.
    EXPECT_FALSE(window.FormStorage1->saved());
    EXPECT_TRUE(window.close());
    EXPECT_EQ(saves, 4);
}

// Refuses to close in Qt's way: an ignored close event makes close() return false and leaves the
// window open.
class RefusingWindow : public StoredWindow {
  public:
    using StoredWindow::StoredWindow;

  protected:
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

TEST_F(FormStorageTest, ARefusedCloseSavesNothing) {
    ASSERT_EQ(store.Load(), "");
    RefusingWindow window(store);
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_FALSE(window.FormStorage1->saved());
    // No file existed before, so its absence proves that the refused close wrote nothing.
    EXPECT_FALSE(std::filesystem::exists(home.SettingsFile()));
}

// The old line is in the store when the window closes with an empty text. Merely skipping the save
// would bring that line back next time, so the whole key has to go.
TEST_F(FormStorageTest, AnEmptyInputTextIsNotStored) {
    store.SetValue(kInputLinesKey, "Count", RegistryValue::String("1"));
    store.SetValue(kInputLinesKey, "Item0", RegistryValue::String("from last time"));
    {
        StoredWindow window(store);
        window.show();
        EXPECT_EQ(window.model.Input().Text(), QStringLiteral("from last time\r\n"));
        // Cleared in the edit control, as a user would do it, so the change also has to find its
        // way from there to what is saved.
        window.memInput->clear();
        ASSERT_TRUE(window.close());
    }
    SettingsStore again(home.SettingsFile());
    ASSERT_EQ(again.Load(), "");
    // The key itself is gone, not left with a count of 0.
    EXPECT_EQ(again.FindKey(kInputLinesKey), nullptr);
    StoredWindow window(again);
    window.show();
    // Without the key the next start shows the designed text, just as a first run does.
    EXPECT_EQ(window.model.Input().Text(), QStringLiteral("<Type your text here>\r\n"));
}

// A count far beyond the stored lines (once two billion lines reserved at start-up, the
// failure swallowed and the real lines lost at the next save): the lines that are there come
// back, the damage is reported once the window shows, and the next save writes the right count.
TEST_F(FormStorageTest, AHugeLineCountRestoresTheStoredLinesAndSaysSo) {
    // The largest signed 32-bit value: it reads as a valid number, so only the missing items
    // reveal that it is wrong.
    store.SetValue(kInputLinesKey, "Count", RegistryValue::String("2147483647"));
    store.SetValue(kInputLinesKey, "Item0", RegistryValue::String("first"));
    store.SetValue(kInputLinesKey, "Item1", RegistryValue::String("second"));
    {
        StoredWindow window(store);
        window.show();
        EXPECT_EQ(window.model.Input().Text(), QStringLiteral("first\r\nsecond\r\n"));
        // One message covers the damage, naming both the stored count and the number of lines
        // found.
        ASSERT_EQ(window.failures.size(), 1);
        EXPECT_TRUE(window.failures[0].contains(QStringLiteral("\"Count\" of 2147483647")))
            << window.failures[0].toStdString();
        EXPECT_TRUE(window.failures[0].contains(QStringLiteral("only 2 of its lines")))
            << window.failures[0].toStdString();
        ASSERT_TRUE(window.close());
    }
    EXPECT_EQ(StoredValues(kInputLinesKey),
              (std::vector<std::pair<std::string, std::string>>{
                  {"Count", "2"}, {"Item0", "first"}, {"Item1", "second"}}));
}

// Each value is of the wrong type or has a text that does not fit its property; the property then
// keeps its designed value, and nothing is reported. The good size text is set last to show that
// the bad ones do not stop the restore.
TEST_F(FormStorageTest, AStoredPropertyThatCannotBeReadKeepsItsValue) {
    store.SetValue(kVantrelKey, "pnlPreview_Height", RegistryValue::Dword(150));
    store.SetValue(kVantrelKey, "ckbIncName_Checked", RegistryValue::String("maybe"));
    store.SetValue(kVantrelKey, "btnBack_Color", RegistryValue::String("-16777201"));
    store.SetValue(kVantrelKey, "rePreview_FontSize", RegistryValue::String("huge"));
    store.SetValue(kVantrelKey, "rePreview_FontStyle", RegistryValue::String("[fsBold,fsShiny]"));
    store.SetValue(kVantrelKey, "rePreview_FontName", RegistryValue::Dword(1));
    store.SetValue(kVantrelKey, "edSize_Text", RegistryValue::String("3"));
    StoredWindow window(store);
    window.show();
    EXPECT_EQ(window.pnlPreview->height(), 109);
    EXPECT_TRUE(window.model.Options().includeName);
    EXPECT_EQ(window.model.Background(), 0xFFFFFFu);
    EXPECT_EQ(window.rePreview->font().pointSize(), 28);
    // One unknown name makes the whole style unusable: the fsBold in front of it is not applied
    // either.
    EXPECT_FALSE(window.rePreview->font().bold());
    EXPECT_EQ(window.rePreview->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(window.model.SizeText(), QStringLiteral("3"));
    EXPECT_TRUE(window.failures.isEmpty()) << window.failures.join(u'|').toStdString();
}

// A failure handed over before the show and one from the restore handler are told together, the
// earlier one first, with an empty line between them. The list therefore has one entry, not two.
TEST_F(FormStorageTest, FailuresOfTheRestoreAreShownAfterEarlierOnes) {
    ASSERT_EQ(store.Load(), "");
    StoredWindow window(store);
    bool restoredFirst = false;
    window.FormStorage1->OnRestorePlacement = [&] {
        // Records the state at the time of the call: the placement must already be applied when
        // the handler runs, so that the handler can rely on it.
        restoredFirst = window.isMaximized();
        return Outcome::Failed(QStringLiteral("Invalid data type for 'PreviewSize'"));
    };
    window.FormStorage1->deferFailure(
        Outcome::Failed(QStringLiteral("'$GG' is not a valid integer value")));
    window.show();
    EXPECT_TRUE(restoredFirst);
    EXPECT_EQ(window.failures, QStringList{QStringLiteral("'$GG' is not a valid integer value\n\n"
                                                          "Invalid data type for 'PreviewSize'")});
    // A handler that fails does not undo the restore; the window still counts as restored.
    EXPECT_TRUE(window.FormStorage1->restored());
}

// A placement value of the wrong type ends neither the restore nor the program: the rest is
// restored and the one message is shown once the window is.
TEST_F(FormStorageTest, APlacementValueOfTheWrongTypeIsToldAndTheRestRestored) {
    // The number would be a valid state, but it is stored as a Dword where the restore expects a
    // string. Unlike the properties tested above, a placement value of the wrong type is reported.
    store.SetValue(kVantrelKey, "ShowCmd", RegistryValue::Dword(1));
    store.SetValue(kVantrelKey, "edSize_Text", RegistryValue::String("+3"));
    StoredWindow window(store);
    int restores = 0;
    window.FormStorage1->OnRestorePlacement = [&] {
        ++restores;
        return Outcome();
    };
    window.show();
    EXPECT_EQ(window.failures, QStringList{QStringLiteral("Invalid data type for 'ShowCmd'")});
    // The handler and the size text show that the steps after the bad value still took place.
    EXPECT_EQ(restores, 1);
    EXPECT_EQ(window.model.SizeText(), QStringLiteral("+3"));
}

}  // namespace

namespace {

// Every stored show state, as the window comes back in it; a minimized one opens normal and
// is minimized right after, once the event loop runs.
TEST_F(FormStorageTest, TheShowStateComesBackAsStored) {
    // Three numbers stand for a normal window and three for a minimized one. Besides 3, whatever
    // is not among those six, including 0, 4, -1 and text that is no number, opens the window
    // maximized.
    const struct Case {
        const char* showCmd;
        Qt::WindowState state;
    } cases[] = {
        {"1", Qt::WindowNoState},    {"5", Qt::WindowNoState},      {"9", Qt::WindowNoState},
        {"2", Qt::WindowMinimized},  {"6", Qt::WindowMinimized},    {"7", Qt::WindowMinimized},
        {"3", Qt::WindowMaximized},  {"0", Qt::WindowMaximized},    {"4", Qt::WindowMaximized},
        {"-1", Qt::WindowMaximized}, {"none", Qt::WindowMaximized},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showCmd);
        SettingsStore cleanStore(home.SettingsFile());
        cleanStore.SetValue(kVantrelKey, "ShowCmd", RegistryValue::String(c.showCmd));
        cleanStore.SetValue(kVantrelKey, "NormPos", RegistryValue::String("20,30,420,380"));
        StoredWindow window(cleanStore);
        window.show();
        EXPECT_FALSE(window.isMinimized()) << "shown first";
        // Lets the event loop run for 20 ms, since the minimizing waits for it. Without this the
        // cases for 2, 6 and 7 would still find a normal window.
        QTest::qWait(20);
        // The mask leaves out other state bits, such as the one for the active window, which
        // depend on the desktop and not on the stored value.
        EXPECT_EQ(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), c.state);
        // 20,30,420,380 gives a width of 400 and a height of 350. The rectangle must be kept in
        // all the states, also when the window opens maximized or minimized.
        EXPECT_EQ(window.normalGeometry(), QRect(20, 30, 400, 350));
        EXPECT_TRUE(window.failures.isEmpty()) << window.failures.join(u'|').toStdString();
    }
}

// A stored rectangle on a screen that is gone would open the window where nobody sees it: one
// that touches a screen stays where it was, one that does not goes to the screen's corner.
TEST_F(FormStorageTest, ARectangleOffEveryScreenComesOntoOne) {
    // The usable area without panels, as this is where a moved window is expected.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const struct Case {
        const char* label;
        QRect stored;
        bool moved;  // to the screen's corner, which the window system may nudge inwards
    } cases[] = {
        {"on the screen", QRect(10, 10, 300, 400), false},
        {"half off the left", QRect(-150, 10, 300, 400), false},
        {"a corner on the bottom right", QRect(screen.right() - 5, screen.bottom() - 5, 300, 400),
         false},
        {"far right", QRect(screen.right() + 1000, 10, 300, 400), true},
        {"far up", QRect(10, -5000, 300, 400), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        SettingsStore cleanStore(home.SettingsFile());
        const QRect& r = c.stored;
        cleanStore.SetValue(kVantrelKey, "ShowCmd", RegistryValue::String("1"));
        // Stored under the tagged name, which is the one preferred for this screen. The right edge
        // is computed as left plus width because QRect::right() is one less: the second case
        // becomes "-150,10,150,410".
        cleanStore.SetValue(
            kVantrelKey, "NormPos" + ScreenTag(),
            RegistryValue::String(std::to_string(r.left()) + "," + std::to_string(r.top()) + "," +
                                  std::to_string(r.left() + r.width()) + "," +
                                  std::to_string(r.top() + r.height())));
        StoredWindow window(cleanStore);
        window.show();
        const QRect placed = window.normalGeometry();
        EXPECT_EQ(placed.size(), r.size());
        if (c.moved) {
            // The sum of the horizontal and vertical distance from the corner, which leaves the
            // window system less than 20 pixels to adjust. A window that was not moved must match
            // exactly.
            EXPECT_LT((placed.topLeft() - screen.topLeft()).manhattanLength(), 20);
        } else {
            EXPECT_EQ(placed.topLeft(), r.topLeft());
        }
    }
}

// As the window closes: its state, and a minimized window that was maximized before says so.
TEST_F(FormStorageTest, TheShowStateIsSavedAsTheWindowHasIt) {
    // Flags differs from 0 only in the last case. ShowCmd is 2 for both minimized windows, so
    // Flags alone keeps the knowledge that one of them was maximized before.
    const struct Case {
        const char* label;
        Qt::WindowStates state;
        const char* flags;
        const char* showCmd;
    } cases[] = {
        {"normal", Qt::WindowNoState, "0", "1"},
        {"maximized", Qt::WindowMaximized, "0", "3"},
        {"minimized", Qt::WindowMinimized, "0", "2"},
        {"minimized from maximized", Qt::WindowMinimized | Qt::WindowMaximized, "2", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the file of the case before, so the values read below can only come from this
        // case's close.
        std::filesystem::remove(home.SettingsFile());
        SettingsStore cleanStore(home.SettingsFile());
        StoredWindow window(cleanStore);
        window.show();
        // The order matters: the window opens maximized as nothing is stored, so it is made
        // normal, then given its rectangle, and only then put into the state under test. That way
        // all cases save the same normal rectangle.
        window.setWindowState(Qt::WindowNoState);
        window.setGeometry(40, 50, 400, 350);
        window.setWindowState(c.state);
        ASSERT_TRUE(window.close());
        const auto values = StoredValues(kVantrelKey);
        // Looks a value up by name. A missing one gives "(none)", so the check fails with a
        // readable text.
        const auto value = [&](const std::string& name) {
            for (const auto& [n, text] : values) {
                if (n == name) {
                    return text;
                }
            }
            return std::string("(none)");
        };
        EXPECT_EQ(value("Flags"), c.flags);
        EXPECT_EQ(value("ShowCmd"), c.showCmd);
        // 40 + 400 = 440 and 50 + 350 = 400: the normal rectangle is saved, not the one the window
        // fills while maximized.
        EXPECT_EQ(value("NormPos"), "40,50,440,400");
    }
}

}  // namespace
