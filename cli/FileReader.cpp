#include "FileReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "IoError.h"
#include "fileio/FileReading.h"

namespace vantrel::cli {

FileReader::FileReader(std::string path) : path_(std::move(path)) {
    fd_ = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) {
        ThrowIoError("open", path_, errno);
    }
}

FileReader::~FileReader() {
    ::close(fd_);
}

std::size_t FileReader::Read(char* into, std::size_t capacity) {
    const ssize_t got = ReadSome(FileOperations::System(), fd_, into, capacity);
    if (got < 0) {
        ThrowIoError("read", path_, errno);
    }
    return static_cast<std::size_t>(got);
}

}  // namespace vantrel::cli
