// The main window's persisted settings, start to shutdown to start, in a fresh settings folder.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolButton>
#include <filesystem>
#include <functional>
#include <memory>

#include "ChildNamed.h"
#include "ColorButton.h"
#include "ColorTextView.h"
#include "MessageBox.h"
#include "StayOnTop.h"
#include "TemporaryHome.h"
#include "TfmMain.h"
#include "settings/RegFileReader.h"

namespace StayOnTop = vantrel::StayOnTop;

namespace {

using vantrel::ColorValue;
using vantrel::test::TemporaryHome;

// Exercises the main window against a settings file in a temporary home: a test writes the file by
// hand or lets a first run create it, starts the window, checks controls and model, then stops it
// and parses what was saved. Start builds and shows the window, and Stop closes it, collects a
// failed outcome as an error text and destroys it, so a second Start can get its state only from
// the file. Error texts gather in one list for the whole test, which is why tests that loop over
// cases clear it before each round. The child lookups need a running window, while the file
// helpers also work between runs.
constexpr const char* kSectionHeader = "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel]\n";
constexpr const char* kColorsHeader =
    "[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Colors\\Custom]\n";

// What the user is shown in the error box, in order.
class SettingsTest : public ::testing::Test {
  protected:
    // Both interceptors are set before a window exists, because restoring settings can already
    // raise an error during Start. Plain messages are dropped and only error texts are kept, so a
    // test can count them.
    void SetUp() override {
        vantrel::MessageBox::setInterceptor([](const QString&) {});
        vantrel::MessageBox::setErrorInterceptor(
            [this](const QString& text) { failures.append(text); });
    }
    // A test that ends early through an ASSERT, or simply never calls Stop, still gets its window
    // closed here. This has to come before the interceptors are cleared, since Stop may itself
    // raise an error, and the error interceptor refers to this fixture.
    void TearDown() override {
        if (window) {
            Stop();
        }
        vantrel::MessageBox::setInterceptor({});
        vantrel::MessageBox::setErrorInterceptor({});
    }

    void Start() {
        window = std::make_unique<TfmMain>();
        window->show();
    }
    // As the program ends: the close is granted, then the window is destroyed, and what went
    // wrong on the way is shown.
    void Stop() {
        window->close();
        // The outcome has to be taken while the window is still alive, so the reset comes last. An
        // error text raised here lands in failures, which outlives the window and can be checked
        // after Stop.
        if (const vantrel::Outcome outcome = window->WindowDestroying(); !outcome.ok()) {
            vantrel::MessageBox::showError(outcome.message());
        }
        window.reset();
    }
    void WriteSettings(const std::string& body) {
        TemporaryHome::WriteFile(home.SettingsFile(), "REGEDIT4\n\n" + body);
    }
    std::string FileText() const { return TemporaryHome::ReadFile(home.SettingsFile()); }
    // Names and texts of a key's values in the file, in order.
    std::vector<std::string> StoredValues(const std::string& keyBelowVantrel) const {
        const auto root = vantrel::ParseRegFile(FileText());
        const auto* key =
            root.FindPath("HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\" + keyBelowVantrel);
        std::vector<std::string> values;
        if (key) {
            // The key points into the parsed tree, so the names and texts are copied into strings
            // before the tree goes out of scope.
            for (const auto& v : key->Values()) {
                values.push_back(v.name + "=" + v.value.data);
            }
        }
        return values;
    }

    template <typename T>
    T* child(const char* name) const {
        return vantrel::test::ChildNamed<T>(*window, name);
    }
    std::vector<ColorValue> Colors() const { return window->model().Colors(); }
    vantrel::ColorTextView* Preview() const { return child<vantrel::ColorTextView>("rePreview"); }
    // A null string stands for no selection. It compares equal to an empty one, so cases can give
    // {} as the expected font.
    QString SelectedFont() const {
        const auto selected = child<QListWidget>("ltbFonts")->selectedItems();
        return selected.isEmpty() ? QString() : selected.first()->text();
    }

    // Declared before the window so that it is constructed first and destroyed after it: the
    // window reads and writes its settings inside this home.
    TemporaryHome home;
    std::unique_ptr<TfmMain> window;
    QStringList failures;
};

TEST_F(SettingsTest, FirstRun) {
    Start();
    EXPECT_TRUE(window->isMaximized());
    // A ColorValue holds red in its lowest byte, while the file holds the text red first. The
    // first colour is therefore 0x0000FF here and FF0000 in the stored values below, and green
    // looks the same in both.
    EXPECT_EQ(Colors(), (std::vector<ColorValue>{0x0000FF, 0x00FF00, 0xFF0000, 0x000000}));
    EXPECT_EQ(child<QLabel>("pnlNumColorsCaption")->text(), QStringLiteral("4 Colors"));
    EXPECT_EQ(Preview()->pointSize(), 18);
    // "Arial" is selected when the font list has it (Debian may not have it installed).
    const auto arial =
        child<QListWidget>("ltbFonts")->findItems(QStringLiteral("Arial"), Qt::MatchFixedString);
    EXPECT_EQ(SelectedFont(), arial.isEmpty() ? QString() : arial.first()->text());
    EXPECT_TRUE(child<QPlainTextEdit>("memInput")
                    ->toPlainText()
                    .startsWith(QStringLiteral("<Type your text here>")));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'|').toStdString();

    // The window was not changed, so the save must write out the first-run defaults themselves,
    // although no settings file held them before.
    Stop();
    EXPECT_EQ(StoredValues("Colors\\Custom"),
              (std::vector<std::string>{"Color0=FF0000", "Color1=00FF00", "Color2=0000FF",
                                        "Color3=000000"}));
    const auto section = StoredValues("");
    EXPECT_NE(std::find(section.begin(), section.end(), "ShowCmd=3"), section.end());
    EXPECT_NE(std::find(section.begin(), section.end(), "PreviewSize=18"), section.end());
}

TEST_F(SettingsTest, EveryStoredValueComesBack) {
    Start();
    auto* fonts = child<QListWidget>("ltbFonts");
    // Row 1 is selected further down, so the list needs at least two fonts.
    ASSERT_GT(fonts->count(), 1);
    // Each probe reads one remembered value as text; the size text alone comes back without
    // the blanks around it.
    struct Probe {
        const char* label;
        std::function<QString()> read;
        bool trimmed = false;
    };
    // The readers look their control up again on every call instead of keeping a pointer, because
    // they run once on the first window and once on its successor. The fonts pointer above belongs
    // to the first window and must not be used after Stop.
    const std::vector<Probe> probes = {
        {"colours",
         [&] {
             QStringList names;
             for (const ColorValue c : Colors())
                 names.append(QString::number(c, 16));
             return names.join(u',');
         }},
        {"input text", [&] { return window->model().Input().Text(); }},
        {"preview height", [&] { return QString::number(child<QFrame>("pnlPreview")->height()); }},
        {"stay on top",
         [&] { return QString::number(child<QAction>("mitStayOnTop")->isChecked()); }},
        {"include name",
         [&] { return QString::number(child<QCheckBox>("ckbIncName")->isChecked()); }},
        {"include size",
         [&] { return QString::number(child<QCheckBox>("ckbIncSize")->isChecked()); }},
        {"include quote",
         [&] { return QString::number(child<QCheckBox>("ckbIncludeQuote")->isChecked()); }},
        {"auto colorize",
         [&] { return QString::number(child<QCheckBox>("ckbAutoColorize")->isChecked()); }},
        {"size text", [&] { return child<QLineEdit>("edSize")->text(); }, true},
        {"background", [&] { return child<vantrel::ColorButton>("btnBack")->color().name(); }},
        {"preview face", [&] { return child<QWidget>("rePreview")->font().family(); }},
        {"preview size", [&] { return QString::number(Preview()->pointSize()); }},
        {"font name", [&] { return SelectedFont(); }},
        {"placement",
         [&] {
             const QRect r = window->normalGeometry();
             return QStringLiteral("%1 %2,%3 %4x%5")
                 .arg(window->isMaximized())
                 .arg(r.x())
                 .arg(r.y())
                 .arg(r.width())
                 .arg(r.height());
         }},
    };

    window->AddColorValue(0x563412);
    // The text covers an empty line in the middle, a single line of 5000 characters and a line
    // break at the very end, three things a line-by-line store could lose.
    child<QPlainTextEdit>("memInput")
        ->setPlainText(QStringLiteral("one\n\n") + QString(5000, u'w') + u'\n');
    child<QFrame>("pnlPreview")->setFixedHeight(140);
    child<QAction>("mitStayOnTop")->trigger();
    // Toggling moves each box away from the state it started in, so a box that is not restored and
    // falls back to its default is noticed.
    for (const char* box : {"ckbIncName", "ckbIncSize", "ckbIncludeQuote", "ckbAutoColorize"}) {
        child<QCheckBox>(box)->toggle();
    }
    child<QLineEdit>("edSize")->setText(QStringLiteral(" +2 "));
    child<vantrel::ColorButton>("btnBack")->setColor(QColor(0xAB, 0xCD, 0xEF));
    // The selected list row and the face of the preview are remembered as separate values and have
    // separate probes, so both are set here.
    fonts->setCurrentRow(1);
    Preview()->setFace(fonts->item(1)->text());
    Preview()->setPointSize(23);
    // The first run starts maximized, so the window is put into the normal state before it is
    // given a geometry of its own.
    window->setWindowState(Qt::WindowNoState);
    window->setGeometry(40, 50, 700, 560);

    // The expected values are read back from the window rather than repeated as constants, so an
    // adjustment made by a control or the window system is not mistaken for a failed restore.
    QStringList before;
    for (const Probe& probe : probes)
        before.append(probe.read());
    Stop();
    Start();
    for (std::size_t i = 0; i < probes.size(); ++i) {
        SCOPED_TRACE(probes[i].label);
        const QString stored = before[qsizetype(i)];
        // The size text " +2 " is expected back as "+2"; every other probe has to match exactly,
        // blanks included.
        const QString expected = probes[i].trimmed ? stored.trimmed() : stored;
        EXPECT_EQ(probes[i].read().toStdString(), expected.toStdString());
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'|').toStdString();
}

TEST_F(SettingsTest, TwelveColorsComeBackInListOrder) {
    std::string body = kColorsHeader;
    std::vector<ColorValue> expected;
    // Twelve entries reach two-digit names, where sorting by text would put Color10 between Color1
    // and Color2. The channels stay within a byte: the last colour, with i = 11, has red 220,
    // green 35 and blue 77. Each colour differs from the others, so a swapped pair shows.
    for (unsigned i = 0; i < 12; ++i) {
        const ColorValue color = vantrel::PackColor(i * 20, 255 - i * 20, i * 7);
        expected.push_back(color);
        body += "\"Color" + std::to_string(i) + "\"=\"" + vantrel::ColorToHex(color) + "\"\n";
    }
    WriteSettings(body);
    Start();
    EXPECT_EQ(Colors(), expected);
    EXPECT_EQ(child<QLabel>("pnlNumColorsCaption")->text(), QStringLiteral("12 Colors"));
    Stop();
    const auto stored = StoredValues("Colors\\Custom");
    ASSERT_EQ(stored.size(), 12u);
    EXPECT_EQ(stored[10].substr(0, 8), "Color10=");
    EXPECT_EQ(stored[11].substr(0, 8), "Color11=");
}

TEST_F(SettingsTest, ColoursThatCannotBeReadAreLeftOutAndTheOthersLoad) {
    struct Case {
        const char* label;
        std::string body;
        QStringList reasons;  // each bad value, named in the one message
        std::vector<ColorValue> colors;
        // The colours that loaded are numbered anew without gaps at the next save: in the first
        // case Color1 is dropped, and the former Color2 and Color3 become Color1 and Color2.
        std::vector<std::string> rewritten;
    } const cases[] = {
        {"bad text between good colours",
         std::string(kColorsHeader) + "\"Color0\"=\"FF0000\"\n\"Color1\"=\"GG0000\"\n"
                                      "\"Color2\"=\"0000FF\"\n\"Color3\"=\"00FF00\"\n",
         {QStringLiteral("Color1 ('$GG' is not a valid integer value)")},
         {0x0000FF, 0xFF0000, 0x00FF00},
         {"Color0=FF0000", "Color1=0000FF", "Color2=00FF00"}},
        {"wrong type first, bad text last",
         std::string(kColorsHeader) + "\"Color0\"=dword:000000ff\n\"Color1\"=\"0000FF\"\n"
                                      "\"Color2\"=\"12345\"\n\"Color3\"=\"1234ZZ\"\n",
         {QStringLiteral("Color0 (Invalid data type for 'Color0')"),
          QStringLiteral("Color3 ('$ZZ' is not a valid integer value)")},
         {0xFF0000, 0x053412},
         {"Color0=0000FF", "Color1=123405"}},
        {"nothing readable: the first-run colours",
         std::string(kColorsHeader) + "\"Color0\"=\"XX1234\"\n",
         {QStringLiteral("Color0 ('$XX' is not a valid integer value)")},
         {0x0000FF, 0x00FF00, 0xFF0000, 0x000000},
         {"Color0=FF0000", "Color1=00FF00", "Color2=0000FF", "Color3=000000"}},
    };
    const QString file = QString::fromStdString(home.SettingsFile().string());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        failures.clear();
        // The whole folder goes, not just the file, because the copy kept aside in the previous
        // round would otherwise be counted in this one.
        std::filesystem::remove_all(home.SettingsFile().parent_path());
        WriteSettings(c.body);
        // Taken before Start, so the copy is compared with the file as it was before the window
        // could touch it.
        const std::string original = FileText();
        Start();
        ASSERT_EQ(failures.size(), 1) << failures.join(u'|').toStdString();
        const QString message = failures.first();
        EXPECT_TRUE(message.contains(u'"' + file + u'"')) << message.toStdString();
        for (const QString& reason : c.reasons) {
            EXPECT_TRUE(message.contains(reason)) << message.toStdString();
        }
        EXPECT_EQ(Colors(), c.colors);
        // Before any save can drop the bad values, the file as it was is kept beside itself.
        std::vector<std::filesystem::path> copies;
        for (const auto& entry :
             std::filesystem::directory_iterator(home.SettingsFile().parent_path())) {
            if (entry.path().filename().string().starts_with("Vantrel-damaged-")) {
                copies.push_back(entry.path());
            }
        }
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(TemporaryHome::ReadFile(copies.front()), original);
        EXPECT_TRUE(message.contains(QString::fromStdString(copies.front().string())))
            << message.toStdString();
        // The copy is checked before this point because closing saves the settings file without
        // the bad values.
        Stop();
        EXPECT_EQ(StoredValues("Colors\\Custom"), c.rewritten);
    }
}

TEST_F(SettingsTest, PreviewSizeAndFontNameAsStoredByHand) {
    // This first run only serves to find the name of a font that is installed here. The name is
    // copied as a string, since the list item is gone after Stop.
    Start();
    auto* fonts = child<QListWidget>("ltbFonts");
    ASSERT_GT(fonts->count(), 2);
    const QString installed = fonts->item(fonts->count() - 1)->text();
    Stop();
    struct Case {
        const char* label;
        std::string values;
        int previewSize;
        QString selected;
        QString failure;
    } const cases[] = {
        {"hexadecimal size, name in other case",
         "\"PreviewSize\"=\"0x14\"\n\"FontName\"=\"" + installed.toUpper().toStdString() + "\"\n",
         20,
         installed,
         {}},
        {"size not a number, font not installed",
         "\"PreviewSize\"=\"big\"\n\"FontName\"=\"No Such Font 123\"\n",
         18,
         {},
         {}},
        {"size of the wrong type (the designed size stays): the font name is restored",
         "\"PreviewSize\"=dword:00000014\n\"FontName\"=\"" + installed.toStdString() + "\"\n", 28,
         installed, QStringLiteral("Invalid data type for 'PreviewSize'")},
        {"a font name of the wrong type and a size",
         "\"PreviewSize\"=\"21\"\n\"FontName\"=hex:41,00\n",
         21,
         {},
         QStringLiteral("Invalid data type for 'FontName'")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        failures.clear();
        WriteSettings(kSectionHeader + c.values);
        Start();
        if (c.previewSize > 0) {
            EXPECT_EQ(Preview()->pointSize(), c.previewSize);
        }
        EXPECT_EQ(SelectedFont(), c.selected);
        // No expected failure means an empty list, not a list with one empty text, hence the
        // distinction.
        EXPECT_EQ(failures, c.failure.isEmpty() ? QStringList{} : QStringList{c.failure});
        Stop();
    }
    // With no font selected at shutdown, "Arial" is written and the size still is.
    const auto section = StoredValues("");
    EXPECT_NE(std::find(section.begin(), section.end(), "FontName=Arial"), section.end());
}

TEST_F(SettingsTest, WhatTheControlsShowIsInEffectAfterARestoreThatFailedPartWay) {
    // Each value fails on its own; stay on top is applied whatever failed before it.
    const struct Case {
        const char* label;
        std::string values;
        QString failure;
    } cases[] = {
        {"font name of the wrong type", "\"FontName\"=dword:00000001\n",
         QStringLiteral("Invalid data type for 'FontName'")},
        {"size and font name of the wrong type",
         "\"PreviewSize\"=hex:01\n\"FontName\"=dword:00000001\n",
         QStringLiteral("Invalid data type for 'PreviewSize'\n\nInvalid data type for 'FontName'")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        failures.clear();
        WriteSettings(kSectionHeader + std::string("\"mitStayOnTop_Checked\"=\"True\"\n") +
                      c.values);
        Start();
        // Two failed values still make a single error: their texts arrive joined by a blank line,
        // so the list holds one entry in both cases.
        EXPECT_EQ(failures, QStringList{c.failure});
        EXPECT_TRUE(child<QAction>("mitStayOnTop")->isChecked());
        EXPECT_TRUE(child<QToolButton>("spdStayOnTop")->isChecked());
        // The menu tick and the toolbar toggle only show the setting, so the window itself is
        // asked too.
        EXPECT_TRUE(StayOnTop::isOn(window.get()));
        Stop();
    }
}

TEST_F(SettingsTest, ASettingsFileThatCannotBeWrittenAtCloseIsToldOnce) {
    Start();
    child<QPlainTextEdit>("memInput")->setPlainText(QStringLiteral("changed"));
    // The settings folder turns into a file: no save can succeed, even for root.
    const auto folder = home.SettingsFile().parent_path();
    std::filesystem::remove_all(folder);
    TemporaryHome::WriteFile(folder, "not a folder");
    // The close and the destruction both run against the blocked folder, yet together they may
    // lead to only one error text.
    Stop();
    ASSERT_EQ(failures.size(), 1) << failures.join(u'|').toStdString();
    const QString message = failures.first();
    EXPECT_TRUE(message.contains(QString::fromStdString(home.SettingsFile().string())))
        << message.toStdString();
    // One sentence about it, not the same one twice.
    EXPECT_EQ(message.count(QStringLiteral("could not save")), 1) << message.toStdString();
}

TEST_F(SettingsTest, AnEmptyInputTextIsNotStored) {
    Start();
    // The text of a first run is kept as the reference for the last step, where a start without
    // stored lines has to show it again.
    const QString prompt = child<QPlainTextEdit>("memInput")->toPlainText();
    child<QPlainTextEdit>("memInput")->setPlainText(QStringLiteral("kept"));
    Stop();
    EXPECT_EQ(StoredValues(".memInput_Lines"), (std::vector<std::string>{"Count=1", "Item0=kept"}));
    Start();
    child<QPlainTextEdit>("memInput")->clear();
    Stop();
    EXPECT_TRUE(StoredValues(".memInput_Lines").empty());
    // An empty list from StoredValues could also come from a key that is still there without
    // values; searching the raw text proves that the key itself is gone.
    EXPECT_EQ(FileText().find(".memInput_Lines"), std::string::npos);
    Start();
    EXPECT_EQ(child<QPlainTextEdit>("memInput")->toPlainText(), prompt);
}

TEST_F(SettingsTest, ADamagedFileIsKeptAsideWithAMessage) {
    const std::string damaged = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\n";
    TemporaryHome::WriteFile(home.SettingsFile(), damaged);
    Start();
    ASSERT_EQ(failures.size(), 1);
    const QString message = failures.first();
    EXPECT_TRUE(message.contains(QString::fromStdString(home.SettingsFile().string())));
    EXPECT_TRUE(message.contains(QStringLiteral("line 3")));
    EXPECT_TRUE(message.contains(QStringLiteral("kept as")));
    // With nothing loaded from the damaged file the window starts with the four first-run colours,
    // and the close below writes them to a fresh settings file.
    EXPECT_EQ(Colors().size(), 4u);
    bool keptAside = false;
    for (const auto& entry :
         std::filesystem::directory_iterator(home.SettingsFile().parent_path())) {
        if (entry.path().filename().string().starts_with("Vantrel-damaged-")) {
            keptAside = TemporaryHome::ReadFile(entry.path()) == damaged;
        }
    }
    EXPECT_TRUE(keptAside);
    Stop();
    EXPECT_EQ(StoredValues("Colors\\Custom").size(), 4u);
}

TEST_F(SettingsTest, ReadsAWindowsRegistryEditorExport) {
    std::u16string text =
        u"Windows Registry Editor Version 5.00\r\n\r\n"
        u"[HKEY_CURRENT_USER\\Software\\Kestrova\\Vantrel\\Colors\\Custom]\r\n"
        u"\"Color0\"=\"102030\"\r\n\"Color1\"=\"A0B0C0\"\r\n\r\n";
    // The bytes FF FE mark UTF-16 with the low byte first. The loop writes each unit in that
    // order, so the letter W (0x0057) becomes 57 00.
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
    TemporaryHome::WriteFile(home.SettingsFile(), bytes);
    Start();
    // The text 102030 is red 10, green 20 and blue 30, hence 0x302010. The window is left running
    // here and closed by TearDown.
    EXPECT_EQ(Colors(), (std::vector<ColorValue>{0x302010, 0xC0B0A0}));
    EXPECT_TRUE(failures.isEmpty()) << failures.join(u'|').toStdString();
}

}  // namespace
