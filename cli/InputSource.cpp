/*
 * Offers the text in one of two ways, settled in the constructor: a regular file is read at
 * explicit offsets through m_fd, and anything else is drained into m_buffered. A non-negative m_fd
 * marks the first way, and ReadAt may be used only then. m_ownsFd separates a file opened here
 * from a descriptor lent by the caller.
 */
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
constexpr const char* kStandardInput = "standard input";
}  // namespace

InputSource::InputSource(const std::string& path, std::istream& standardInput, int standardInputFd)
    : m_name(path.empty() ? kStandardInput : path), m_standardInput(path.empty()) {
    struct stat info;
    if (path.empty()) {
        // Without a usable descriptor the stream object is the only way to the text.
        if (standardInputFd < 0 || ::fstat(standardInputFd, &info) != 0) {
            ReadStreamToEnd(standardInput);
            return;
        }
        // `vantrel-fade < file` reads the file in pieces like a named one, from where the
        // shell left it.
        const off_t start = S_ISREG(info.st_mode) ? ::lseek(standardInputFd, 0, SEEK_CUR) : -1;
        // Negative both for something that is no regular file and for a failed seek; either is
        // read into memory instead.
        if (start >= 0) {
            // m_ownsFd stays false: the descriptor belongs to the caller and must remain open.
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
        // The destructor does not run when the constructor throws, so the descriptor has to be
        // closed by hand on this path.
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
    // The last, partial read fails but still delivers bytes, which gcount reveals: 70,000 bytes
    // arrive as 65,536 and then 4,464.
    while (stream.read(chunk, sizeof chunk) || stream.gcount() > 0) {
        m_buffered.append(chunk, static_cast<std::size_t>(stream.gcount()));
    }
    // A normal end also sets the fail bit, so only the bad bit counts as an error.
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

// Offsets count from where the text begins: with m_start 100, offset 20 reads byte 120 of the
// file.
std::size_t InputSource::ReadAt(std::int64_t offset, char* into, std::size_t capacity) {
    const ssize_t got = ReadSomeAt(FileOperations::System(), m_fd, into, capacity,
                                   m_start + static_cast<off_t>(offset));
    if (got < 0) {
        ThrowReadError(errno);
    }
    return static_cast<std::size_t>(got);
}

void InputSource::SeekToEnd() {
    // Buffered input has no descriptor to move, so the call does nothing.
    if (m_fd >= 0 && ::lseek(m_fd, 0, SEEK_END) < 0) {
        ThrowReadError(errno);
    }
}

}  // namespace vantrel::cli
