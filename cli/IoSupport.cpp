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

// Takes the error as a number, because building the message could change errno.
void ThrowIoError(const std::string& what, const std::string& path, int error) {
    throw IoError("cannot " + what + " '" + path + "': " + std::strerror(error));
}

void StreamOutput::Write(std::string_view bytes) {
    m_stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!m_stream) {
        throw IoError("cannot write to standard output");
    }
}

// Bytes accepted by Write may still sit in the stream's buffer, so a full disk can show up only at
// this flush. It has to succeed before the run reports success.
void StreamOutput::Finish() {
    m_stream.flush();
    if (!m_stream) {
        throw IoError("cannot write to standard output");
    }
}

// Sorts the path by what is there and prepares one way of writing: a replacement for a new or
// regular file, or an open descriptor for a stream. Write and Commit later choose by whether
// m_replacement is set. Other targets are refused here, before any output is produced.
OutputFile::OutputFile(std::string path) : m_path(std::move(path)) {
    FileOperations& files = FileOperations::System();
    WriteTarget target;
    try {
        target = FindWriteTarget(files, m_path);
    } catch (const FileError& error) {
        ThrowIoError("write", m_path, error.Error());
    }
    switch (target.kind) {
        case WriteTarget::Kind::NewFile:
        case WriteTarget::Kind::RegularFile:
            try {
                m_replacement = std::make_unique<FileReplacement>(files, target);
            } catch (const FileError& error) {
                // Names the step that failed: the message reads "cannot create a file beside
                // 'out.txt'", followed by the system's reason.
                ThrowIoError("create a file beside", m_path, error.Error());
            }
            return;
        // A stream is written directly, so bytes already sent cannot be taken back if the run
        // fails later.
        case WriteTarget::Kind::Stream:
            // Opening a FIFO waits for its reader, as a shell redirection does.
            m_streamFd = files.Open(target.path.c_str(), O_WRONLY | O_NOCTTY, 0);
            if (m_streamFd < 0) {
                ThrowIoError("write", m_path, errno);
            }
            return;
        case WriteTarget::Kind::ReadOnlyFile:
            throw IoError("cannot write '" + m_path + "': the file is read-only");
        case WriteTarget::Kind::Other:
            throw IoError("cannot write '" + m_path + "': it is " + FileTypeName(target.mode) +
                          ", not a file");
    }
}

// Closes a stream left open by a run that did not reach Commit; after Commit the descriptor is -1
// and is not closed twice.
OutputFile::~OutputFile() {
    if (m_streamFd >= 0) {
        ::close(m_streamFd);
    }
}

void OutputFile::Write(std::string_view bytes) {
    if (m_replacement) {
        try {
            m_replacement->Write(bytes);
        } catch (const FileError& error) {
            ThrowIoError("write", m_path, error.Error());
        }
    } else if (const int error = WriteAll(FileOperations::System(), m_streamFd, bytes)) {
        ThrowIoError("write", m_path, error);
    }
}

void OutputFile::Commit() {
    if (m_replacement) {
        try {
            m_replacement->Commit();
        } catch (const FileError& error) {
            ThrowIoError("write", m_path, error.Error());
        }
        return;
    }
    // close can report a write error that was delayed until now, so its result matters. The member
    // is cleared before that check, because the throw leaves the object alive and its destructor
    // must not close the same number again.
    const int closed = ::close(m_streamFd);
    m_streamFd = -1;
    if (closed != 0) {
        ThrowIoError("write", m_path, errno);
    }
}

}  // namespace vantrel::cli
