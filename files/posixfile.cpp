/*
 * Tells whether a path may take a file, and turns errno values into short Chinese reasons for the
 * user, with the system's own text for values not listed.
 */
#include "posixfile.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

bool IsRegularOrAbsent(const QString& path) {
    struct stat st {};
    // ENOENT also comes for a missing folder on the way or a link whose target is gone, so true
    // does not promise that a write will succeed.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return errno == ENOENT;
    return S_ISREG(st.st_mode);
}

QString FileErrorReason(int error) {
    switch (error) {
    case ENOSPC:
        return QStringLiteral("磁盘已满");
    case EDQUOT:
        return QStringLiteral("磁盘配额已用完");
    case EFBIG:
        return QStringLiteral("文件超出了允许的大小");
    case ENAMETOOLONG:
        return QStringLiteral("文件名过长");
    case EACCES:
    case EPERM:
        return QStringLiteral("没有写入权限");
    case EROFS:
        return QStringLiteral("文件系统只读");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("文件夹不存在");
    case EISDIR:
        return QStringLiteral("目标是文件夹");
    case ELOOP:
        return QStringLiteral("符号链接过多");
    case EIO:
        return QStringLiteral("读写错误");
    default:
        return QStringLiteral("系统错误：") + QString::fromLocal8Bit(std::strerror(error));
    }
}
