#include "fileio/TemporaryFiles.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

#include "fileio/WriteTarget.h"

namespace vantrel {

namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";
// What the mark, a process id and a counter add to the target's name at most.
constexpr std::size_t kTemporaryTail = kTemporaryMark.size() + 10 + 1 + 20;

// The start of the temporary names beside `target`: its file name and the mark, the name cut
// short (at a character's start) when the whole would be longer than the folder takes, so that
// a target of any legal name gets a temporary file.
std::string TemporaryPrefix(const std::filesystem::path& target) {
    std::string name = target.filename().native();
    const long most = ::pathconf(FolderOf(target).c_str(), _PC_NAME_MAX);
    const std::size_t room = std::size_t(most > 0 ? most : 255);
    if (name.size() + kTemporaryTail > room) {
        std::size_t keep = room > kTemporaryTail ? room - kTemporaryTail : 0;
        while (keep > 0 && (static_cast<unsigned char>(name[keep]) & 0xC0u) == 0x80u) {
            --keep;
        }
        name.resize(keep);
    }
    return name + std::string(kTemporaryMark);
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

// The names a signal handler removes. A slot is claimed (Filling), its name written, then
// published (Ready); the handler reads only Ready slots, and only async-signal-safe calls.
enum SlotState : int { Free, Filling, Ready };
struct Slot {
    std::atomic<int> state{Free};
    char path[4096];
};
std::array<Slot, 8> gSlots;
static_assert(std::atomic<int>::is_always_lock_free);

const int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

extern "C" void RemoveTemporariesAndEnd(int signal) {
    for (Slot& slot : gSlots) {
        if (slot.state.load() == Ready) {
            ::unlink(slot.path);
        }
    }
    // The handler was reset on entry (SA_RESETHAND): once this returns, the signal raised
    // again ends the process with its usual status.
    ::raise(signal);
}

}  // namespace

int CreateTemporaryBeside(FileOperations& files, const std::filesystem::path& target,
                          std::filesystem::path& temporary, int& ticket) {
    static std::atomic<unsigned> counter{0};
    const std::string prefix = TemporaryPrefix(target);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary.replace_filename(prefix + std::to_string(::getpid()) + "-" +
                                   std::to_string(counter++));
        // Remembered first, so that no moment passes with the file there and unknown to the
        // handler. A file this name already names was left by a dead namesake of this process.
        ticket = RememberTemporary(temporary);
        const int fd = files.Open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666);
        const int error = errno;
        if (fd >= 0) {
            return fd;
        }
        ForgetTemporary(ticket);
        ticket = -1;
        errno = error;
        if (error != EEXIST) {
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

void RemoveAbandonedTemporaries(FileOperations& files, const std::filesystem::path& target) {
    const std::string prefix = TemporaryPrefix(target);
    std::error_code error;
    std::filesystem::directory_iterator entries(FolderOf(target), error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const pid_t owner = TemporaryOwner(entries->path().filename().string(), prefix);
        // A process that still runs may be writing it (or be another copy's namesake: keep it).
        if (owner > 0 && owner != ::getpid() && ::kill(owner, 0) != 0 && errno == ESRCH) {
            files.Unlink(entries->path().c_str());
        }
    }
}

void RemoveTemporariesOnSignals() {
    for (const int signal : kSignals) {
        struct sigaction previous {};
        if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = RemoveTemporariesAndEnd;
        // glibc spells this flag as an unsigned constant; the field is an int.
        action.sa_flags = static_cast<int>(SA_RESETHAND);
        sigemptyset(&action.sa_mask);
        // No second signal runs the handler while the first is removing the files.
        for (const int other : kSignals) {
            sigaddset(&action.sa_mask, other);
        }
        ::sigaction(signal, &action, nullptr);
    }
}

int RememberTemporary(const std::filesystem::path& temporary) {
    // Whole, so that it still names the file should the working folder change.
    std::error_code error;
    const std::string name = std::filesystem::absolute(temporary, error).native();
    if (error || name.size() >= sizeof(Slot::path)) {
        return -1;
    }
    for (std::size_t i = 0; i < gSlots.size(); ++i) {
        int expected = Free;
        if (gSlots[i].state.compare_exchange_strong(expected, Filling)) {
            std::memcpy(gSlots[i].path, name.c_str(), name.size() + 1);
            gSlots[i].state.store(Ready);
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ForgetTemporary(int ticket) {
    if (ticket >= 0 && ticket < static_cast<int>(gSlots.size())) {
        gSlots[static_cast<std::size_t>(ticket)].state.store(Free);
    }
}

}  // namespace vantrel
