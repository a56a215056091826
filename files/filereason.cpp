/*
 * Turns an errno value into a short translated reason for a failed file operation, using a table
 * first and the system's own text for the rest.
 */
#include "filereason.h"

#include <QCoreApplication>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace {

struct Reason {
    int error;
    const char* text;
};

// QT_TRANSLATE_NOOP only marks a text for translation; the lookup happens in FileErrorReason,
// whose "FileReason" context must match. EDQUOT is guarded because not every platform defines it.
constexpr Reason REASONS[] = {
    {ENOSPC, QT_TRANSLATE_NOOP("FileReason", "磁盘已满")},
#ifdef EDQUOT
    {EDQUOT, QT_TRANSLATE_NOOP("FileReason", "磁盘配额已用完")},
#endif
    {EFBIG, QT_TRANSLATE_NOOP("FileReason", "文件超出了允许的大小")},
    {ENAMETOOLONG, QT_TRANSLATE_NOOP("FileReason", "文件名过长")},
    {EACCES, QT_TRANSLATE_NOOP("FileReason", "没有写入权限")},
    {EPERM, QT_TRANSLATE_NOOP("FileReason", "没有写入权限")},
    {EROFS, QT_TRANSLATE_NOOP("FileReason", "文件系统只读")},
    {ENOENT, QT_TRANSLATE_NOOP("FileReason", "文件夹不存在")},
    {ENOTDIR, QT_TRANSLATE_NOOP("FileReason", "文件夹不存在")},
    {EISDIR, QT_TRANSLATE_NOOP("FileReason", "目标是文件夹")},
    {ELOOP, QT_TRANSLATE_NOOP("FileReason", "符号链接过多")},
    {EIO, QT_TRANSLATE_NOOP("FileReason", "读写错误")},
};

} // namespace

QString FileErrorReason(int error) {
    const auto* found = std::find_if(std::begin(REASONS), std::end(REASONS),
                                     [error](const Reason& r) { return r.error == error; });
    if (found != std::end(REASONS))
        return QCoreApplication::translate("FileReason", found->text);
    // strerror() returns text in the local 8-bit encoding, hence the conversion before it is
    // joined to the prefix.
    return QCoreApplication::translate("FileReason", "系统错误：") +
           QString::fromLocal8Bit(std::strerror(error));
}
