/*
 * Settles where recovery files and their locks lie, and hands writing and decoding on to other
 * functions.
 */
#include "recoveryfile.h"

#include <QDir>
#include <QStandardPaths>

#include <new>

const QString RECOVERY_SUFFIX = QStringLiteral(".recovery");

QString RecoveryDirectory() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME counts as not set, since it would depend on the working directory.
    if (state.isEmpty() || !QDir::isAbsolutePath(state)) {
        // Qt takes the root folder for a home that is not set.
        if (qEnvironmentVariable("HOME").isEmpty())
            return QString();
        state = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
                QStringLiteral("/.local/state");
    }
    return state + QStringLiteral("/triq");
}

// Takes bare names and full paths alike; RemoveStaleLocks passes the suffix alone, to get
// ".recovery.lock".
QString RecoveryLockPath(const QString& file) { return file + QStringLiteral(".lock"); }

QString CRecoveryFolder::filePath(const QString& name) const {
    return m_path + QLatin1Char('/') + name;
}

std::optional<RecoveryContents> DecodeRecoveryFile(const std::string& bytes) {
    // Only running out of memory is turned into an empty result; other exceptions reach the
    // caller.
    try {
        return DecodeRecovery(bytes);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

WriteOutcome WriteRecoveryFile(const QString& file, const std::string& encoded) {
    return WriteFileSafely(file, encoded);
}
