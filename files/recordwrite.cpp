/*
 * Saves a record so that a failed save leaves the old file standing where the system allows it,
 * and stamps files for later comparison. WriteRecordFile resolves the target, clears leftovers of
 * earlier saves, fills and flushes a temporary file in the same folder and renames it over the
 * target. Where the folder refuses new files, an existing file is rewritten in place with its old
 * bytes held for undo; character devices are written directly. The steps report failure through
 * errno, so it has to be read or saved before another system call. A lock on the temporary file
 * tells a running save from an abandoned one.
 */
#include "recordwrite.h"

#include "posixfile.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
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

QByteArray HashOf(const std::string& data) {
    return QCryptographicHash::hash(
        QByteArrayView(data.data(), static_cast<qsizetype>(data.size())), STAMP_HASH);
}

// The hash covers the first `hashed` bytes, which can be fewer than the size taken from st.
FileStamp StampOf(const struct stat& st, qint64 hashed, QByteArray hash) {
    return FileStamp{true, qint64{st.st_size}, st.st_dev, st.st_ino, hashed, std::move(hash)};
}

// Writes all `n` bytes through `write(p, n, written so far)`, which writes some of them as
// write(2) does; false with errno set when a write fails.
template <typename Write> bool WriteEverything(const char* p, size_t n, Write write) {
    // If 4 of 10 bytes are taken, the next call gets p + 4, 6 bytes left and written = 4. An
    // interrupted call is repeated with nothing moved on.
    off_t written = 0;
    while (n > 0) {
        const ssize_t done = write(p, n, written);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0) {
            // A write of 0 bytes sets no errno and would repeat forever; EIO gives the caller a
            // reason to report.
            if (done == 0)
                errno = EIO;
            return false;
        }
        p += done;
        n -= static_cast<size_t>(done);
        written += done;
    }
    return true;
}

// Writes everything at `offset`; false with errno set when a write fails.
bool WriteAt(int fd, const char* p, size_t n, off_t offset) {
    // pwrite does not move the file's position, so the progress has to be added to the offset on
    // each call.
    return WriteEverything(p, n, [fd, offset](const char* q, size_t m, off_t written) {
        return ::pwrite(fd, q, m, offset + written);
    });
}

// Writes everything at the file's position; false with errno set when a write fails.
bool WriteAll(int fd, const char* p, size_t n) {
    return WriteEverything(p, n,
                           [fd](const char* q, size_t m, off_t) { return ::write(fd, q, m); });
}

// The whole of a regular file, up to `limit` bytes; nothing when it cannot be read or is larger.
std::optional<std::string> ReadUpTo(const QByteArray& name, qint64 limit) {
    // O_NONBLOCK keeps the open from waiting on a FIFO; the type check on the open descriptor then
    // refuses it.
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR)
            continue;
        // An end before st_size bytes counts as a failure too, so a partial copy is never handed
        // back as the old contents.
        if (n <= 0)
            return std::nullopt;
        got += static_cast<size_t>(n);
    }
    return bytes;
}

WriteOutcome Failed(QString reason) {
    WriteOutcome out;
    out.reason = std::move(reason);
    return out;
}

// A rename would put a regular file in the device's place, so the bytes go straight to it. The
// outcome carries no filled stamp.
WriteOutcome WriteDevice(const QByteArray& target, const std::string& data) {
    const FileDescriptor fd(::open(target.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC));
    if (!fd.valid() || !WriteAll(fd.get(), data.data(), data.size()))
        return Failed(FileErrorReason(errno));
    WriteOutcome out;
    out.ok = true;
    return out;
}

// The file itself, rewritten: room for the new bytes first, then the bytes, the length, and a
// flush; the old bytes go back when a write fails.
WriteOutcome WriteInPlace(const QByteArray& target, const struct stat& before,
                          const std::string& data) {
    auto failed = [](int error) {
        return Failed(QStringLiteral("文件夹不可写，直接改写文件时出错：") +
                      FileErrorReason(error));
    };
    const FileDescriptor fd(
        ::open(target.constData(), O_WRONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK));
    struct stat st {};
    if (!fd.valid())
        return failed(errno);
    // Device and inode must match what the caller's stat saw; otherwise another file has taken the
    // name, and nothing has been written yet.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_ino != before.st_ino ||
        st.st_dev != before.st_dev)
        return Failed(QStringLiteral("文件在保存时被替换了"));
    // The copy has to be taken before the first write. It is empty when the file cannot be read or
    // is over the limit, and then nothing is put back on failure.
    const std::optional<std::string> old = ReadUpTo(target, IN_PLACE_UNDO_LIMIT);
    const auto size = static_cast<off_t>(data.size());
    // Growing from 1000 to 1500 bytes reserves the room first, so a full disk shows before any old
    // byte is overwritten. A file system without fallocate goes on without this check.
    if (size > st.st_size && ::fallocate(fd.get(), 0, 0, size) != 0 && errno != EOPNOTSUPP)
        return failed(errno);
    // When 1000 bytes replace 1500, the truncation removes the 500 old ones left at the end.
    if (!WriteAt(fd.get(), data.data(), data.size(), 0) || ::ftruncate(fd.get(), size) != 0 ||
        ::fsync(fd.get()) != 0) {
        // Putting the old bytes back makes system calls that can change errno, so the first error
        // is kept for the message.
        const int error = errno;
        if (old && WriteAt(fd.get(), old->data(), old->size(), 0)) [[maybe_unused]]
            const int ignored = ::ftruncate(fd.get(), static_cast<off_t>(old->size()));
        return failed(error);
    }
    WriteOutcome out;
    out.ok = ::fstat(fd.get(), &st) == 0;
    out.stamp = StampOf(st, static_cast<qint64>(data.size()), HashOf(data));
    return out;
}

QByteArray RandomPart() {
    // bounded() excludes its upper end and the terminating zero is taken off, so the index runs
    // from 0 to 61.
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
    // fdopendir takes over the descriptor it is given and closedir closes it; the duplicate leaves
    // dirFd open for openat and unlinkat below.
    const int listFd = ::dup(dirFd.get());
    if (listFd < 0)
        return;
    const std::unique_ptr<DIR, int (*)(DIR*)> list(::fdopendir(listFd), ::closedir);
    if (!list) {
        ::close(listFd);
        return;
    }
    // For "a.rec" this is 7 for ".a.rec~", 6 random letters and 10 for ".triq-save": 23 bytes. The
    // exact length keeps out longer names that merely share both ends.
    const qsizetype length = name.prefix.size() + 6 + name.suffix.size();
    // Names are collected first so that the folder is not changed while it is being listed.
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

// Only these errors lead away from the temporary file; others, such as a full disk, are reported
// as they are.
bool FolderNotWritable(int error) { return error == EACCES || error == EPERM || error == EROFS; }

// Fills the temporary file and flushes it; false with errno set.
bool Fill(int fd, const std::string& data, bool keepMode, mode_t mode) {
    if (!WriteAll(fd, data.data(), data.size()))
        return false;
    // The mode is set after the data because writing can clear the set-user-ID and set-group-ID
    // bits, and fchmod is not narrowed by the umask as a creation mode is.
    if (keepMode && ::fchmod(fd, mode) != 0)
        return false;
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // an incomplete file.
    return ::fsync(fd) == 0;
}

// A rename changes the folder, so the folder is flushed as well. A failure here is not reported,
// as the new file is already in place.
void SyncFolder(const QByteArray& dir) {
    const FileDescriptor fd(::open(dir.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.valid())
        ::fsync(fd.get());
}

} // namespace

TemporaryName TemporaryNameFor(const QByteArray& name, long nameMax) {
    TemporaryName t{QByteArray("."), QByteArray(".triq-save")};
    // "." + name + "~" + six letters + suffix, the name cut (between characters) to fit.
    const qsizetype room = std::max<qsizetype>(0, nameMax - 1 - 1 - 6 - t.suffix.size());
    // With a nameMax of 255 the room is 237 bytes, so a 240-byte name is cut and the whole comes
    // to 255 again.
    qsizetype keep = std::min(room, name.size());
    // A byte of the form 10xxxxxx continues a UTF-8 character. If a three-byte character starts at
    // 235, a cut at 237 moves back to 235 and drops it whole.
    while (keep > 0 && keep < name.size() && (static_cast<uchar>(name[keep]) & 0xC0) == 0x80)
        --keep;
    t.prefix += name.left(keep) + '~';
    return t;
}

FileStamp StampFile(const QString& path, qint64 hashed) {
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    // The path may have changed since the stat, so the type is checked again on the open file, and
    // the stamp describes that one.
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        return {};
    QCryptographicHash hash(STAMP_HASH);
    std::vector<char> block(1 << 20);
    qint64 done = 0;
    // A negative count means the whole file. For 3000000 bytes, full reads take 1048576 twice and
    // then 902848.
    const qint64 wanted = hashed < 0 ? INT64_MAX : hashed;
    while (done < wanted) {
        const auto want =
            static_cast<size_t>(std::min<qint64>(wanted - done, qint64(block.size())));
        const ssize_t n = ::read(fd.get(), block.data(), want);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {};
        // A file shorter than asked is no error: the stamp records the count really hashed.
        if (n == 0)
            break;
        hash.addData(QByteArrayView(block.data(), n));
        done += n;
    }
    return StampOf(st, done, hash.result());
}

WriteOutcome WriteRecordFile(const QString& path, const std::string& data) {
    QByteArray target = QFile::encodeName(path);
    if (target.isEmpty())
        return Failed(QStringLiteral("没有文件名"));
    struct stat st {};
    // stat follows links, so a link to a missing file counts as absent and is dealt with further
    // down.
    const bool exists = ::stat(target.constData(), &st) == 0;
    if (!exists && errno != ENOENT)
        return Failed(FileErrorReason(errno));
    if (exists) {
        if (S_ISCHR(st.st_mode))
            return WriteDevice(target, data);
        if (S_ISDIR(st.st_mode))
            return Failed(QStringLiteral("目标是文件夹"));
        if (!S_ISREG(st.st_mode))
            return Failed(QStringLiteral("目标不是普通文件"));
        // The file itself is replaced, not the symlinks leading to it.
        if (char* real = ::realpath(target.constData(), nullptr)) {
            target = real;
            std::free(real);
        }
    } else if (QFileInfo(path).isSymLink()) {
        // The file is made where the dangling link points; renaming onto the link would replace
        // the link itself.
        target = QFile::encodeName(QFileInfo(path).symLinkTarget());
    }

    // "game" gives the folder ".", "/game" gives "/" and "a/game" gives "a"; the base is "game"
    // each time.
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray dir = slash < 0 ? QByteArray(".") : slash == 0 ? "/" : target.left(slash);
    const QByteArray base = target.mid(slash + 1);
    struct stat dirStat {};
    if (::stat(dir.constData(), &dirStat) != 0 || !S_ISDIR(dirStat.st_mode))
        return Failed(QStringLiteral("文件夹不存在"));
    long nameMax = ::pathconf(dir.constData(), _PC_NAME_MAX);
    if (nameMax <= 0)
        nameMax = NAME_MAX;
    if (base.isEmpty())
        return Failed(QStringLiteral("没有文件名"));
    if (base.size() > nameMax)
        return Failed(QStringLiteral("文件名过长"));
    // Renaming needs write permission on the folder, not on the file, so without this check a
    // write-protected file would be replaced.
    if (exists && ::access(target.constData(), W_OK) != 0)
        return Failed(errno == EROFS ? QStringLiteral("文件系统只读")
                                     : QStringLiteral("文件不可写"));

    const TemporaryName name = TemporaryNameFor(base, nameMax);
    RemoveStaleTemporaries(dir, name);
    // For an absent target this value goes unused, since Fill applies it only when `exists` is
    // set.
    const mode_t mode = st.st_mode & 07777;
    // Rewriting in place needs an existing file and cannot help on a read-only file system;
    // otherwise the save ends with the reason.
    auto notWritable = [&](int error) {
        if (exists && error != EROFS)
            return WriteInPlace(target, st, data);
        return Failed(error == EROFS ? QStringLiteral("文件系统只读")
                                     : QStringLiteral("文件夹不可写"));
    };

    // Unnamed while it is written, so that a save killed on the way leaves nothing behind; it is
    // locked before it gets a name.
    FileDescriptor fd(::open(dir.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    QByteArray temporary;
    if (fd.valid()) {
        ::flock(fd.get(), LOCK_EX);
        // No unlink is needed: an unnamed file vanishes when its descriptor closes.
        if (!Fill(fd.get(), data, exists, mode))
            return Failed(FileErrorReason(errno));
        // rename needs a name to start from; linking through this /proc entry gives the finished
        // file one.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd.get());
        // linkat does not overwrite, so a taken name only means another try with new letters;
        // another error ends the attempts.
        for (int attempt = 0; attempt < 100 && temporary.isEmpty(); ++attempt) {
            const QByteArray candidate = dir + '/' + name.prefix + RandomPart() + name.suffix;
            if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, candidate.constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                temporary = candidate;
            else if (errno != EEXIST)
                break;
        }
        if (temporary.isEmpty())
            fd.reset(); // no way to name it: a named temporary file instead
    } else if (FolderNotWritable(errno)) {
        return notWritable(errno);
    }
    // Reached when the folder took no unnamed file or it could not be named. O_EXCL makes sure
    // that an existing file is never opened here.
    if (!fd.valid()) {
        for (int attempt = 0; attempt < 100 && !fd.valid(); ++attempt) {
            temporary = dir + '/' + name.prefix + RandomPart() + name.suffix;
            fd.reset(::open(temporary.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            exists ? 0600 : 0666));
            if (!fd.valid() && errno != EEXIST)
                break;
        }
        if (!fd.valid())
            return FolderNotWritable(errno) ? notWritable(errno) : Failed(FileErrorReason(errno));
        ::flock(fd.get(), LOCK_EX);
        if (!Fill(fd.get(), data, exists, mode)) {
            const int error = errno;
            ::unlink(temporary.constData());
            return Failed(FileErrorReason(error));
        }
    }
    // The temporary file lies in the target's folder, so the rename replaces the target in one
    // step: a reader opening the name finds the old file or the complete new one.
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return Failed(FileErrorReason(error));
    }
    SyncFolder(dir);
    WriteOutcome out;
    out.ok = true;
    // The descriptor still refers to the renamed file, so st now takes the new inode in place of
    // the old. If this fails the save still counts, with the stamp left unfilled.
    if (::fstat(fd.get(), &st) == 0)
        out.stamp = StampOf(st, static_cast<qint64>(data.size()), HashOf(data));
    return out;
}
