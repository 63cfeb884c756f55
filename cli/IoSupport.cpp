// The small I/O pieces of vantrel-fade: error messages, the standard output target and the
// output file.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "IoError.h"
#include "OutputFile.h"
#include "StreamOutput.h"
#include "fileio/FileError.h"
#include "fileio/FileReading.h"
#include "fileio/FileReplacement.h"
#include "fileio/WriteTarget.h"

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

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
    FileOperations& files = FileOperations::System();
    WriteTarget target;
    try {
        target = FindWriteTarget(files, path_);
    } catch (const FileError& error) {
        ThrowIoError("write", path_, error.Error());
    }
    switch (target.kind) {
        case WriteTarget::Kind::NewFile:
        case WriteTarget::Kind::RegularFile:
            try {
                replacement_ = std::make_unique<FileReplacement>(files, target);
            } catch (const FileError& error) {
                ThrowIoError("create a file beside", path_, error.Error());
            }
            return;
        case WriteTarget::Kind::Stream:
            // Opening a FIFO waits for its reader, as a shell redirection does.
            streamFd_ = files.Open(target.path.c_str(), O_WRONLY | O_NOCTTY, 0);
            if (streamFd_ < 0) {
                ThrowIoError("write", path_, errno);
            }
            return;
        case WriteTarget::Kind::ReadOnlyFile:
            throw IoError("cannot write '" + path_ + "': the file is read-only");
        case WriteTarget::Kind::Other:
            throw IoError("cannot write '" + path_ + "': it is " + FileTypeName(target.mode) +
                          ", not a file");
    }
}

OutputFile::~OutputFile() {
    if (streamFd_ >= 0) {
        ::close(streamFd_);
    }
}

void OutputFile::Write(std::string_view bytes) {
    if (replacement_) {
        try {
            replacement_->Write(bytes);
        } catch (const FileError& error) {
            ThrowIoError("write", path_, error.Error());
        }
    } else if (const int error = WriteAll(FileOperations::System(), streamFd_, bytes)) {
        ThrowIoError("write", path_, error);
    }
}

void OutputFile::Commit() {
    if (replacement_) {
        try {
            replacement_->Commit();
        } catch (const FileError& error) {
            ThrowIoError("write", path_, error.Error());
        }
        return;
    }
    const int closed = ::close(streamFd_);
    streamFd_ = -1;
    if (closed != 0) {
        ThrowIoError("write", path_, errno);
    }
}

}  // namespace vantrel::cli
