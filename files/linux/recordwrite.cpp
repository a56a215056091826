// The safe writer on Linux: an unnamed temporary file (O_TMPFILE) linked in once complete, the
// room of a file written in place taken first (fallocate), locks on the temporary files (flock).
#include "files/recordwrite.h"

#include "files/filereason.h"
#include "files/recordstream.h"
#include "posixfile.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace {

// The old bytes of a file written in place are kept to put back after a failed write, up to
// this size; a larger file is written without that net.
constexpr qint64 IN_PLACE_UNDO_LIMIT = 256 * 1024 * 1024;

FileStamp StampOf(const struct stat& st, qint64 hashed, QByteArray hash) {
    return FileStamp{true, qint64{st.st_size}, st.st_dev, st.st_ino, hashed, std::move(hash)};
}

// The stamp of what was just written: all of `data`.
FileStamp StampOfWritten(const struct stat& st, const std::string& data) {
    return StampOf(st, static_cast<qint64>(data.size()), StampHashOf(data));
}

// The whole of a regular file, up to `limit` bytes; nothing when it cannot be read or is larger.
std::optional<std::string> ReadUpTo(const QByteArray& name, qint64 limit) {
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    if (ReadFully(fd.get(), bytes.data(), bytes.size()) != bytes.size())
        return std::nullopt;
    return bytes;
}

WriteOutcome Failed(QString reason) {
    WriteOutcome out;
    out.reason = std::move(reason);
    return out;
}

WriteOutcome Written(FileStamp stamp = {}) {
    WriteOutcome out;
    out.ok = true;
    out.stamp = std::move(stamp);
    return out;
}

WriteOutcome WriteDevice(const QByteArray& target, const std::string& data) {
    const FileDescriptor fd(::open(target.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid() || !WriteFully(fd.get(), data.data(), data.size()))
        return Failed(FileErrorReason(errno));
    return Written();
}

// The file itself, rewritten: room for the new bytes first, then the bytes, the length, and a
// flush; the old bytes go back when a write fails.
WriteOutcome WriteInPlace(const QByteArray& target, const struct stat& before,
                          const std::string& data) {
    auto failed = [](int error) {
        return Failed(
            QCoreApplication::translate("FileReason", "文件夹不可写，直接改写文件时出错：") +
            FileErrorReason(error));
    };
    const FileDescriptor fd(
        ::open(target.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (!fd.valid())
        return failed(errno);
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_ino != before.st_ino ||
        st.st_dev != before.st_dev)
        return Failed(QCoreApplication::translate("FileReason", "文件在保存时被替换了"));
    const std::optional<std::string> old = ReadUpTo(target, IN_PLACE_UNDO_LIMIT);
    const auto size = static_cast<off_t>(data.size());
    if (size > st.st_size && ::fallocate(fd.get(), 0, 0, size) != 0 && errno != EOPNOTSUPP)
        return failed(errno);
    if (!WriteFullyAt(fd.get(), data.data(), data.size(), 0) || ::ftruncate(fd.get(), size) != 0 ||
        ::fsync(fd.get()) != 0) {
        const int error = errno;
        if (old && WriteFullyAt(fd.get(), old->data(), old->size(), 0)) [[maybe_unused]]
            const int ignored = ::ftruncate(fd.get(), static_cast<off_t>(old->size()));
        return failed(error);
    }
    const bool statted = ::fstat(fd.get(), &st) == 0;
    WriteOutcome out = Written(StampOfWritten(st, data));
    out.ok = statted;
    return out;
}

QByteArray RandomPart() {
    static constexpr char letters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QByteArray part(6, '\0');
    for (char& c : part)
        c = letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))];
    return part;
}

// Removes the temporary files of earlier saves of the same file that ended before renaming
// them: ours, and not held by a save that is running (each holds a lock on its file).
void RemoveStaleTemporaries(const QByteArray& dir, const TemporaryName& name) {
    const FileDescriptor dirFd(::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!dirFd.valid())
        return;
    const int listFd = ::dup(dirFd.get());
    if (listFd < 0)
        return;
    const std::unique_ptr<DIR, int (*)(DIR*)> list(::fdopendir(listFd), ::closedir);
    if (!list) {
        ::close(listFd);
        return;
    }
    const qsizetype length = name.prefix.size() + 6 + name.suffix.size();
    std::vector<QByteArray> stale;
    while (const dirent* entry = ::readdir(list.get())) {
        const QByteArray file(entry->d_name);
        if (file.size() == length && file.startsWith(name.prefix) && file.endsWith(name.suffix))
            stale.push_back(file);
    }
    for (const QByteArray& file : stale) {
        const FileDescriptor fd(::openat(dirFd.get(), file.constData(),
                                         O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat st {};
        if (fd.valid() && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid() && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlinkat(dirFd.get(), file.constData(), 0);
    }
}

bool FolderNotWritable(int error) { return error == EACCES || error == EPERM || error == EROFS; }

void SyncFolder(const QByteArray& dir) {
    const FileDescriptor fd(::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

// Where a save writes: the file itself (the symlinks leading to it followed), its folder and
// its name there.
struct SaveTarget {
    QByteArray path;
    QByteArray dir;
    QByteArray base;
    bool exists = false;
    struct stat st {};
    long nameMax = NAME_MAX;
};

// Finds what `path` names. An outcome when the save ends there: refused, or a device written
// straight into.
std::optional<WriteOutcome> FindTarget(const QString& path, const std::string& data,
                                       SaveTarget& t) {
    t.path = QFile::encodeName(path);
    if (t.path.isEmpty())
        return Failed(QCoreApplication::translate("FileReason", "没有文件名"));
    t.exists = ::stat(t.path.constData(), &t.st) == 0;
    if (!t.exists && errno != ENOENT)
        return Failed(FileErrorReason(errno));
    if (t.exists) {
        if (S_ISCHR(t.st.st_mode))
            return WriteDevice(t.path, data);
        if (S_ISDIR(t.st.st_mode))
            return Failed(QCoreApplication::translate("FileReason", "目标是文件夹"));
        if (!S_ISREG(t.st.st_mode))
            return Failed(QCoreApplication::translate("FileReason", "目标不是普通文件"));
        // The file itself is replaced, not the symlinks leading to it.
        if (char* real = ::realpath(t.path.constData(), nullptr)) {
            t.path = real;
            std::free(real);
        }
    } else if (QFileInfo(path).isSymLink()) {
        t.path = QFile::encodeName(QFileInfo(path).symLinkTarget());
    }
    const qsizetype slash = t.path.lastIndexOf('/');
    t.dir = slash < 0 ? QByteArray(".") : slash == 0 ? "/" : t.path.left(slash);
    t.base = t.path.mid(slash + 1);
    return std::nullopt;
}

// Refuses a target whose folder is missing, whose name does not fit it or which may not be
// written.
std::optional<WriteOutcome> CheckTarget(SaveTarget& t) {
    struct stat dirStat {};
    if (::stat(t.dir.constData(), &dirStat) != 0 || !S_ISDIR(dirStat.st_mode))
        return Failed(QCoreApplication::translate("FileReason", "文件夹不存在"));
    t.nameMax = ::pathconf(t.dir.constData(), _PC_NAME_MAX);
    if (t.nameMax <= 0)
        t.nameMax = NAME_MAX;
    if (t.base.isEmpty())
        return Failed(QCoreApplication::translate("FileReason", "没有文件名"));
    if (t.base.size() > t.nameMax)
        return Failed(QCoreApplication::translate("FileReason", "文件名过长"));
    if (t.exists && ::access(t.path.constData(), W_OK) != 0)
        return Failed(errno == EROFS ? QCoreApplication::translate("FileReason", "文件系统只读")
                                     : QCoreApplication::translate("FileReason", "文件不可写"));
    return std::nullopt;
}

// A folder that may not be written: the file is written in place when it exists and may be.
WriteOutcome WriteWithoutFolder(const SaveTarget& t, int error, const std::string& data) {
    if (t.exists && error != EROFS)
        return WriteInPlace(t.path, t.st, data);
    return Failed(error == EROFS ? QCoreApplication::translate("FileReason", "文件系统只读")
                                 : QCoreApplication::translate("FileReason", "文件夹不可写"));
}

// Fills the temporary file and flushes it; false with errno set. A new file takes the mode the
// old one had.
bool Fill(int fd, const SaveTarget& t, const std::string& data) {
    if (!WriteFully(fd, data.data(), data.size()))
        return false;
    if (t.exists && ::fchmod(fd, t.st.st_mode & 07777) != 0)
        return false;
    return ::fsync(fd) == 0;
}

// The temporary file being written: its descriptor and its name.
struct Temporary {
    FileDescriptor fd;
    QByteArray name;
};

// Unnamed while it is written, so that a save killed on the way leaves nothing behind; it is
// locked before it gets a name. An outcome when the save ends here; otherwise `temp` is filled
// and named, or left without a descriptor when the file system gives no unnamed file or no
// way to name it (a named temporary file is then made instead).
std::optional<WriteOutcome> WriteUnnamed(const SaveTarget& t, const TemporaryName& name,
                                         const std::string& data, Temporary& temp) {
    temp.fd.reset(::open(t.dir.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (!temp.fd.valid()) {
        if (FolderNotWritable(errno))
            return WriteWithoutFolder(t, errno, data);
        return std::nullopt;
    }
    ::flock(temp.fd.get(), LOCK_EX);
    if (!Fill(temp.fd.get(), t, data))
        return Failed(FileErrorReason(errno));
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(temp.fd.get());
    for (int attempt = 0; attempt < 100 && temp.name.isEmpty(); ++attempt) {
        const QByteArray candidate = t.dir + '/' + name.prefix + RandomPart() + name.suffix;
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, candidate.constData(),
                     AT_SYMLINK_FOLLOW) == 0)
            temp.name = candidate;
        else if (errno != EEXIST)
            break;
    }
    if (temp.name.isEmpty())
        temp.fd.reset();
    return std::nullopt;
}

// A temporary file with a name of its own from the start, locked and filled. An outcome when
// the save ends here.
std::optional<WriteOutcome> WriteNamed(const SaveTarget& t, const TemporaryName& name,
                                       const std::string& data, Temporary& temp) {
    for (int attempt = 0; attempt < 100 && !temp.fd.valid(); ++attempt) {
        temp.name = t.dir + '/' + name.prefix + RandomPart() + name.suffix;
        temp.fd.reset(::open(temp.name.constData(),
                             O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                             t.exists ? 0600 : 0666));
        if (!temp.fd.valid() && errno != EEXIST)
            break;
    }
    if (!temp.fd.valid())
        return FolderNotWritable(errno) ? WriteWithoutFolder(t, errno, data)
                                        : Failed(FileErrorReason(errno));
    ::flock(temp.fd.get(), LOCK_EX);
    if (!Fill(temp.fd.get(), t, data)) {
        const int error = errno;
        ::unlink(temp.name.constData());
        return Failed(FileErrorReason(error));
    }
    return std::nullopt;
}

// The complete temporary file takes the target's place.
WriteOutcome Replace(const SaveTarget& t, const Temporary& temp, const std::string& data) {
    if (::rename(temp.name.constData(), t.path.constData()) != 0) {
        const int error = errno;
        ::unlink(temp.name.constData());
        return Failed(FileErrorReason(error));
    }
    SyncFolder(t.dir);
    struct stat st {};
    return Written(::fstat(temp.fd.get(), &st) == 0 ? StampOfWritten(st, data) : FileStamp{});
}

} // namespace

bool IsRegularOrAbsent(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

FileStamp StampFile(const QString& path, qint64 hashed) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    QCryptographicHash hash(STAMP_HASH);
    CBlockReadBuffer bytes(
        [fd = fd.get()](char* p, size_t n) { return int64_t{ReadSome(fd, p, n)}; },
        hashed < 0 ? INT64_MAX : hashed, &hash);
    if (!bytes.readToLimit())
        return {};
    return StampOf(st, bytes.bytesRead(), hash.result());
}

WriteOutcome WriteFileSafely(const QString& path, const std::string& data) {
    SaveTarget target;
    if (std::optional<WriteOutcome> done = FindTarget(path, data, target))
        return *done;
    if (std::optional<WriteOutcome> refused = CheckTarget(target))
        return *refused;
    const TemporaryName name = TemporaryNameFor(target.base, target.nameMax);
    RemoveStaleTemporaries(target.dir, name);
    Temporary temp;
    if (std::optional<WriteOutcome> done = WriteUnnamed(target, name, data, temp))
        return *done;
    if (!temp.fd.valid())
        if (std::optional<WriteOutcome> done = WriteNamed(target, name, data, temp))
            return *done;
    return Replace(target, temp, data);
}
