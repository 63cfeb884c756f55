#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <map>
#include <memory>

#include "FaultyFiles.h"
#include "StoredWindow.h"
#include "TemporaryHome.h"
#include "TestApplication.h"
#include "settings/SettingsError.h"
#include "settings/SettingsStore.h"

using vantrel::test::FaultyFiles;
using vantrel::test::TemporaryHome;

namespace {

using vantrel::RegistryValue;
using vantrel::SettingsStore;

constexpr const char* kSection = "HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel";
constexpr const char* kLines = "HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\.memInput_Lines";

std::string ScreenTag() {
    const QSize size = QGuiApplication::primaryScreen()->geometry().size();
    return "(" + std::to_string(size.width()) + "x" + std::to_string(size.height()) + ")";
}

class FormStorageTest : public ::testing::Test {
  protected:
    void SetUp() override { TestApplication::instance().failures.clear(); }

    // The values of a key as the file holds them now, in order.
    std::vector<std::pair<std::string, std::string>> StoredValues(const char* key) {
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

    QStringList& failures() { return TestApplication::instance().failures; }

    TemporaryHome home;
    SettingsStore store{home.SettingsFile()};
};

TEST_F(FormStorageTest, FirstRunOpensMaximizedWithTheDesignedValues) {
    ASSERT_EQ(store.Load(), "");
    StoredWindow window(store);
    int restores = 0;
    window.FormStorage1->OnRestorePlacement = [&] {
        ++restores;
        EXPECT_EQ(window.FormStorage1->ReadInteger(QStringLiteral("PreviewSize"), 18), 18);
        EXPECT_EQ(
            window.FormStorage1->ReadString(QStringLiteral("FontName"), QStringLiteral("Arial")),
            QStringLiteral("Arial"));
    };
    window.show();
    EXPECT_EQ(restores, 1);
    EXPECT_TRUE(window.isMaximized());
    EXPECT_EQ(window.memInput->toPlainText(), QStringLiteral("<Type your text here>\n"));
    EXPECT_EQ(window.pnlPreview->height(), 109);
    EXPECT_TRUE(window.ckbIncName->isChecked());
    EXPECT_EQ(window.btnBack->color(), QColor(Qt::white));
    EXPECT_EQ(window.minimumSize(), QSize(281, 316));
    EXPECT_TRUE(failures().isEmpty()) << failures().join(u'|').toStdString();
}

TEST_F(FormStorageTest, EveryStoredValueRoundTrips) {
    const QString longLine(5000, u'x');
    const QString text = QStringLiteral("first\n\n  third, blanks kept  \n") + longLine + u'\n';
    {
        ASSERT_EQ(store.Load(), "");
        StoredWindow window(store);
        window.FormStorage1->OnSavePlacement = [&] {
            window.FormStorage1->WriteString(QStringLiteral("FontName"), QStringLiteral("Arial"));
            window.FormStorage1->WriteInteger(QStringLiteral("PreviewSize"), 18);
        };
        window.show();
        window.setWindowState(Qt::WindowNoState);
        window.setGeometry(30, 40, 500, 400);
        window.memInput->setPlainText(text);
        window.pnlPreview->setFixedHeight(150);
        window.mitStayOnTop->setChecked(true);
        window.ckbIncName->setChecked(false);
        window.ckbIncSize->setChecked(true);
        window.ckbIncludeQuote->setChecked(true);
        window.ckbAutoColorize->setChecked(true);
        window.edSize->setText(QStringLiteral(" +2 "));
        window.btnBack->setColor(QColor(0x12, 0x34, 0x56));
        QFont font(QStringLiteral("DejaVu Serif"), 13);
        font.setBold(true);
        font.setItalic(true);
        window.rePreview->setFont(font);
        ASSERT_TRUE(window.close());
        EXPECT_TRUE(window.FormStorage1->saved());
        EXPECT_TRUE(failures().isEmpty()) << failures().join(u'|').toStdString();
    }

    const std::string norm = "30,40,530,440";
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
    EXPECT_EQ(StoredValues(kSection), expected);
    EXPECT_EQ(StoredValues(kLines), (std::vector<std::pair<std::string, std::string>>{
                                        {"Count", "4"},
                                        {"Item0", "first"},
                                        {"Item1", ""},
                                        {"Item2", "  third, blanks kept  "},
                                        {"Item3", longLine.toStdString()}}));

    SettingsStore again(home.SettingsFile());
    ASSERT_EQ(again.Load(), "");
    StoredWindow window(again);
    window.show();
    EXPECT_FALSE(window.isMaximized());
    EXPECT_EQ(window.geometry(), QRect(30, 40, 500, 400));
    EXPECT_EQ(window.memInput->toPlainText(), text);
    EXPECT_EQ(window.pnlPreview->height(), 150);
    EXPECT_TRUE(window.mitStayOnTop->isChecked());
    EXPECT_FALSE(window.ckbIncName->isChecked());
    EXPECT_TRUE(window.ckbIncSize->isChecked());
    EXPECT_TRUE(window.ckbIncludeQuote->isChecked());
    EXPECT_TRUE(window.ckbAutoColorize->isChecked());
    EXPECT_EQ(window.edSize->text(), QStringLiteral("+2"));
    EXPECT_EQ(window.btnBack->color(), QColor(0x12, 0x34, 0x56));
    const QFont font = window.rePreview->font();
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(font.pointSize(), 13);
    EXPECT_TRUE(font.bold());
    EXPECT_TRUE(font.italic());
    EXPECT_FALSE(font.underline());
    EXPECT_TRUE(failures().isEmpty()) << failures().join(u'|').toStdString();
}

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
        SettingsStore cleanStore(home.SettingsFile());
        for (const auto& [name, text] : c.values) {
            cleanStore.SetValue(kSection, name, RegistryValue::String(text));
        }
        StoredWindow window(cleanStore);
        window.show();
        EXPECT_EQ(window.isMaximized(), c.maximized);
        if (c.exact) {
            EXPECT_EQ(window.normalGeometry(), c.normal);
        } else {
            EXPECT_EQ(window.normalGeometry().size(), c.normal.size());
            EXPECT_TRUE(QGuiApplication::primaryScreen()->availableGeometry().contains(
                window.normalGeometry().topLeft()));
        }
    }
    EXPECT_TRUE(failures().isEmpty()) << failures().join(u'|').toStdString();
}

TEST_F(FormStorageTest, SavesWhenACloseIsGrantedAndAgainAtDestructionOnlyIfThatFailed) {
    FaultyFiles files;
    SettingsStore faulty(home.SettingsFile(), files);
    ASSERT_EQ(faulty.Load(), "");
    StoredWindow window(faulty);
    int saves = 0;
    window.FormStorage1->OnSavePlacement = [&] { ++saves; };

    window.FormStorage1->WindowDestroying();
    EXPECT_EQ(saves, 0) << "never restored, never saved";

    window.show();
    files.failAt = FaultyFiles::Step::Rename;
    files.error = ENOSPC;
    EXPECT_TRUE(window.close());
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(window.FormStorage1->saved());
    // Not reported at the close: the save is tried again as the window is destroyed, and only
    // that outcome is told.
    EXPECT_TRUE(failures().isEmpty()) << failures().join(u'|').toStdString();
    EXPECT_FALSE(std::filesystem::exists(home.SettingsFile()));
    QString told;
    try {
        window.FormStorage1->WindowDestroying();
    } catch (const std::exception& failure) {
        told = QString::fromUtf8(failure.what());
    }
    EXPECT_EQ(saves, 2);
    EXPECT_TRUE(told.contains(QString::fromStdString(home.SettingsFile().string())))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QString::fromUtf8(std::strerror(ENOSPC)))) << told.toStdString();
    EXPECT_FALSE(std::filesystem::exists(home.SettingsFile()));

    files.failAt = FaultyFiles::Step::None;
    window.FormStorage1->WindowDestroying();
    EXPECT_EQ(saves, 3);
    EXPECT_TRUE(window.FormStorage1->saved());
    EXPECT_FALSE(StoredValues(kSection).empty());
    window.FormStorage1->WindowDestroying();
    EXPECT_EQ(saves, 3) << "saved already";

    // Shown again: restored, so a new close saves again.
    window.show();
    EXPECT_FALSE(window.FormStorage1->saved());
    EXPECT_TRUE(window.close());
    EXPECT_EQ(saves, 4);
}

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
    EXPECT_FALSE(std::filesystem::exists(home.SettingsFile()));
}

TEST_F(FormStorageTest, AnEmptyInputTextIsNotStored) {
    store.SetValue(kLines, "Count", RegistryValue::String("1"));
    store.SetValue(kLines, "Item0", RegistryValue::String("from last time"));
    {
        StoredWindow window(store);
        window.show();
        EXPECT_EQ(window.memInput->toPlainText(), QStringLiteral("from last time\n"));
        window.memInput->clear();
        ASSERT_TRUE(window.close());
    }
    SettingsStore again(home.SettingsFile());
    ASSERT_EQ(again.Load(), "");
    EXPECT_EQ(again.FindKey(kLines), nullptr);
    StoredWindow window(again);
    window.show();
    EXPECT_EQ(window.memInput->toPlainText(), QStringLiteral("<Type your text here>\n"));
}

// A count far beyond the stored lines (once two billion lines reserved at start-up, the
// failure swallowed and the real lines lost at the next save): the lines that are there come
// back, the damage is reported once the window shows, and the next save writes the right count.
TEST_F(FormStorageTest, AHugeLineCountRestoresTheStoredLinesAndSaysSo) {
    store.SetValue(kLines, "Count", RegistryValue::String("2147483647"));
    store.SetValue(kLines, "Item0", RegistryValue::String("first"));
    store.SetValue(kLines, "Item1", RegistryValue::String("second"));
    {
        StoredWindow window(store);
        window.show();
        EXPECT_EQ(window.memInput->toPlainText(), QStringLiteral("first\nsecond\n"));
        ASSERT_EQ(failures().size(), 1);
        EXPECT_TRUE(failures()[0].contains(QStringLiteral("\"Count\" of 2147483647")))
            << failures()[0].toStdString();
        EXPECT_TRUE(failures()[0].contains(QStringLiteral("only 2 of its lines")))
            << failures()[0].toStdString();
        ASSERT_TRUE(window.close());
    }
    EXPECT_EQ(StoredValues(kLines), (std::vector<std::pair<std::string, std::string>>{
                                        {"Count", "2"}, {"Item0", "first"}, {"Item1", "second"}}));
}

TEST_F(FormStorageTest, AStoredPropertyThatCannotBeReadKeepsItsValue) {
    store.SetValue(kSection, "pnlPreview_Height", RegistryValue::Dword(150));
    store.SetValue(kSection, "ckbIncName_Checked", RegistryValue::String("maybe"));
    store.SetValue(kSection, "btnBack_Color", RegistryValue::String("-16777201"));
    store.SetValue(kSection, "rePreview_FontSize", RegistryValue::String("huge"));
    store.SetValue(kSection, "rePreview_FontStyle", RegistryValue::String("[fsBold,fsShiny]"));
    store.SetValue(kSection, "rePreview_FontName", RegistryValue::Dword(1));
    store.SetValue(kSection, "edSize_Text", RegistryValue::String("3"));
    StoredWindow window(store);
    window.show();
    EXPECT_EQ(window.pnlPreview->height(), 109);
    EXPECT_TRUE(window.ckbIncName->isChecked());
    EXPECT_EQ(window.btnBack->color(), QColor(Qt::white));
    EXPECT_EQ(window.rePreview->font().pointSize(), 28);
    EXPECT_FALSE(window.rePreview->font().bold());
    EXPECT_EQ(window.rePreview->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(window.edSize->text(), QStringLiteral("3"));
    EXPECT_TRUE(failures().isEmpty()) << failures().join(u'|').toStdString();
}

TEST_F(FormStorageTest, FailuresOfTheRestoreReachTheErrorHandlerAfterEarlierOnes) {
    ASSERT_EQ(store.Load(), "");
    StoredWindow window(store);
    bool restoredFirst = false;
    window.FormStorage1->OnRestorePlacement = [&] {
        restoredFirst = window.isMaximized();
        throw vantrel::SettingsError("Invalid data type for 'PreviewSize'");
    };
    window.FormStorage1->deferFailure(QStringLiteral("'$GG' is not a valid integer value"));
    window.show();
    EXPECT_TRUE(restoredFirst);
    EXPECT_EQ(failures(), QStringList{QStringLiteral("'$GG' is not a valid integer value\n\n"
                                                     "Invalid data type for 'PreviewSize'")});
    EXPECT_TRUE(window.FormStorage1->restored());
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
