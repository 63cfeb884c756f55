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
constexpr std::size_t kPieceSize = 64 * 1024;
constexpr const char* kStandardInput = "standard input";
}  // namespace

InputSource::InputSource(const std::string& path, std::istream& standardInput, int standardInputFd)
    : m_name(path.empty() ? kStandardInput : path), m_standardInput(path.empty()) {
    struct stat info;
    if (path.empty()) {
        if (standardInputFd < 0 || ::fstat(standardInputFd, &info) != 0) {
            ReadStreamToEnd(standardInput);
            return;
        }
        // `vantrel-fade < file` reads the file in pieces like a named one, from where the
        // shell left it.
        const off_t start = S_ISREG(info.st_mode) ? ::lseek(standardInputFd, 0, SEEK_CUR) : -1;
        if (start >= 0) {
            m_fd = standardInputFd;
            m_start = start;
            return;
        }
        ReadDescriptorToEnd(standardInputFd);
        return;
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        ThrowIoError("open", path, errno);
    }
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        m_fd = fd;
        m_ownsFd = true;
        return;
    }
    // A pipe or a device can be read only once: keep what it gives.
    try {
        ReadDescriptorToEnd(fd);
    } catch (...) {
        ::close(fd);
        throw;
    }
    ::close(fd);
}

InputSource::~InputSource() {
    if (m_ownsFd) {
        ::close(m_fd);
    }
}

void InputSource::ReadStreamToEnd(std::istream& stream) {
    char chunk[1 << 16];
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) {
        m_buffered.append(chunk, static_cast<std::size_t>(stream.gcount()));
    }
    if (stream.bad()) {
        throw IoError(std::string("cannot read ") + kStandardInput);
    }
}

void InputSource::ReadDescriptorToEnd(int fd) {
    const int error = ReadToEnd(FileOperations::System(), fd, m_buffered, m_buffered.max_size());
    if (error != 0) {
        ThrowReadError(error);
    }
}

void InputSource::ThrowReadError(int error) const {
    if (m_standardInput) {
        throw IoError(std::string("cannot read ") + kStandardInput + ": " + std::strerror(error));
    }
    ThrowIoError("read", m_name, error);
}

std::size_t InputSource::ReadAt(std::int64_t offset, char* into, std::size_t capacity) {
    const ssize_t got = ReadSomeAt(FileOperations::System(), m_fd, into, capacity,
                                   m_start + static_cast<off_t>(offset));
    if (got < 0) {
        ThrowReadError(errno);
    }
    return static_cast<std::size_t>(got);
}

void InputSource::ForEachPiece(const std::function<std::size_t(std::string_view, bool)>& consume) {
    if (::lseek(m_fd, m_start, SEEK_SET) < 0) {
        ThrowReadError(errno);
    }
    std::vector<char>& buffer = m_piece;
    if (buffer.empty()) {
        buffer.resize(kPieceSize);
    }
    std::size_t held = 0;
    for (;;) {
        bool atEnd = false;
        while (held < buffer.size()) {
            const ssize_t got = ReadSome(FileOperations::System(), m_fd, buffer.data() + held,
                                         buffer.size() - held);
            if (got < 0) {
                ThrowReadError(errno);
            }
            if (got == 0) {
                atEnd = true;
                break;
            }
            held += static_cast<std::size_t>(got);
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
