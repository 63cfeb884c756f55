#include "fileio/FileReplacement.h"

#include <fcntl.h>

#include <cerrno>
#include <string>

#include "fileio/FileError.h"
#include "fileio/FileReading.h"
#include "fileio/QuotedPath.h"
#include "fileio/TemporaryFiles.h"

namespace vantrel {

FileReplacement::FileReplacement(FileOperations& files, const WriteTarget& target)
    : m_files(files), m_target(target.path) {
    if (target.kind != WriteTarget::Kind::NewFile &&
        target.kind != WriteTarget::Kind::RegularFile) {
        throw FileError(
            "replacing " + QuotedPath(m_target) + " (" + FileTypeName(target.mode) + ")",
            target.kind == WriteTarget::Kind::ReadOnlyFile ? EACCES : EINVAL);
    }
    m_fd = CreateTemporaryBeside(m_files, m_target, m_temporary, m_ticket);
    if (m_fd < 0) {
        const int error = errno;
        const std::string tried = QuotedPath(m_temporary);
        m_temporary.clear();
        throw FileError("creating the temporary file " + tried, error);
    }
    // Keep the permissions the user gave the old file; a new one gets the usual umask.
    if (target.kind == WriteTarget::Kind::RegularFile &&
        m_files.ChangeMode(m_fd, target.mode & 07777) != 0) {
        Abandon("giving the temporary file " + QuotedPath(m_temporary) + " the permissions of " +
                    QuotedPath(m_target),
                errno);
    }
}

FileReplacement::~FileReplacement() {
    if (m_fd >= 0) {
        m_files.Close(m_fd);
    }
    if (!m_temporary.empty()) {
        m_files.Unlink(m_temporary.c_str());
    }
    ForgetTemporary(m_ticket);
}

void FileReplacement::Abandon(const std::string& step, int error) {
    if (m_fd >= 0) {
        m_files.Close(m_fd);
        m_fd = -1;
    }
    m_files.Unlink(m_temporary.c_str());
    m_temporary.clear();
    ForgetTemporary(m_ticket);
    m_ticket = -1;
    throw FileError(step, error);
}

void FileReplacement::Write(std::string_view bytes) {
    if (const int error = WriteAll(m_files, m_fd, bytes)) {
        Abandon("writing the temporary file " + QuotedPath(m_temporary), error);
    }
}

void FileReplacement::Commit() {
    if (m_files.Sync(m_fd) != 0) {
        Abandon("flushing the temporary file " + QuotedPath(m_temporary) + " to disk", errno);
    }
    const int closed = m_files.Close(m_fd);
    const int closeError = errno;
    m_fd = -1;
    if (closed != 0) {
        Abandon("closing the temporary file " + QuotedPath(m_temporary), closeError);
    }
    if (m_files.Rename(m_temporary.c_str(), m_target.c_str()) != 0) {
        Abandon("renaming " + QuotedPath(m_temporary) + " to " + QuotedPath(m_target), errno);
    }
    // Forgotten only now: a signal before the rename must still remove the file.
    m_temporary.clear();
    ForgetTemporary(m_ticket);
    m_ticket = -1;
    // The new file is in place; flushing the folder makes the rename survive a power cut. Some
    // file systems cannot sync a folder, and the data is already written, so this is best effort.
    const int folder = m_files.Open(FolderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY, 0);
    if (folder >= 0) {
        m_files.Sync(folder);
        m_files.Close(folder);
    }
    RemoveAbandonedTemporaries(m_files, m_target);
}

void WriteFileAtomically(FileOperations& files, const WriteTarget& target,
                         std::string_view contents) {
    FileReplacement replacement(files, target);
    replacement.Write(contents);
    replacement.Commit();
}

}  // namespace vantrel
