#include "InputSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "IoError.h"
#include "fileio/FileReading.h"

namespace vantrel::cli {

namespace {
// Small enough to stay in the cache between reading a piece and fading it; the buffer is
// made once for both passes (its first touch costs a page fault per page).
constexpr std::size_t kPieceSize = 256 * 1024;

// Reads as much as fits; returns the count, 0 at the end of the file.
std::size_t ReadPiece(int fd, char* into, std::size_t size, const std::string& name) {
    const ssize_t got = ReadSome(FileOperations::System(), fd, into, size);
    if (got < 0) {
        ThrowIoError("read", name, errno);
    }
    return static_cast<std::size_t>(got);
}
}  // namespace

InputSource::InputSource(const std::string& path, std::istream& standardInput)
    : m_name(path.empty() ? "standard input" : path) {
    if (path.empty()) {
        char chunk[1 << 16];
        while (standardInput.read(chunk, sizeof chunk) || standardInput.gcount() > 0) {
            m_buffered.append(chunk, static_cast<std::size_t>(standardInput.gcount()));
        }
        if (standardInput.bad()) {
            throw IoError("cannot read standard input");
        }
        return;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ThrowIoError("open", path, errno);
    }
    struct stat info;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        m_fd = fd;
        return;
    }
    // A pipe or a device can be read only once: keep what it gives.
    int error = 0;
    try {
        error = ReadToEnd(FileOperations::System(), fd, m_buffered, m_buffered.max_size());
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
    if (error != 0) {
        ThrowIoError("read", path, error);
    }
}

InputSource::~InputSource() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

void InputSource::ForEachPiece(const std::function<std::size_t(std::string_view, bool)>& consume) {
    if (::lseek(m_fd, 0, SEEK_SET) < 0) {
        ThrowIoError("read", m_name, errno);
    }
    std::vector<char>& buffer = m_piece;
    if (buffer.empty()) {
        buffer.resize(kPieceSize);
    }
    std::size_t held = 0;
    for (;;) {
        bool atEnd = false;
        while (held < buffer.size()) {
            const std::size_t got =
                ReadPiece(m_fd, buffer.data() + held, buffer.size() - held, m_name);
            if (got == 0) {
                atEnd = true;
                break;
            }
            held += got;
        }
        const std::size_t used = consume(std::string_view(buffer.data(), held), atEnd);
        if (atEnd) {
            return;
        }
        std::memmove(buffer.data(), buffer.data() + used, held - used);
        held -= used;
        if (held == buffer.size()) {
            buffer.resize(buffer.size() * 2);  // one character longer than a whole piece
        }
    }
}

}  // namespace vantrel::cli
