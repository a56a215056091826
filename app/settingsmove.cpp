#include "settingsmove.h"

#include "res/identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

bool MoveOldSettings(const QString& configHome) {
    const QString oldFolder = configHome + QStringLiteral("/" TRIQ_OLD_SETTINGS_ORGANISATION);
    const QString oldFile = oldFolder + QStringLiteral("/" TRIQ_OLD_SETTINGS_APPLICATION ".conf");
    const QString newFolder = configHome + QStringLiteral("/" TRIQ_SETTINGS_ORGANISATION);
    const QString newFile = newFolder + QStringLiteral("/" TRIQ_SETTINGS_APPLICATION ".conf");
    const QFileInfo old(oldFile);
    if (!old.isFile() || old.isSymLink() || QFileInfo::exists(newFile))
        return false;
    if (!QDir().mkpath(newFolder) || !QFile::rename(oldFile, newFile))
        return false;
    QDir().rmdir(oldFolder); // only when empty
    return true;
}

QString ConfigHome() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}
