// Recovery files: a copy of an unsaved record, kept so that a crash or a power cut costs no
// recorded move. Each running copy of the program writes its own file in the recovery folder,
// guarded by a lock file beside it that the copy holds while it runs; a file whose lock nobody
// holds was left by a copy that did not end normally.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

struct RecoveryRecord {
    QByteArray record; // the record file's bytes (.tqp)
    QString path;      // the record's file, empty when it has none
    QString title;
    int32_t position = 0; // the replay position when it was written
    friend bool operator==(const RecoveryRecord&, const RecoveryRecord&) = default;
};

// $XDG_STATE_HOME/triq, or ~/.local/state/triq when XDG_STATE_HOME is not set.
QString RecoveryDirectory();

// Recovery files end in ".recovery"; the lock of FILE is FILE.lock.
extern const QString RECOVERY_SUFFIX;
QString RecoveryLockPath(const QString& file);

QByteArray EncodeRecovery(const RecoveryRecord& record);
std::optional<RecoveryRecord> DecodeRecovery(const QByteArray& bytes);

// Writes the file atomically: a reader sees the old contents or the new, never a part, also
// after a crash. False when it could not be written.
bool WriteRecoveryFile(const QString& file, const QByteArray& encoded);
// The record in the file; nothing when it cannot be read or is not a recovery file.
std::optional<RecoveryRecord> ReadRecoveryFile(const QString& file);

// The number of moves in a record file's bytes.
int64_t RecoveryMoveCount(const RecoveryRecord& record);
