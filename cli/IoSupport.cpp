// The small I/O pieces of vantrel-fade: error messages, the standard output target and the
// all-or-nothing output file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "AtomicFile.h"
#include "IoError.h"
#include "StreamOutput.h"

namespace vantrel::cli {

void ThrowIoError(const std::string& what, const std::string& path, int error) {
    throw IoError("cannot " + what + " '" + path + "': " + std::strerror(error));
}

void StreamOutput::Write(std::string_view bytes) {
    stream_.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!stream_) {
        throw IoError("cannot write to standard output");
    }
}

void StreamOutput::Finish() {
    stream_.flush();
    if (!stream_) {
        throw IoError("cannot write to standard output");
    }
}

AtomicFile::AtomicFile(std::string path) : path_(std::move(path)) {
    const std::size_t slash = path_.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path_.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? path_ : path_.substr(slash + 1);
    if (name.empty()) {
        throw IoError("cannot write '" + path_ + "': not a file name");
    }
    tempPath_ = (slash == std::string::npos ? std::string() : folder) + "." + name + ".XXXXXX";
    fd_ = mkostemp(tempPath_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int error = errno;
        tempPath_.clear();
        ThrowIoError("create a file beside", path_, error);
    }
}

AtomicFile::~AtomicFile() {
    Discard();
}

void AtomicFile::Discard() {
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!tempPath_.empty()) {
        ::unlink(tempPath_.c_str());
        tempPath_.clear();
    }
}

void AtomicFile::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            const int error = errno;
            Discard();
            ThrowIoError("write", path_, error);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

void AtomicFile::Commit() {
    // The file gets the mode an ordinary new file would get, or keeps the one it replaces.
    struct stat existing;
    mode_t mode;
    if (::stat(path_.c_str(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        mode = existing.st_mode & 07777;
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    int error = 0;
    if (::fchmod(fd_, mode) != 0 || ::fsync(fd_) != 0) {
        error = errno;
    }
    if (::close(fd_) != 0 && error == 0) {
        error = errno;
    }
    fd_ = -1;
    if (error == 0 && ::rename(tempPath_.c_str(), path_.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        Discard();
        ThrowIoError("write", path_, error);
    }
    tempPath_.clear();
}

}  // namespace vantrel::cli
