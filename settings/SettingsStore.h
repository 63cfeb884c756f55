#pragma once
// The settings of one running copy: a registry tree read from one .reg file, changed in memory,
// and written back atomically when asked.
//
// Writing takes the file lock, reads the file again, replays this copy's changes onto it and
// replaces it, so other running copies' values and anything this program does not know survive.
// Nothing here shows a message: failures come back as text (reading) or SettingsError (writing)
// for the caller's error box.

#include <filesystem>
#include <string>
#include <string_view>

#include "fileio/FileOperations.h"
#include "settings/ChangeJournal.h"
#include "settings/RegistryKey.h"

namespace vantrel {

class SettingsStore {
  public:
    explicit SettingsStore(std::filesystem::path file,
                           FileOperations& files = FileOperations::System());

    const std::filesystem::path& FilePath() const { return file_; }

    // Replaces the tree with the file's contents. A missing file is a first run: empty tree, no
    // message. Otherwise returns a message for the user when the file could not be read or
    // understood; the tree is then empty (the defaults), and a damaged file has been moved aside
    // under a new name (never overwriting anything), so it can be looked at later.
    std::string Load();

    // Writes this copy's changes (nothing when there are none). Throws SettingsError when the
    // file could not be written; the file on disk is then as it was and the changes are kept for
    // another try. Returns a message when the file on disk had meanwhile become damaged and was
    // moved aside before being replaced.
    std::string Save();

    bool HasUnsavedChanges() const { return !journal_.Empty(); }

    // Paths are full key paths such as "HKEY_CURRENT_USER\Software\Kestrova\Vantrel".
    const RegistryKey& Root() const { return root_; }
    const RegistryKey* FindKey(std::string_view path) const { return root_.FindPath(path); }
    void CreateKey(std::string_view path);
    bool DeleteKey(std::string_view path);
    void SetValue(std::string_view keyPath, std::string_view name, RegistryValue value);
    bool DeleteValue(std::string_view keyPath, std::string_view name);

  private:
    enum class ReadOutcome { Read, Missing, Failed, Damaged };
    struct DiskState {
        ReadOutcome outcome = ReadOutcome::Missing;
        RegistryKey tree;
        std::string problem;  // why reading failed, or where the file is damaged
    };

    DiskState ReadDisk() const;
    // Moves a damaged file aside; returns the new name, or throws SettingsError saying why not.
    std::filesystem::path KeepAside() const;
    void MakeFolder() const;
    std::filesystem::path LockPath() const;

    std::filesystem::path file_;
    FileOperations& files_;
    RegistryKey root_;
    ChangeJournal journal_;
};

}  // namespace vantrel
