#include "FileReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "IoError.h"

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
    for (;;) {
        const ssize_t got = ::read(fd_, into, capacity);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            ThrowIoError("read", path_, errno);
        }
    }
}

}  // namespace vantrel::cli
