/*
 * Holds the settings tree in memory and, on saving, merges this copy's changes into the file. Load
 * or LoadForReading fills m_root; each edit then goes with m_root to m_journal, and Save replays
 * the journal onto a freshly read tree, so that what other running copies wrote meanwhile is kept.
 * ReadDisk sorts what it finds at the path into an outcome, on which its callers decide. Save
 * holds the lock from reading to replacing, or two copies could overwrite each other's merge. Once
 * m_leftAlone is set, Save does nothing until the next Load.
 */
#include "settings/SettingsStore.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <ctime>

#include "fileio/FileError.h"
#include "fileio/FileReading.h"
#include "fileio/FileReplacement.h"
#include "fileio/QuotedPath.h"
#include "fileio/WriteTarget.h"
#include "settings/FileLock.h"
#include "settings/RegFileParseError.h"
#include "settings/RegFileReader.h"
#include "settings/RegFileWriter.h"
#include "settings/SettingsError.h"

namespace vantrel {

namespace {

// Belongs in messages for cases that set m_leftAlone. The messages for a failed read or a failed
// move aside omit it, because Save will still try after those.
constexpr const char* kUntilClosed = "changes made now last until Vantrel closes";

// Whole multiples of 1048576 are shown in MB, others exactly: 8388608 gives "8 MB", 8388609 gives
// "8388609 bytes".
std::string SizeText(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0) {
        return std::to_string(bytes >> 20) + " MB";
    }
    return std::to_string(bytes) + " bytes";
}

// 2000 gives "2 seconds", 1500 gives "1500 milliseconds".
std::string WaitText(std::chrono::milliseconds wait) {
    if (wait.count() % 1000 == 0) {
        return std::to_string(wait.count() / 1000) + " seconds";
    }
    return std::to_string(wait.count()) + " milliseconds";
}

// Exact to the second, so two calls can return the same text; KeepAside adds a counter for that
// case.
std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, FileOperations& files,
                             SettingsBounds bounds)
    : m_file(std::move(file)), m_files(files), m_bounds(bounds) {}

// The lock is a file of its own, since saving replaces the settings file by rename and a lock on
// that file would stay with the old one. The += appends to the file name, where /= would name
// something inside it.
std::filesystem::path SettingsStore::LockPath() const {
    std::filesystem::path lock = m_file;
    lock += ".lock";
    return lock;
}

// Reports file and parse problems through the outcome instead of throwing. The tree is filled only
// for Read. The problem text is the system's message, the file type or the parser's message,
// depending on the outcome, and TooLarge sets none.
SettingsStore::DiskState SettingsStore::ReadDisk() const {
    DiskState state;
    // Non-blocking, so that a FIFO in the file's place cannot stall the open; for a regular
    // file the flag changes nothing.
    const int fd = m_files.Open(m_file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY, 0);
    if (fd < 0) {
        // Other errors, such as a denied permission, do not show that the file is absent, so they
        // must not count as Missing, which lets Save write a new one.
        state.outcome = errno == ENOENT ? ReadOutcome::Missing : ReadOutcome::Failed;
        state.problem = std::strerror(errno);
        return state;
    }
    std::string bytes;
    struct stat info {};
    int error = 0;
    if (m_files.FileStat(fd, &info) != 0) {
        // Copied at once, because closing the file below may change errno.
        error = errno;
    } else if (!S_ISREG(info.st_mode)) {
        state.outcome = ReadOutcome::NotRegular;
        state.problem = FileTypeName(info.st_mode);
    } else if (static_cast<std::uint64_t>(info.st_size) > m_bounds.maxFileSize) {
        state.outcome = ReadOutcome::TooLarge;
    } else {
        // True when nobody has a write bit: 0444 & 0222 is 0, while 0644 & 0222 is 0200. It says
        // nothing about whether this user may write.
        state.readOnly = (info.st_mode & 0222) == 0;
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        // The size can grow while the file is read, or be 0 for a file the kernel makes up.
        error = ReadToEnd(m_files, fd, bytes, m_bounds.maxFileSize);
        // The file outgrew the limit during the read. The error is cleared so that the check after
        // the close does not turn TooLarge into Failed.
        if (error == EFBIG) {
            state.outcome = ReadOutcome::TooLarge;
            error = 0;
        }
    }
    // Closed before parsing, so that an exception from the parser cannot leak the descriptor.
    m_files.Close(fd);
    if (error != 0) {
        state.outcome = ReadOutcome::Failed;
        state.problem = std::strerror(error);
        return state;
    }
    if (state.outcome == ReadOutcome::NotRegular || state.outcome == ReadOutcome::TooLarge) {
        return state;
    }
    try {
        state.tree = ParseRegFile(bytes);
        state.outcome = ReadOutcome::Read;
    } catch (const RegFileParseError& e) {
        state.outcome = ReadOutcome::Damaged;
        state.problem = e.what();
    }
    return state;
}

// An empty result means nothing here forbids replacing the file; Load and Save both test for that.
// The text starts with "it is" because callers put it inside a sentence.
std::string SettingsStore::LeftAloneReason(const DiskState& disk) const {
    switch (disk.outcome) {
        case ReadOutcome::NotRegular:
            return "it is " + disk.problem + ", not a regular file";
        case ReadOutcome::TooLarge:
            return "it is larger than " + SizeText(m_bounds.maxFileSize) +
                   ", more than settings ever take";
        case ReadOutcome::Read:
        case ReadOutcome::Damaged:
            // Applies to a damaged file too, so a read-only one is not renamed either.
            return disk.readOnly ? "it is read-only" : "";
        case ReadOutcome::Missing:
        case ReadOutcome::Failed:
            break;
    }
    return {};
}

// Returns the new path, after which the old name is free for a new file. Throws SettingsError with
// the reason when the file stays where it was.
std::filesystem::path SettingsStore::KeepAside() const {
    // A link is kept: the file it points to goes aside, in its own folder.
    std::filesystem::path damaged;
    try {
        damaged = FindWriteTarget(m_files, m_file).path;
    } catch (const FileError& e) {
        // Changed to the one type that Load and Save catch around this call.
        throw SettingsError(e.what());
    }
    // Vantrel.reg becomes "Vantrel-damaged-" plus the time stamp plus ".reg"; if that name is
    // taken, "-2" goes before the extension, then "-3" and so on.
    const std::string base =
        (damaged.parent_path() / damaged.stem()).string() + "-damaged-" + TimeStamp();
    std::filesystem::path aside;
    for (int attempt = 1; attempt < 1000; ++attempt) {
        aside = base + (attempt == 1 ? std::string() : "-" + std::to_string(attempt)) +
                damaged.extension().string();
        if (m_files.RenameNoReplace(damaged.c_str(), aside.c_str()) == 0) {
            return aside;
        }
        // Only a taken name is worth another attempt; any other error would meet the next name as
        // well.
        if (errno != EEXIST) {
            break;
        }
    }
    throw SettingsError("renaming it to " + QuotedPath(aside) + " failed: " + std::strerror(errno));
}

// Returns the text to show the user, empty when there is nothing to tell. File problems are
// reported this way, not thrown. Changes not yet saved are dropped, and the lock lasts until the
// return, so that moving a damaged file aside happens under it.
std::string SettingsStore::Load() {
    m_root = RegistryKey();
    m_journal.Clear();
    m_leftAlone = false;
    // Without a lock (a folder we may not write) reading is still safe, since writers replace the
    // file by rename; only moving a damaged file aside could then race another copy.
    FileLock lock(m_files, LockPath(), m_bounds.lockWait);
    // Read even after the lock timed out: the settings are still used and just saving is given up.
    DiskState disk = ReadDisk();
    std::string message;
    if (lock.TimedOut()) {
        m_leftAlone = true;
        message = "Another running copy of Vantrel has kept the settings file " +
                  QuotedPath(m_file) + " locked for more than " + WaitText(m_bounds.lockWait) +
                  ". Vantrel starts without waiting for it and saves no settings this time: " +
                  kUntilClosed + ".";
    }
    // Puts the lock message first, with a blank line between the two, when both have something to
    // say.
    const auto withLockNotice = [&](const std::string& text) {
        return message.empty() ? text : message + "\n\n" + text;
    };
    const std::string reason = LeftAloneReason(disk);
    if (!reason.empty()) {
        m_leftAlone = true;
    }
    switch (disk.outcome) {
        case ReadOutcome::Read:
            m_root = std::move(disk.tree);
            if (disk.readOnly) {
                return withLockNotice("The settings file " + QuotedPath(m_file) +
                                      " is read-only. Vantrel uses the settings in it and leaves "
                                      "it as it is: " +
                                      kUntilClosed + ".");
            }
            return message;
        case ReadOutcome::Missing:
            return message;
        // m_leftAlone is not set for this outcome, so a later Save reads the file again and may
        // succeed if the trouble has passed.
        case ReadOutcome::Failed:
            return withLockNotice("Vantrel could not read its settings file " + QuotedPath(m_file) +
                                  ": " + disk.problem +
                                  ". It starts with its default settings and leaves that file "
                                  "as it is.");
        case ReadOutcome::NotRegular:
        case ReadOutcome::TooLarge:
            return withLockNotice("Vantrel does not read its settings file " + QuotedPath(m_file) +
                                  ": " + reason +
                                  ". It starts with its default settings and leaves that file "
                                  "as it is: " +
                                  kUntilClosed + ".");
        case ReadOutcome::Damaged:
            break;
    }
    const std::string damaged =
        "The settings file " + QuotedPath(m_file) + " is damaged (" + disk.problem + ")";
    // Covers a read-only file and a lock that timed out; in the second case another copy may be at
    // work on the file, so it must not be renamed.
    if (m_leftAlone) {
        return withLockNotice(damaged + (reason.empty() ? "" : " and " + reason) +
                              ". Vantrel starts with its default settings and leaves that file "
                              "as it is: " +
                              kUntilClosed + ".");
    }
    try {
        // With the damaged file gone from its place, the next Save finds it Missing and starts
        // from an empty tree, as m_root does now.
        const auto aside = KeepAside();
        return damaged + ". It was kept as " + QuotedPath(aside) +
               " and Vantrel starts with its default settings.";
    } catch (const SettingsError& e) {
        // The damaged file is still in place, so the next Save with changes finds it and tries
        // again to move it aside.
        return damaged + " and could not be kept aside (" + e.what() +
               "). Vantrel starts with its default settings and leaves that file as it is.";
    }
}

// Takes no lock and moves nothing, and by setting m_leftAlone it makes Save do nothing. The result
// is a fragment without capital or full stop, for the caller to build into a sentence; it is empty
// on success and also when there is no file.
std::string SettingsStore::LoadForReading() {
    m_root = RegistryKey();
    m_journal.Clear();
    m_leftAlone = true;
    // Safe without the lock: writers replace the file by rename.
    DiskState disk = ReadDisk();
    switch (disk.outcome) {
        case ReadOutcome::Read:
            m_root = std::move(disk.tree);
            return {};
        case ReadOutcome::Missing:
            return {};
        case ReadOutcome::Failed:
            return "the settings file " + QuotedPath(m_file) +
                   " could not be read: " + disk.problem;
        case ReadOutcome::NotRegular:
        case ReadOutcome::TooLarge:
            return "the settings file " + QuotedPath(m_file) +
                   " is not read: " + LeftAloneReason(disk);
        case ReadOutcome::Damaged:
            break;
    }
    return "the settings file " + QuotedPath(m_file) + " is damaged (" + disk.problem + ")";
}

// Creates the folders from the top down, since each needs its parent: for /a/b/Vantrel.reg it
// tries /, /a and /a/b. Those already there answer EEXIST, which is no failure.
void SettingsStore::MakeFolder() const {
    std::filesystem::path folder;
    for (const auto& part : m_file.parent_path()) {
        folder /= part;
        if (m_files.MakeDirectory(folder.c_str(), 0777) != 0 && errno != EEXIST) {
            throw SettingsError("creating the folder " + QuotedPath(folder) +
                                " failed: " + std::strerror(errno));
        }
    }
}

// Returns a notice for the user, usually empty, and throws SettingsError with a full sentence on
// failure. The journal is cleared only after the write, so after a failure the same changes are
// there for the next call.
std::string SettingsStore::Save() {
    if (m_journal.Empty() || m_leftAlone) {
        return {};
    }
    const std::string failed =
        "Vantrel could not save its settings to " + QuotedPath(m_file) + ": ";
    const std::string unchanged = ". The settings file was left as it was.";
    // The file turned out to be one to leave alone: said once, and not tried again.
    const auto leaveAlone = [&](const std::string& reason) {
        // Set before the throw, so later calls return at the top and the user hears of it once.
        // The handlers below add the start and end of the sentence.
        m_leftAlone = true;
        throw SettingsError(reason + " (" + kUntilClosed + ", and it will not try again)");
    };
    std::string notice;
    try {
        // Must come before the lock, whose file lies in this folder.
        MakeFolder();
        FileLock lock(m_files, LockPath(), m_bounds.lockWait);
        // Stricter than Load, which can read without the lock: merging and replacing without it
        // could lose another copy's changes.
        if (!lock.Held()) {
            throw SettingsError(lock.Error());
        }
        // Read again under the lock, since another copy may have saved after this one loaded.
        DiskState disk = ReadDisk();
        if (const std::string reason = LeftAloneReason(disk); !reason.empty()) {
            leaveAlone(reason);
        }
        // Built apart from m_root, which stays as it is until the file has been written.
        RegistryKey merged;
        switch (disk.outcome) {
            case ReadOutcome::Read:
                merged = std::move(disk.tree);
                m_journal.ReplayOnto(merged);
                break;
            case ReadOutcome::Missing:
                // The journal alone goes onto an empty tree, so settings loaded earlier but not
                // changed here do not return once the file has been removed.
                m_journal.ReplayOnto(merged);
                break;
            case ReadOutcome::Failed:
                // The file may hold good settings that cannot be read just now, so nothing is
                // written over it.
                throw SettingsError("reading the file there failed: " + disk.problem);
            case ReadOutcome::NotRegular:
            case ReadOutcome::TooLarge:
                break;  // left alone above
            case ReadOutcome::Damaged: {
                // What this copy holds is the last good state plus its changes: write that.
                std::string problem = disk.problem;
                std::filesystem::path aside;
                try {
                    aside = KeepAside();
                } catch (const SettingsError& e) {
                    throw SettingsError("the file there is damaged (" + problem +
                                        ") and could not be kept aside (" + e.what() + ")");
                }
                notice = "The settings file " + QuotedPath(m_file) + " had become damaged (" +
                         problem + "). It was kept as " + QuotedPath(aside) +
                         " and Vantrel wrote its own settings in its place.";
                // Copied, not moved: if a later step fails, m_root must still hold the settings.
                merged = m_root;
                break;
            }
        }
        const std::string bytes = FormatRegFile(merged);
        // Never a file the next start would refuse to read.
        if (bytes.size() > m_bounds.maxFileSize) {
            throw SettingsError("the settings would take " + std::to_string(bytes.size()) +
                                " bytes, more than the " + SizeText(m_bounds.maxFileSize) +
                                " a settings file may hold");
        }
        // Determined after the merge, because KeepAside may have moved the old file away and the
        // kind must match what is there now.
        const WriteTarget target = FindWriteTarget(m_files, m_file);
        if (target.kind == WriteTarget::Kind::ReadOnlyFile) {
            leaveAlone("it is read-only");
        }
        // Repeats the test made after reading, as a program that ignores the lock can put
        // something else at the path in between.
        if (target.kind != WriteTarget::Kind::NewFile &&
            target.kind != WriteTarget::Kind::RegularFile) {
            leaveAlone("it is " + FileTypeName(target.mode) + ", not a regular file");
        }
        WriteFileAtomically(m_files, target, bytes);
        // From here on memory also shows what other copies had written. Pointers to keys and
        // values of the old tree are invalid after this.
        m_root = std::move(merged);
        // The file now holds these changes; replaying them again later could undo newer ones from
        // another copy.
        m_journal.Clear();
    } catch (const SettingsError& e) {
        throw SettingsError(failed + e.what() + unchanged);
    } catch (const FileError& e) {
        throw SettingsError(failed + e.what() + unchanged);
    }
    return notice;
}

void SettingsStore::CreateKey(std::string_view path) {
    m_journal.Record(m_root, {ChangeJournal::Kind::CreateKey, std::string(path), {}, {}});
}

// Deletes are recorded even when this copy does not hold the key or value: another copy may
// have written it meanwhile, and the merge must still remove it.
bool SettingsStore::DeleteKey(std::string_view path) {
    // Looked up before the change is recorded, because Record is handed m_root and the answer must
    // describe the state before the deletion.
    const bool existed = m_root.FindPath(path) != nullptr;
    m_journal.Record(m_root, {ChangeJournal::Kind::DeleteKey, std::string(path), {}, {}});
    return existed;
}

// Path and name are copied into strings, because the journal entry outlasts the caller's views.
void SettingsStore::SetValue(std::string_view keyPath, std::string_view name, RegistryValue value) {
    m_journal.Record(m_root, {ChangeJournal::Kind::SetValue, std::string(keyPath),
                              std::string(name), std::move(value)});
}

bool SettingsStore::DeleteValue(std::string_view keyPath, std::string_view name) {
    const RegistryKey* key = m_root.FindPath(keyPath);
    // A missing key and a missing value both give false, and the deletion is recorded in either
    // case.
    const bool existed = key != nullptr && key->FindValue(name) != nullptr;
    m_journal.Record(
        m_root, {ChangeJournal::Kind::DeleteValue, std::string(keyPath), std::string(name), {}});
    return existed;
}

}  // namespace vantrel
