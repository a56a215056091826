// The safe writer through Qt, for every system Qt runs on: QSaveFile writes a temporary file
// beside the target and puts it in the target's place once complete; where the folder may not
// be written, the file itself is written (without the Linux path's room taken first and old
// bytes put back).
#include "files/recordwrite.h"

#include "files/filereason.h"
#include "files/recordstream.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <vector>

namespace {

WriteOutcome Failed(QString reason) {
    WriteOutcome out;
    out.reason = std::move(reason);
    return out;
}

// Why the Qt file call failed: the system's errno where it left one, Qt's words otherwise.
QString ReasonOf(const QFileDevice& file, int error) {
    return error != 0 ? FileErrorReason(error) : file.errorString();
}

} // namespace

bool IsRegularOrAbsent(const QString& path) {
    const QFileInfo info(path);
    return info.exists() ? info.isFile() : !info.isSymLink();
}

FileStamp StampFile(const QString& path, qint64 hashed) {
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(STAMP_HASH);
    CBlockReadBuffer bytes(
        [&file](char* p, size_t n) { return int64_t{file.read(p, static_cast<qint64>(n))}; },
        hashed < 0 ? INT64_MAX : hashed, &hash);
    if (!bytes.readToLimit())
        return {};
    // The portable path knows no file identity: device and inode stay 0.
    return FileStamp{true, file.size(), 0, 0, bytes.bytesRead(), hash.result()};
}

WriteOutcome WriteFileSafely(const QString& path, const std::string& data) {
    if (path.isEmpty())
        return Failed(QCoreApplication::translate("FileReason", "没有文件名"));
    const QFileInfo info(path);
    QString target = path;
    if (info.exists()) {
        if (info.isDir())
            return Failed(QCoreApplication::translate("FileReason", "目标是文件夹"));
        if (!info.isFile())
            return Failed(QCoreApplication::translate("FileReason", "目标不是普通文件"));
        // The file itself is replaced, not the symlinks leading to it.
        target = info.canonicalFilePath();
        if (!info.isWritable())
            return Failed(QCoreApplication::translate("FileReason", "文件不可写"));
    } else if (info.isSymLink()) {
        target = info.symLinkTarget();
    }
    const QFileInfo targetInfo(target);
    if (targetInfo.fileName().isEmpty())
        return Failed(QCoreApplication::translate("FileReason", "没有文件名"));
    if (!QFileInfo(targetInfo.absolutePath()).isDir())
        return Failed(QCoreApplication::translate("FileReason", "文件夹不存在"));

    QSaveFile file(target);
    file.setDirectWriteFallback(true);
    const auto size = static_cast<qint64>(data.size());
    errno = 0;
    // Unbuffered, so that a short write shows in write()'s count.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return Failed(ReasonOf(file, errno));
    errno = 0;
    if (file.write(data.data(), size) != size) {
        const int error = errno;
        file.cancelWriting();
        return Failed(ReasonOf(file, error));
    }
    errno = 0;
    if (!file.commit())
        return Failed(ReasonOf(file, errno));
    WriteOutcome out;
    out.ok = true;
    out.stamp = FileStamp{true, size, 0, 0, size, StampHashOf(data)};
    return out;
}
