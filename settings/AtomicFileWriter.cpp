#include "settings/AtomicFileWriter.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>

#include "settings/SettingsError.h"

namespace vantrel {

namespace {

// A temporary file is named "<target>.tmp-<pid>-<n>".
constexpr std::string_view kTemporaryMark = ".tmp-";

[[noreturn]] void FailStep(const std::string& step, int error) {
    throw SettingsError(step + " failed: " + std::strerror(error));
}

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

// Creates a fresh temporary file beside the target; never opens one that exists.
int CreateTemporary(FileOperations& files, const std::filesystem::path& target,
                    std::filesystem::path& temporary) {
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
                     std::to_string(counter++);
        const int fd = files.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    errno = EEXIST;
    return -1;
}

// The process id in "<target>.tmp-<pid>-<n>", or 0 when the name is not one of ours.
pid_t TemporaryOwner(std::string_view name, std::string_view prefix) {
    if (!name.starts_with(prefix)) {
        return 0;
    }
    const char* const end = name.data() + name.size();
    pid_t owner = 0;
    unsigned long long counter = 0;
    const auto pid = std::from_chars(name.data() + prefix.size(), end, owner);
    if (pid.ec != std::errc() || pid.ptr == end || *pid.ptr != '-') {
        return 0;
    }
    const auto rest = std::from_chars(pid.ptr + 1, end, counter);
    return rest.ec == std::errc() && rest.ptr == end ? owner : 0;
}

}  // namespace

void RemoveAbandonedTemporaries(FileOperations& files, const std::filesystem::path& target) {
    const std::string prefix = target.filename().string() + std::string(kTemporaryMark);
    std::error_code error;
    std::filesystem::directory_iterator entries(target.parent_path(), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const pid_t owner = TemporaryOwner(entries->path().filename().string(), prefix);
        // A process that still runs may be writing it (or be another copy's namesake: keep it).
        if (owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH) {
            files.Unlink(entries->path().c_str());
        }
    }
}

void WriteFileAtomically(FileOperations& files, const std::filesystem::path& target,
                         std::string_view contents) {
    std::filesystem::path temporary;
    const int fd = CreateTemporary(files, target, temporary);
    if (fd < 0) {
        FailStep("creating the temporary file " + Quoted(temporary), errno);
    }
    auto abandon = [&](const std::string& step, int error) {
        files.Close(fd);
        files.Unlink(temporary.c_str());
        FailStep(step, error);
    };

    // Keep the permissions the user gave the old file; a new one gets the usual umask.
    mode_t mode = 0;
    if (files.StatMode(target.c_str(), &mode) == 0) {
        files.ChangeMode(fd, mode & 07777);
    }

    while (!contents.empty()) {
        const ssize_t written = files.Write(fd, contents.data(), contents.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            abandon("writing the temporary file " + Quoted(temporary), written < 0 ? errno : EIO);
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    if (files.Sync(fd) != 0) {
        abandon("flushing the temporary file " + Quoted(temporary) + " to disk", errno);
    }
    if (files.Close(fd) != 0) {
        const int error = errno;
        files.Unlink(temporary.c_str());
        FailStep("closing the temporary file " + Quoted(temporary), error);
    }
    if (files.Rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        files.Unlink(temporary.c_str());
        FailStep("renaming " + Quoted(temporary) + " to " + Quoted(target), error);
    }
    // The new file is in place; flushing the folder makes the rename survive a power cut. Some
    // file systems cannot sync a folder, and the data is already written, so this is best effort.
    const int folder = files.Open(target.parent_path().c_str(), O_RDONLY | O_DIRECTORY, 0);
    if (folder >= 0) {
        files.Sync(folder);
        files.Close(folder);
    }
}

}  // namespace vantrel
