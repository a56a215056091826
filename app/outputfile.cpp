/*
 * Asks the file system what stands at the output path before a command writes there. Identity is
 * tested before type, so a record named as its own output gets the message about the same file.
 */
#include "outputfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <sys/stat.h>

bool CheckOutputFile(const QString& option, const QString& output, const QString& input,
                     QTextStream& err) {
    struct stat out {};
    if (::stat(QFile::encodeName(output).constData(), &out) != 0)
        return true; // a new file (or one that cannot be made, which the writing tells)
    struct stat in {};
    // Device and inode together identify a file, so a.tqp and ./a.tqp match, as do two hard links.
    if (!input.isEmpty() && ::stat(QFile::encodeName(input).constData(), &in) == 0 &&
        in.st_dev == out.st_dev && in.st_ino == out.st_ino) {
        err << QCoreApplication::translate("OutputFile", "triq: %1 的两个文件是同一个文件：%2")
                   .arg(option, QDir::toNativeSeparators(input))
            << '\n';
        return false;
    }
    if (!S_ISREG(out.st_mode)) {
        err << QCoreApplication::translate("OutputFile", "triq: %1 的输出不是普通文件：%2")
                   .arg(option, QDir::toNativeSeparators(output))
            << '\n';
        return false;
    }
    return true;
}
