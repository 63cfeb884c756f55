/*
 * Owns one descriptor from constructor to destructor and reads it in sequence, turning failures
 * into IoError with the path.
 */
#include "FileReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "IoError.h"
#include "fileio/FileReading.h"

namespace vantrel::cli {

FileReader::FileReader(std::string path) : m_path(std::move(path)) {
    m_fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0) {
        // No destructor runs after a throwing constructor, so the negative descriptor is never
        // closed.
        ThrowIoError("open", m_path, errno);
    }
}

FileReader::~FileReader() {
    ::close(m_fd);
}

std::size_t FileReader::Read(char* into, std::size_t capacity) {
    const ssize_t got = ReadSome(FileOperations::System(), m_fd, into, capacity);
    if (got < 0) {
        ThrowIoError("read", m_path, errno);
    }
    return static_cast<std::size_t>(got);
}

}  // namespace vantrel::cli
