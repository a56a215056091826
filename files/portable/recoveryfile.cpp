// The recovery folder through Qt, for every system Qt runs on: looked at with QFileInfo, listed
// with QDir, its locks looked at with QLockFile. Unlike the Linux path, the folder is found by
// its name at every call rather than held open, a lock that is free is found so by taking it for
// a moment (which removes a lock left behind), and appends are flushed to the system but not
// synced to the disk.
#include "files/recoveryfile.h"

#include "files/filereason.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSysInfo>

#include <algorithm>
#include <cerrno>
#include <new>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// A lock file holds a process id, a host name and an application name.
constexpr qint64 MAX_LOCK_BYTES = 4096;

// A regular file, not a symbolic link.
bool IsPlainFile(const QFileInfo& info) { return !info.isSymLink() && info.isFile(); }

std::optional<RecoveryContents> ReadPlain(const QString& path) {
    const QFileInfo info(path);
    if (!IsPlainFile(info) || info.size() < 0 || uint64_t(info.size()) > MAX_RECOVERY_FILE_BYTES)
        return std::nullopt;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    try {
        const QByteArray bytes = file.read(info.size());
        return DecodeRecoveryFile(bytes.toStdString());
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

} // namespace

struct CRecoveryFolder::Handle {};

CRecoveryFolder::CRecoveryFolder(const QString& path, bool create)
    : m_path(path.isEmpty() ? QString() : QDir::cleanPath(QDir(path).absolutePath())) {
    if (m_path.isEmpty()) {
        m_why = QStringLiteral("there is no home folder (HOME is not set)");
        return;
    }
    QFileInfo info(m_path);
    if (!info.exists() && !info.isSymLink()) {
        if (!create) {
            m_why = FileErrorReason(ENOENT);
            return;
        }
        // The folders above are made as any other; this one is for its owner only.
        QDir().mkpath(info.absolutePath());
        if (!QDir().mkdir(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner) &&
            !QFileInfo(m_path).isDir()) {
            m_why = FileErrorReason(errno);
            return;
        }
        info = QFileInfo(m_path);
    }
    if (info.isSymLink()) {
        m_why = QCoreApplication::translate("FileReason", "是符号链接");
        return;
    }
    if (!info.isDir()) {
        m_why = QCoreApplication::translate("FileReason", "不是文件夹");
        return;
    }
#ifdef Q_OS_UNIX
    if (info.ownerId() != ::geteuid()) {
        m_why = QCoreApplication::translate("FileReason", "属于另一个用户");
        return;
    }
#endif
    if (!info.isReadable() || !info.isWritable() || !info.isExecutable()) {
        m_why = FileErrorReason(EACCES);
        return;
    }
    m_handle = std::make_unique<Handle>();
}

CRecoveryFolder::~CRecoveryFolder() = default;

namespace {

// The regular files of the folder whose names end in the suffix, newest first.
std::vector<CRecoveryFolder::Entry> List(const QString& path, const QString& suffix) {
    std::vector<CRecoveryFolder::Entry> entries;
    const QFileInfoList found =
        QDir(path).entryInfoList(QStringList{QLatin1Char('*') + suffix},
                                 QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& info : found) {
        if (info.fileName().size() > suffix.size() && IsPlainFile(info))
            entries.push_back({info.fileName(), info.lastModified()});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) {
        return a.modified != b.modified ? a.modified > b.modified : a.name < b.name;
    });
    return entries;
}

} // namespace

std::vector<CRecoveryFolder::Entry> CRecoveryFolder::recoveryFiles() const {
    if (!m_handle)
        return {};
    return List(m_path, RECOVERY_SUFFIX);
}

std::vector<CRecoveryFolder::Entry> CRecoveryFolder::lockFiles() const {
    if (!m_handle)
        return {};
    return List(m_path, RecoveryLockPath(RECOVERY_SUFFIX));
}

CRecoveryFolder::LockState CRecoveryFolder::lockState(const QString& name) const {
    if (!m_handle)
        return LockState::Unsafe;
    const QString path = filePath(RecoveryLockPath(name));
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return LockState::Free;
    if (!IsPlainFile(info) || info.size() > MAX_LOCK_BYTES)
        return LockState::Unsafe;
    QLockFile lock(path);
    qint64 pid = 0;
    QString host;
    QString app;
    // Locks of other hosts are never taken here.
    if (lock.getLockInfo(&pid, &host, &app) && !host.isEmpty() &&
        host != QSysInfo::machineHostName())
        return LockState::Held;
    // Only a lock whose process is gone can be taken; it is let go at once.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return LockState::Free;
    return lock.error() == QLockFile::LockFailedError ? LockState::Held : LockState::Unsafe;
}

std::optional<RecoveryContents> CRecoveryFolder::read(const QString& name) const {
    if (!m_handle)
        return std::nullopt;
    return ReadPlain(filePath(name));
}

bool CRecoveryFolder::remove(const QString& name) const {
    if (!m_handle)
        return false;
    const QString path = filePath(name);
    return QFile::remove(path) || (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink());
}

WriteOutcome AppendRecoveryFile(const QString& file, const std::string& bytes) {
    WriteOutcome out;
    const QFileInfo info(file);
    if (!info.exists() && !info.isSymLink()) {
        out.reason =
            QCoreApplication::translate("FileReason", "文件不存在"); // appended to, never made here
        return out;
    }
    if (!IsPlainFile(info)) {
        out.reason = QCoreApplication::translate("FileReason", "目标不是普通文件");
        return out;
    }
    QFile append(file);
    const auto size = static_cast<qint64>(bytes.size());
    errno = 0;
    if (!append.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered) ||
        append.write(bytes.data(), size) != size || !append.flush()) {
        out.reason = errno != 0 ? FileErrorReason(errno) : append.errorString();
        return out;
    }
    out.ok = true;
    return out;
}

std::optional<RecoveryContents> ReadRecoveryFile(const QString& file) { return ReadPlain(file); }

void TouchRecoveryLock(const QString& file) {
    QFile lock(RecoveryLockPath(file));
    if (lock.open(QIODevice::Append))
        lock.setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
}
