// The recovery folder on Linux: held open by its descriptor, its files opened relative to it
// (openat) without following symbolic links, the locks looked at with flock.
#include "files/recoveryfile.h"

#include "files/filereason.h"
#include "posixfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <new>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A lock file holds a process id, a host name and an application name.
constexpr off_t MAX_LOCK_BYTES = 4096;

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

QDateTime Modified(const struct stat& st) {
    return QDateTime::fromMSecsSinceEpoch(qint64(st.st_mtim.tv_sec) * 1000 +
                                          st.st_mtim.tv_nsec / 1000000);
}

// The whole regular file open as fd, at most MAX_RECOVERY_FILE_BYTES. A file with holes is none
// the program wrote (it writes every byte): its size could make the reading take memory that
// the disk never held, so it is refused before it is read, and so is a file the memory cannot
// take.
std::optional<std::string> ReadRegular(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        uint64_t(st.st_size) > MAX_RECOVERY_FILE_BYTES)
        return std::nullopt;
    if (st.st_size > 0) {
        const off_t hole = ::lseek(fd, 0, SEEK_HOLE);
        if (hole >= 0 && hole < st.st_size)
            return std::nullopt;
        if (::lseek(fd, 0, SEEK_SET) != 0)
            return std::nullopt;
    }
    try {
        std::string bytes(static_cast<size_t>(st.st_size), '\0');
        bytes.resize(ReadFully(fd, bytes.data(), bytes.size()));
        return bytes;
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// Opens without following a symbolic link and without waiting for a writer (a FIFO), without
// becoming the controlling terminal of a device.
constexpr int READ_FLAGS = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

std::optional<RecoveryContents> ReadAt(int dirfd, const QByteArray& name) {
    const FileDescriptor fd(::openat(dirfd, name.constData(), READ_FLAGS));
    if (!fd.valid())
        return std::nullopt;
    const std::optional<std::string> bytes = ReadRegular(fd.get());
    if (!bytes)
        return std::nullopt;
    return DecodeRecoveryFile(*bytes);
}

} // namespace

struct CRecoveryFolder::Handle {
    FileDescriptor fd;
};

CRecoveryFolder::CRecoveryFolder(const QString& path, bool create)
    : m_path(path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath())) {
    if (m_path.isEmpty()) {
        m_why = QStringLiteral("there is no home folder (HOME is not set)");
        return;
    }
    const QByteArray native = Native(m_path);
    struct stat st {};
    if (lstat(native.constData(), &st) != 0) {
        if (errno != ENOENT || !create) {
            m_why = FileErrorReason(errno);
            return;
        }
        // The folders above are made as any other; this one is for its owner only.
        QDir().mkpath(QFileInfo(m_path).absolutePath());
        if (::mkdir(native.constData(), 0700) != 0 && errno != EEXIST) {
            m_why = FileErrorReason(errno);
            return;
        }
        if (lstat(native.constData(), &st) != 0) {
            m_why = FileErrorReason(errno);
            return;
        }
    }
    if (S_ISLNK(st.st_mode)) {
        m_why = QCoreApplication::translate("FileReason", "是符号链接");
        return;
    }
    if (!S_ISDIR(st.st_mode)) {
        m_why = QCoreApplication::translate("FileReason", "不是文件夹");
        return;
    }
    if (st.st_uid != geteuid()) {
        m_why = QCoreApplication::translate("FileReason", "属于另一个用户");
        return;
    }
    FileDescriptor fd(::open(native.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.valid()) {
        m_why = FileErrorReason(errno);
        return;
    }
    // The folder opened must be the one examined, and usable.
    struct stat opened {};
    errno = 0;
    if (fstat(fd.get(), &opened) != 0 || opened.st_dev != st.st_dev || opened.st_ino != st.st_ino ||
        faccessat(fd.get(), ".", R_OK | W_OK | X_OK, AT_EACCESS) != 0) {
        m_why = errno != 0 ? FileErrorReason(errno)
                           : QCoreApplication::translate("FileReason", "打开时被换掉了");
        return;
    }
    m_handle = std::make_unique<Handle>();
    m_handle->fd.reset(fd.release());
}

CRecoveryFolder::~CRecoveryFolder() = default;

namespace {

// The regular files of the folder whose names end in the suffix.
std::vector<CRecoveryFolder::Entry> List(int fd, const QString& suffix) {
    std::vector<CRecoveryFolder::Entry> entries;
    if (fd < 0)
        return entries;
    const int listed = ::dup(fd);
    if (listed < 0)
        return entries;
    DIR* dir = ::fdopendir(listed);
    if (!dir) {
        ::close(listed);
        return entries;
    }
    ::rewinddir(dir);
    const QByteArray nativeSuffix = Native(suffix);
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name(e->d_name);
        if (name.size() <= size_t(nativeSuffix.size()) ||
            !name.ends_with(std::string_view(nativeSuffix.constData(), nativeSuffix.size())))
            continue;
        struct stat st {};
        if (fstatat(fd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode))
            continue;
        entries.push_back({QFile::decodeName(e->d_name), Modified(st)});
    }
    ::closedir(dir);
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.modified != b.modified ? a.modified > b.modified : a.name < b.name;
    });
    return entries;
}

} // namespace

std::vector<CRecoveryFolder::Entry> CRecoveryFolder::recoveryFiles() const {
    return List(m_handle ? m_handle->fd.get() : -1, RECOVERY_SUFFIX);
}

std::vector<CRecoveryFolder::Entry> CRecoveryFolder::lockFiles() const {
    return List(m_handle ? m_handle->fd.get() : -1, RecoveryLockPath(RECOVERY_SUFFIX));
}

CRecoveryFolder::LockState CRecoveryFolder::lockState(const QString& name) const {
    if (!m_handle)
        return LockState::Unsafe;
    const FileDescriptor fd(
        ::openat(m_handle->fd.get(), Native(RecoveryLockPath(name)).constData(), READ_FLAGS));
    if (!fd.valid())
        return errno == ENOENT ? LockState::Free : LockState::Unsafe;
    struct stat st {};
    if (fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > MAX_LOCK_BYTES)
        return LockState::Unsafe;
    // QLockFile holds the file locked while its process runs; the lock goes with the process.
    LockState state = LockState::Free;
    if (::flock(fd.get(), LOCK_SH | LOCK_NB) != 0) {
        state = errno == EWOULDBLOCK ? LockState::Held : LockState::Unsafe;
    } else {
        // The process id, the application and the host, one a line. Locks of other hosts are
        // not locked here.
        char text[MAX_LOCK_BYTES];
        const ssize_t n = ReadSome(fd.get(), text, sizeof text);
        const QList<QByteArray> lines = QByteArray(text, n > 0 ? qsizetype(n) : 0).split('\n');
        const QString host = lines.size() > 2 ? QString::fromUtf8(lines[2]) : QString();
        if (!host.isEmpty() && host != QSysInfo::machineHostName())
            state = LockState::Held;
    }
    return state;
}

std::optional<RecoveryContents> CRecoveryFolder::read(const QString& name) const {
    if (!m_handle)
        return std::nullopt;
    return ReadAt(m_handle->fd.get(), Native(name));
}

bool CRecoveryFolder::remove(const QString& name) const {
    return m_handle &&
           (::unlinkat(m_handle->fd.get(), Native(name).constData(), 0) == 0 || errno == ENOENT);
}

WriteOutcome AppendRecoveryFile(const QString& file, const std::string& bytes) {
    WriteOutcome out;
    const FileDescriptor fd(::open(Native(file).constData(),
                                   O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat st {};
    if (!fd.valid() && errno == ENOENT)
        out.reason =
            QCoreApplication::translate("FileReason", "文件不存在"); // appended to, never made here
    else if (!fd.valid() || fstat(fd.get(), &st) != 0)
        out.reason = FileErrorReason(errno);
    else if (!S_ISREG(st.st_mode))
        out.reason = QCoreApplication::translate("FileReason", "目标不是普通文件");
    else if (!WriteFully(fd.get(), bytes.data(), bytes.size()) || ::fdatasync(fd.get()) != 0)
        out.reason = FileErrorReason(errno);
    else
        out.ok = true;
    return out;
}

void TouchRecoveryLock(const QString& file) {
    utimensat(AT_FDCWD, Native(RecoveryLockPath(file)).constData(), nullptr, AT_SYMLINK_NOFOLLOW);
}

std::optional<RecoveryContents> ReadRecoveryFile(const QString& file) {
    return ReadAt(AT_FDCWD, Native(file));
}
