/*
 * Builds dependable transfers from single calls that may be interrupted or fall short. The read
 * helpers repeat a call only on EINTR and may return fewer bytes than asked; ReadToEnd loops over
 * ReadSome until it gets 0, an error or too much. Errors come back as values, so callers need not
 * read errno after WriteAll or ReadToEnd.
 */
#include "fileio/FileReading.h"

#include <algorithm>
#include <cerrno>

namespace vantrel {

ssize_t ReadSome(FileOperations& files, int fd, void* into, std::size_t size) {
    for (;;) {
        const ssize_t got = files.Read(fd, into, size);
        if (got >= 0 || errno != EINTR) {
            return got;
        }
    }
}

ssize_t ReadSomeAt(FileOperations& files, int fd, void* into, std::size_t size, off_t offset) {
    for (;;) {
        const ssize_t got = files.ReadAt(fd, into, size, offset);
        if (got >= 0 || errno != EINTR) {
            return got;
        }
    }
}

int WriteAll(FileOperations& files, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = files.Write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // A write of 0 bytes sets no errno, and repeating it could loop forever.
        if (written <= 0) {
            return written < 0 ? errno : EIO;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 0;
}

int ReadToEnd(FileOperations& files, int fd, std::string& bytes, std::size_t limit) {
    constexpr std::size_t kPiece = 1 << 20;
    std::size_t taken = 0;
    for (;;) {
        // One byte past the limit tells a file of exactly `limit` bytes from a longer one.
        const std::size_t room = limit - taken;
        // With limit 10 and 12 bytes in the file, 11 are asked for and read, then one is dropped
        // and EFBIG returned. Testing `room` first also keeps `room + 1` from overflowing.
        const std::size_t want = room >= kPiece ? kPiece : room + 1;
        const std::size_t held = bytes.size();
        bytes.resize(held + want);
        const ssize_t got = ReadSome(files, fd, bytes.data() + held, want);
        // Saved before resize, which may change errno.
        const int error = errno;
        bytes.resize(held + static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
        if (got < 0) {
            return error;
        }
        if (got == 0) {
            return 0;
        }
        taken += static_cast<std::size_t>(got);
        if (taken > limit) {
            bytes.resize(bytes.size() - (taken - limit));
            return EFBIG;
        }
    }
}

}  // namespace vantrel
