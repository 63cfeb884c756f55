#pragma once
// The window's settings in typed code: what the settings section keeps of the window, in the
// order it is written, and the colour list's own key. The model holds most of it; what only the
// view holds (the preview pane's height, the preview's font and its size) comes through
// StoredView. Names and text forms are those of the files users have:
//
//   section "\Software\Kestrova\Vantrel\", after the placement:
//     sub-key ".memInput_Lines"     "Count" and "Item0"...; deleted and rewritten at every
//                                   save, left absent when the input has no lines
//     "pnlPreview_Height"           decimal
//     "mitStayOnTop_Checked", "ckbIncName_Checked", "ckbIncSize_Checked",
//     "ckbIncludeQuote_Checked", "ckbAutoColorize_Checked"      "True" / "False"
//     the Output pop-up's choices   see OutputSettings.h
//     "edSize_Text"                 the size text, blanks at both ends removed
//     "btnBack_Color"               decimal of the colour value (red in the low byte)
//     "rePreview_FontCharset" ... "rePreview_FontStyle"         the preview's font
//   and, as the restore and save events' own values, "FontName" and "PreviewSize";
//   key "\Software\Kestrova\Vantrel\Colors\Custom": "Color0", "Color1", ... as RRGGBB, read in
//   the order they were written whatever their names.

#include <QString>
#include <cstdint>
#include <filesystem>
#include <string>

#include "Outcome.h"

namespace vantrel {

class SettingsStore;
class StorageSection;
class WindowModel;

// The view's share of the stored values.
class StoredView {
  public:
    virtual ~StoredView() = default;
    virtual int PreviewPaneHeight() const = 0;
    // A stored height (not negative); the view applies it only where it fits the screen.
    virtual void RestorePreviewPaneHeight(std::int32_t height) = 0;
    // The preview's font as the seven values "<prefix>Charset" ... "<prefix>Style".
    virtual void SavePreviewFont(StorageSection& section, const std::string& prefix) const = 0;
    virtual void RestorePreviewFont(const StorageSection& section, const std::string& prefix) = 0;
    // The preview's size in whole points.
    virtual int PreviewSize() const = 0;
    virtual void SetPreviewSize(int points) = 0;
};

class WindowSettings {
  public:
    static const QString Section;    // "\Software\Kestrova\Vantrel\"
    static const QString ColorsKey;  // "\Software\Kestrova\Vantrel\Colors\Custom"
    static constexpr int DesignedPreviewSize = 18;

    // `file` is where the store keeps its file, for the messages.
    WindowSettings(WindowModel& model, StoredView& view, SettingsStore& store,
                   std::filesystem::path file);

    // The stored properties, written after the placement, in their order.
    Outcome SaveProperties(StorageSection& section) const;
    // Never stops: a value that is missing, of the wrong type or out of range leaves what it
    // stands for as it was, and the others are restored all the same. Stored input lines whose
    // "Count" claims more than there are come back as they are, and the outcome says so.
    Outcome RestoreProperties(const StorageSection& section);

    // The restore event's values, each on its own so that one failure costs no other: the four
    // first-run colours when the list is empty, the preview size, the font name.
    Outcome RestoreEventValues(const StorageSection& section);
    // The save event's values: the font name ("Arial" when none is chosen), the preview size.
    Outcome SaveEventValues(StorageSection& section) const;

    // Reads the colour list from `key`, in the order the colours were written. A colour that
    // cannot be read is left out and the others load; the message names each one left out and
    // says where a copy of the file as it was is kept.
    Outcome LoadColors(const QString& key);
    // Rewrites `key` from the colour list and saves the settings file.
    Outcome SaveColors(const QString& key);

  private:
    WindowModel& m_model;
    StoredView& m_view;
    SettingsStore& m_store;
    std::filesystem::path m_file;
};

}  // namespace vantrel
