/*
 * Turns an unsaved record into one block of bytes and back, and moves that block to and from disk.
 * EncodeRecovery() and DecodeRecovery() must agree on the field order and the stream version. A
 * changed layout needs a new VERSION, so that files of the old layout are refused instead of
 * misread.
 */
#include "recoveryfile.h"

#include "record/recordfile.h"

#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

#include <sstream>

namespace {

constexpr quint32 MAGIC = 0x54515256; // "TQRV"
constexpr quint32 VERSION = 1;

} // namespace

const QString RECOVERY_SUFFIX = QStringLiteral(".recovery");

QString RecoveryDirectory() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // A relative XDG_STATE_HOME is ignored like an empty one, so the folder does not depend on the
    // working directory.
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QStandardPaths::writableLocation(QStandardPaths::HomeLocation) +
                QStringLiteral("/.local/state");
    return state + QStringLiteral("/triq");
}

QString RecoveryLockPath(const QString& file) { return file + QStringLiteral(".lock"); }

QByteArray EncodeRecovery(const RecoveryRecord& record) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    // Magic, version, position and the lengths in front of path, title and record take four bytes
    // each: 24 bytes when those three are empty.
    out << MAGIC << VERSION << record.path << record.title << qint32(record.position)
        << record.record;
    return bytes;
}

std::optional<RecoveryRecord> DecodeRecovery(const QByteArray& bytes) {
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint32 version = 0;
    in >> magic >> version;
    if (in.status() != QDataStream::Ok || magic != MAGIC || version != VERSION)
        return std::nullopt;
    RecoveryRecord record;
    qint32 position = 0;
    in >> record.path >> record.title >> position >> record.record;
    // Bytes left over after the last field are refused just like missing ones.
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return std::nullopt;
    record.position = position;
    return record;
}

bool WriteRecoveryFile(const QString& file, const QByteArray& encoded) {
    // Unbuffered, so that a short write shows in write()'s count (see CRecordFiles).
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
        out.write(encoded) == encoded.size() && out.commit())
        return true;
    out.cancelWriting();
    return false;
}

std::optional<RecoveryRecord> ReadRecoveryFile(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    return DecodeRecovery(in.readAll());
}

// Parses the whole record to count its moves; bytes that do not parse count as 0.
int64_t RecoveryMoveCount(const RecoveryRecord& record) {
    std::istringstream in(record.record.toStdString());
    const RecordReadResult result = ReadRecord(in);
    return result.ok() ? static_cast<int64_t>(result.moves.size()) : 0;
}
