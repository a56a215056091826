#include "filereason.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>

namespace {

struct Reason {
    int error;
    const char* text;
};

constexpr Reason REASONS[] = {
    {ENOSPC, "磁盘已满"},
#ifdef EDQUOT
    {EDQUOT, "磁盘配额已用完"},
#endif
    {EFBIG, "文件超出了允许的大小"},
    {ENAMETOOLONG, "文件名过长"},
    {EACCES, "没有写入权限"},
    {EPERM, "没有写入权限"},
    {EROFS, "文件系统只读"},
    {ENOENT, "文件夹不存在"},
    {ENOTDIR, "文件夹不存在"},
    {EISDIR, "目标是文件夹"},
    {ELOOP, "符号链接过多"},
    {EIO, "读写错误"},
};

} // namespace

QString FileErrorReason(int error) {
    const auto* found = std::find_if(std::begin(REASONS), std::end(REASONS),
                                     [error](const Reason& r) { return r.error == error; });
    if (found != std::end(REASONS))
        return QString::fromUtf8(found->text);
    return QStringLiteral("系统错误：") + QString::fromLocal8Bit(std::strerror(error));
}
