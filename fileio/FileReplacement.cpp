#include "fileio/FileReplacement.h"

#include <fcntl.h>

#include <cerrno>
#include <string>

#include "fileio/FileError.h"
#include "fileio/FileReading.h"
#include "fileio/TemporaryFiles.h"

namespace vantrel {

namespace {

std::string Quoted(const std::filesystem::path& path) {
    return "\"" + path.string() + "\"";
}

}  // namespace

FileReplacement::FileReplacement(FileOperations& files, const WriteTarget& target)
    : files_(files), target_(target.path) {
    if (target.kind != WriteTarget::Kind::NewFile &&
        target.kind != WriteTarget::Kind::RegularFile) {
        throw FileError("replacing " + Quoted(target_) + " (" + FileTypeName(target.mode) + ")",
                        target.kind == WriteTarget::Kind::ReadOnlyFile ? EACCES : EINVAL);
    }
    fd_ = CreateTemporaryBeside(files_, target_, temporary_, ticket_);
    if (fd_ < 0) {
        const int error = errno;
        const std::string tried = Quoted(temporary_);
        temporary_.clear();
        throw FileError("creating the temporary file " + tried, error);
    }
    // Keep the permissions the user gave the old file; a new one gets the usual umask.
    if (target.kind == WriteTarget::Kind::RegularFile &&
        files_.ChangeMode(fd_, target.mode & 07777) != 0) {
        Abandon("giving the temporary file " + Quoted(temporary_) + " the permissions of " +
                    Quoted(target_),
                errno);
    }
}

FileReplacement::~FileReplacement() {
    if (fd_ >= 0) {
        files_.Close(fd_);
    }
    if (!temporary_.empty()) {
        files_.Unlink(temporary_.c_str());
    }
    ForgetTemporary(ticket_);
}

void FileReplacement::Abandon(const std::string& step, int error) {
    if (fd_ >= 0) {
        files_.Close(fd_);
        fd_ = -1;
    }
    files_.Unlink(temporary_.c_str());
    temporary_.clear();
    ForgetTemporary(ticket_);
    ticket_ = -1;
    throw FileError(step, error);
}

void FileReplacement::Write(std::string_view bytes) {
    if (const int error = WriteAll(files_, fd_, bytes)) {
        Abandon("writing the temporary file " + Quoted(temporary_), error);
    }
}

void FileReplacement::Commit() {
    if (files_.Sync(fd_) != 0) {
        Abandon("flushing the temporary file " + Quoted(temporary_) + " to disk", errno);
    }
    const int closed = files_.Close(fd_);
    const int closeError = errno;
    fd_ = -1;
    if (closed != 0) {
        Abandon("closing the temporary file " + Quoted(temporary_), closeError);
    }
    if (files_.Rename(temporary_.c_str(), target_.c_str()) != 0) {
        Abandon("renaming " + Quoted(temporary_) + " to " + Quoted(target_), errno);
    }
    // Forgotten only now: a signal before the rename must still remove the file.
    temporary_.clear();
    ForgetTemporary(ticket_);
    ticket_ = -1;
    // The new file is in place; flushing the folder makes the rename survive a power cut. Some
    // file systems cannot sync a folder, and the data is already written, so this is best effort.
    const int folder = files_.Open(FolderOf(target_).c_str(), O_RDONLY | O_DIRECTORY, 0);
    if (folder >= 0) {
        files_.Sync(folder);
        files_.Close(folder);
    }
    RemoveAbandonedTemporaries(files_, target_);
}

void WriteFileAtomically(FileOperations& files, const WriteTarget& target,
                         std::string_view contents) {
    FileReplacement replacement(files, target);
    replacement.Write(contents);
    replacement.Commit();
}

}  // namespace vantrel
