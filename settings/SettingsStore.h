#pragma once
// The settings of one running copy: a registry tree read from one .reg file, changed in memory,
// and written back atomically when asked.
//
// Writing takes the file lock, reads the file again, replays this copy's changes onto it and
// replaces it, so other running copies' values and anything this program does not know survive.
// A settings file that is a symbolic link stays one: the file it points to is rewritten.
//
// Nothing here shows a message: failures come back as text (reading) or SettingsError (writing)
// for the caller's error box.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "fileio/FileOperations.h"
#include "settings/ChangeJournal.h"
#include "settings/RegistryKey.h"

namespace vantrel {

// What keeps a strange settings file or a hung copy from stalling the program.
struct SettingsBounds {
    // A larger file is neither read nor written; far beyond any real settings, even with a long
    // input text kept in them.
    std::size_t maxFileSize = std::size_t{256} << 20;
    // How long a load or save waits for another copy's lock.
    std::chrono::milliseconds lockWait{3000};
};

class SettingsStore {
  public:
    explicit SettingsStore(std::filesystem::path file,
                           FileOperations& files = FileOperations::System(),
                           SettingsBounds bounds = {});

    // The settings file, for messages that name it.
    const std::filesystem::path& FilePath() const { return file_; }

    // Replaces the tree with the file's contents. A missing file is a first run: empty tree, no
    // message. Otherwise returns a message for the user when the file could not be read or
    // understood; the tree is then empty (the defaults), and a damaged file has been moved aside
    // under a new name (never overwriting anything), so it can be looked at later.
    //
    // Some files are left exactly as they are, and this copy then saves nothing until it is
    // loaded again (the message says so): a file the user made read-only (it is still read), a
    // FIFO, device or anything else that is not a regular file, a file beyond the size bound,
    // and, when another copy holds the lock beyond the wait, whatever is there (it is read
    // without the lock, which is safe since writers replace the file by rename).
    std::string Load();

    // Reads the file as Load does, for a program that only reads the settings (vantrel-fade):
    // nothing on disk changes (no lock file, a damaged file stays where it is) and Save writes
    // nothing. Returns why the file could not be read or understood, for a message; the tree is
    // then empty. A missing file reads as an empty tree without a message.
    std::string LoadForReading();

    // Writes this copy's changes (nothing when there are none, or when the file is left alone as
    // above). Throws SettingsError when the file could not be written; the file on disk is then
    // as it was and the changes are kept for another try, except where the file turned out to be
    // one to leave alone: that is said once, and later saves write nothing. Returns a message
    // when the file on disk had meanwhile become damaged and was moved aside before being
    // replaced.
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
    enum class ReadOutcome { Read, Missing, Failed, Damaged, NotRegular, TooLarge };
    struct DiskState {
        ReadOutcome outcome = ReadOutcome::Missing;
        RegistryKey tree;
        // Why reading failed, where the file is damaged, or what it is instead of a file.
        std::string problem;
        bool readOnly = false;  // a regular file no one may write
    };

    DiskState ReadDisk() const;
    // Why the file is left alone, for the user; empty when it is not.
    std::string LeftAloneReason(const DiskState& disk) const;
    // Moves a damaged file aside; returns the new name, or throws SettingsError saying why not.
    std::filesystem::path KeepAside() const;
    void MakeFolder() const;
    std::filesystem::path LockPath() const;

    std::filesystem::path file_;
    FileOperations& files_;
    SettingsBounds bounds_;
    RegistryKey root_;
    ChangeJournal journal_;
    // The file is left as it is until the next load (the user has been told why).
    bool leftAlone_ = false;
};

}  // namespace vantrel
