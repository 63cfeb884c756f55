#include "settings/SettingsStore.h"

#include <fcntl.h>

#include <cerrno>
#include <cstring>
#include <ctime>

#include "fileio/FileError.h"
#include "fileio/FileReading.h"
#include "fileio/FileReplacement.h"
#include "fileio/WriteTarget.h"
#include "settings/FileLock.h"
#include "settings/RegFileParseError.h"
#include "settings/RegFileReader.h"
#include "settings/RegFileWriter.h"
#include "settings/SettingsError.h"

namespace vantrel {

namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// 0 when read; otherwise the errno of the failing step.
int ReadWholeFile(FileOperations& files, const std::filesystem::path& path, std::string& bytes) {
    const int fd = files.Open(path.c_str(), O_RDONLY, 0);
    if (fd < 0) {
        return errno;
    }
    bytes.clear();
    const int error = ReadToEnd(files, fd, bytes, bytes.max_size());
    files.Close(fd);
    return error;
}

std::string TimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

}  // namespace

SettingsStore::SettingsStore(std::filesystem::path file, FileOperations& files)
    : file_(std::move(file)), files_(files) {}

std::filesystem::path SettingsStore::LockPath() const {
    std::filesystem::path lock = file_;
    lock += ".lock";
    return lock;
}

SettingsStore::DiskState SettingsStore::ReadDisk() const {
    DiskState state;
    std::string bytes;
    const int error = ReadWholeFile(files_, file_, bytes);
    if (error == ENOENT) {
        state.outcome = ReadOutcome::Missing;
        return state;
    }
    if (error != 0) {
        state.outcome = ReadOutcome::Failed;
        state.problem = std::strerror(error);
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

std::filesystem::path SettingsStore::KeepAside() const {
    const std::string base =
        (file_.parent_path() / file_.stem()).string() + "-damaged-" + TimeStamp();
    std::filesystem::path aside;
    for (int attempt = 1; attempt < 1000; ++attempt) {
        aside = base + (attempt == 1 ? std::string() : "-" + std::to_string(attempt)) +
                file_.extension().string();
        if (files_.RenameNoReplace(file_.c_str(), aside.c_str()) == 0) {
            return aside;
        }
        if (errno != EEXIST) {
            break;
        }
    }
    throw SettingsError("renaming it to " + Quoted(aside) + " failed: " + std::strerror(errno));
}

std::string SettingsStore::Load() {
    root_ = RegistryKey();
    journal_.Clear();
    // Without a lock (a folder we may not write) reading is still safe, since writers replace the
    // file by rename; only moving a damaged file aside could then race another copy.
    FileLock lock(files_, LockPath());
    DiskState disk = ReadDisk();
    switch (disk.outcome) {
        case ReadOutcome::Read:
            root_ = std::move(disk.tree);
            return {};
        case ReadOutcome::Missing:
            return {};
        case ReadOutcome::Failed:
            return "Vantrel could not read its settings file " + Quoted(file_) + ": " +
                   disk.problem +
                   ". It starts with its default settings and leaves that file as it is.";
        case ReadOutcome::Damaged:
            break;
    }
    const std::string damaged =
        "The settings file " + Quoted(file_) + " is damaged (" + disk.problem + ")";
    try {
        const auto aside = KeepAside();
        return damaged + ". It was kept as " + Quoted(aside) +
               " and Vantrel starts with its default settings.";
    } catch (const SettingsError& e) {
        return damaged + " and could not be kept aside (" + e.what() +
               "). Vantrel starts with its default settings and leaves that file as it is.";
    }
}

void SettingsStore::MakeFolder() const {
    std::filesystem::path folder;
    for (const auto& part : file_.parent_path()) {
        folder /= part;
        if (files_.MakeDirectory(folder.c_str(), 0777) != 0 && errno != EEXIST) {
            throw SettingsError("creating the folder " + Quoted(folder) +
                                " failed: " + std::strerror(errno));
        }
    }
}

std::string SettingsStore::Save() {
    if (journal_.Empty()) {
        return {};
    }
    const std::string failed = "Vantrel could not save its settings to " + Quoted(file_) + ": ";
    const std::string unchanged = ". The settings file was left as it was.";
    std::string notice;
    try {
        MakeFolder();
        FileLock lock(files_, LockPath());
        if (!lock.Held()) {
            throw SettingsError(lock.Error());
        }
        DiskState disk = ReadDisk();
        RegistryKey merged;
        switch (disk.outcome) {
            case ReadOutcome::Read:
                merged = std::move(disk.tree);
                journal_.ReplayOnto(merged);
                break;
            case ReadOutcome::Missing:
                journal_.ReplayOnto(merged);
                break;
            case ReadOutcome::Failed:
                throw SettingsError("reading the file there failed: " + disk.problem);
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
                notice = "The settings file " + Quoted(file_) + " had become damaged (" + problem +
                         "). It was kept as " + Quoted(aside) +
                         " and Vantrel wrote its own settings in its place.";
                merged = root_;
                break;
            }
        }
        WriteFileAtomically(files_, FindWriteTarget(files_, file_), FormatRegFile(merged));
        root_ = std::move(merged);
        journal_.Clear();
    } catch (const SettingsError& e) {
        throw SettingsError(failed + e.what() + unchanged);
    } catch (const FileError& e) {
        throw SettingsError(failed + e.what() + unchanged);
    }
    return notice;
}

void SettingsStore::CreateKey(std::string_view path) {
    journal_.Record(root_, {ChangeJournal::Kind::CreateKey, std::string(path), {}, {}});
}

// Deletes are recorded even when this copy does not hold the key or value: another copy may
// have written it meanwhile, and the merge must still remove it.
bool SettingsStore::DeleteKey(std::string_view path) {
    const bool existed = root_.FindPath(path) != nullptr;
    journal_.Record(root_, {ChangeJournal::Kind::DeleteKey, std::string(path), {}, {}});
    return existed;
}

void SettingsStore::SetValue(std::string_view keyPath, std::string_view name, RegistryValue value) {
    journal_.Record(root_, {ChangeJournal::Kind::SetValue, std::string(keyPath), std::string(name),
                            std::move(value)});
}

bool SettingsStore::DeleteValue(std::string_view keyPath, std::string_view name) {
    const RegistryKey* key = root_.FindPath(keyPath);
    const bool existed = key != nullptr && key->FindValue(name) != nullptr;
    journal_.Record(
        root_, {ChangeJournal::Kind::DeleteValue, std::string(keyPath), std::string(name), {}});
    return existed;
}

}  // namespace vantrel
