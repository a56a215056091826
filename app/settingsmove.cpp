#include "settingsmove.h"

#include "res/identity.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

namespace {

struct stat Status(const QString& path, bool& exists) {
    struct stat st {};
    exists = lstat(QFile::encodeName(path).constData(), &st) == 0;
    return st;
}

bool Exists(const QString& path) {
    bool exists = false;
    Status(path, exists);
    return exists;
}

// The path itself (not what a link in its place names) is of the type.
bool IsA(const QString& path, mode_t type) {
    bool exists = false;
    const struct stat st = Status(path, exists);
    return exists && (st.st_mode & S_IFMT) == type;
}

} // namespace

bool MoveOldSettings(const QString& configHome) {
    const QString oldFolder = configHome + QStringLiteral("/" TRIQ_OLD_SETTINGS_ORGANISATION);
    const QString oldFile = oldFolder + QStringLiteral("/" TRIQ_OLD_SETTINGS_APPLICATION ".conf");
    const QString newFolder = configHome + QStringLiteral("/" TRIQ_SETTINGS_ORGANISATION);
    const QString newFile = newFolder + QStringLiteral("/" TRIQ_SETTINGS_APPLICATION ".conf");
    // Nothing is followed: the old folder and file must be real, and nothing may stand in
    // the new file's place, not even a dangling link.
    if (configHome.isEmpty() || !IsA(oldFolder, S_IFDIR) || !IsA(oldFile, S_IFREG) ||
        Exists(newFile))
        return false;
    if (Exists(newFolder) && !IsA(newFolder, S_IFDIR))
        return false;
    if (!QDir().mkpath(newFolder) || !QFile::rename(oldFile, newFile))
        return false;
    QDir().rmdir(oldFolder); // only when empty
    return true;
}
