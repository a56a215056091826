#include "settingsfile.h"

#include "res/identity.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <sys/stat.h>

namespace {

// Said once a run, whatever reads or writes the settings.
void WarnOnce(const QString& path, const char* why) {
    static std::atomic<bool> warned = false;
    if (!warned.exchange(true))
        qWarning("triq: the settings file %s is not used: %s", qPrintable(path), why);
}

} // namespace

QString ConfigHome() {
    // QStandardPaths takes the root folder for a home that is not set.
    if (!QDir::isAbsolutePath(qEnvironmentVariable("XDG_CONFIG_HOME")) &&
        qEnvironmentVariable("HOME").isEmpty())
        return QString();
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString SettingsFilePath() {
    const QString home = ConfigHome();
    if (home.isEmpty())
        return QString();
    return home +
           QStringLiteral("/" TRIQ_SETTINGS_ORGANISATION "/" TRIQ_SETTINGS_APPLICATION ".conf");
}

std::unique_ptr<QSettings> OpenSettings() {
    const QString path = SettingsFilePath();
    if (path.isEmpty()) {
        WarnOnce(QStringLiteral("~/.config/" TRIQ_SETTINGS_ORGANISATION
                                "/" TRIQ_SETTINGS_APPLICATION ".conf"),
                 "HOME is not set");
        return nullptr;
    }
    // QSettings reads the file with a blocking open and replaces it by renaming a new one over
    // it: only a regular file, or none yet, is safe for that.
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) {
            WarnOnce(path, S_ISLNK(st.st_mode) ? "it is a symbolic link; it is left as it is"
                                               : "it is not a regular file; it is left as it is");
            return nullptr;
        }
    } else if (errno != ENOENT) {
        WarnOnce(path, std::strerror(errno));
        return nullptr;
    }
    return std::make_unique<QSettings>(path, QSettings::IniFormat);
}
