#include "fileio/WriteTarget.h"

#include <cerrno>
#include <string>

#include "fileio/FileError.h"
#include "fileio/QuotedPath.h"

namespace vantrel {

namespace {

// As many links as the kernel itself follows in one path before it gives up.
constexpr int kMaxLinks = 40;

WriteTarget::Kind KindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        // The mode bits, not access(): the owner's choice holds for root as well.
        return (mode & 0222) == 0 ? WriteTarget::Kind::ReadOnlyFile
                                  : WriteTarget::Kind::RegularFile;
    }
    if (S_ISFIFO(mode) || S_ISCHR(mode)) {
        return WriteTarget::Kind::Stream;
    }
    return WriteTarget::Kind::Other;
}

// The name the data lives under: each link in turn replaced by what it points to (relative to
// the link's folder), until a name that is no link, or names nothing yet.
std::filesystem::path FollowLinks(FileOperations& files, const std::filesystem::path& path) {
    std::filesystem::path name = path;
    for (int hops = 0; hops <= kMaxLinks; ++hops) {
        struct stat info {};
        if (files.LinkStat(name.c_str(), &info) != 0) {
            if (errno == ENOENT) {
                return name;
            }
            throw FileError("looking up " + QuotedPath(name), errno);
        }
        if (!S_ISLNK(info.st_mode)) {
            return name;
        }
        std::string target(4096, '\0');
        const ssize_t length = files.ReadLink(name.c_str(), target.data(), target.size());
        if (length < 0) {
            throw FileError("reading the link " + QuotedPath(name), errno);
        }
        if (static_cast<std::size_t>(length) == target.size()) {
            throw FileError("reading the link " + QuotedPath(name), ENAMETOOLONG);
        }
        target.resize(static_cast<std::size_t>(length));
        name = name.parent_path() / target;
    }
    throw FileError("following the links of " + QuotedPath(path), ELOOP);
}

}  // namespace

WriteTarget FindWriteTarget(FileOperations& files, const std::filesystem::path& path) {
    struct stat info {};
    if (files.Stat(path.c_str(), &info) == 0) {
        const WriteTarget::Kind kind = KindOf(info.st_mode);
        if (kind == WriteTarget::Kind::Stream || kind == WriteTarget::Kind::Other) {
            return {kind, path, info.st_mode};
        }
    } else if (errno != ENOENT) {
        throw FileError("looking up " + QuotedPath(path), errno);
    }
    // A regular file, or nothing yet: the name at the end of the links is what gets replaced.
    WriteTarget target;
    target.path = FollowLinks(files, path);
    if (files.LinkStat(target.path.c_str(), &info) == 0) {
        target.kind = KindOf(info.st_mode);
        target.mode = info.st_mode;
    } else if (errno != ENOENT) {
        throw FileError("looking up " + QuotedPath(target.path), errno);
    }
    return target;
}

std::string FileTypeName(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode)) {
        return "a character device";
    }
    if (S_ISBLK(mode)) {
        return "a block device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    if (S_ISLNK(mode)) {
        return "a symbolic link";
    }
    return S_ISREG(mode) ? "a regular file" : "not a regular file";
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
    const std::filesystem::path folder = file.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

}  // namespace vantrel
