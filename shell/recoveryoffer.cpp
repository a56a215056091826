/*
 * Finds the recovery files that other copies left behind and asks the user about them.
 * FindLeftRecoveryFiles() only lists them: whether a file still belongs to a running copy is
 * decided later, in OfferRecovery(), by trying its lock. A file whose lock is free is decoded and
 * described in a question, and the answer decides whether it is loaded into the document, deleted
 * or left. The first restored record ends the loop.
 */
#include "recoveryoffer.h"

#include "record/clientdoc.h"
#include "recoveryfile.h"
#include "view/userdialogs.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

#include <sstream>

namespace {

std::string ToUtf8(const QString& s) { return s.toUtf8().toStdString(); }

// Locks left by copies that ended without a recovery file (killed before the record changed).
// A lock that a running copy holds, or is taking, is not stale and stays.
void RemoveStaleLocks(const QString& directory) {
    const QString suffix = RecoveryLockPath(RECOVERY_SUFFIX);
    for (const QFileInfo& info :
         QDir(directory).entryInfoList({QLatin1Char('*') + suffix}, QDir::Files)) {
        const QString path = info.absoluteFilePath();
        // Chops off ".lock" only: the 14 characters of ".recovery.lock" less the 9 of ".recovery"
        // leave 5, so "a.recovery.lock" is checked as "a.recovery". A lock whose file exists is
        // left for OfferRecovery().
        if (QFile::exists(path.chopped(suffix.size() - RECOVERY_SUFFIX.size())))
            continue;
        QLockFile lock(path);
        lock.setStaleLockTime(0);
        // Succeeds only when no running process holds the lock; unlock() then deletes the lock
        // file.
        if (lock.tryLock(0))
            lock.unlock();
    }
}

void Restore(CClientDoc& doc, const RecoveryRecord& record) {
    std::istringstream in(record.record.toStdString());
    doc.ReadRecordFrom(in);
    if (!record.path.isEmpty())
        doc.SetPathName(ToUtf8(record.path));
    doc.SetTitle(ToUtf8(record.title));
    doc.GoToMove(record.position);
    doc.SetModifiedFlag(true);
}

} // namespace

QString RestoreQuestion(const QString& name, qint64 moves, const QString& when) {
    return QStringLiteral("Triq 上次没有正常退出，留下了一份未保存的棋谱：\n\n"
                          "%1（%2 手，最后改动于 %3）\n\n"
                          "要恢复这份棋谱吗？选“丢弃”将删除这份恢复记录。")
        .arg(name)
        .arg(moves)
        .arg(when);
}

QFileInfoList FindLeftRecoveryFiles(const QString& directory, const QString& ownFile) {
    RemoveStaleLocks(directory);
    // The name must end in ".recovery", so the ".recovery.lock" files are not listed.
    QFileInfoList files = QDir(directory).entryInfoList({QLatin1Char('*') + RECOVERY_SUFFIX},
                                                        QDir::Files, QDir::Time);
    const QString own = QFileInfo(ownFile).absoluteFilePath();
    files.removeIf([&own](const QFileInfo& info) { return info.absoluteFilePath() == own; });
    return files;
}

bool OfferRecovery(CClientDoc& doc, CUserDialogs& dialogs, const QString& directory,
                   const QString& ownFile) {
    return OfferRecovery(doc, dialogs, FindLeftRecoveryFiles(directory, ownFile));
}

bool OfferRecovery(CClientDoc& doc, CUserDialogs& dialogs, const QFileInfoList& files) {
    for (const QFileInfo& info : files) {
        const QString file = info.absoluteFilePath();
        // A lock that its process still holds belongs to a running copy.
        QLockFile lock(RecoveryLockPath(file));
        // Zero switches off expiry by age, so a copy that has run for hours keeps its file. The
        // lock taken here is held until this round of the loop ends, so another copy starting
        // while the question is open skips the file.
        lock.setStaleLockTime(0);
        if (!lock.tryLock(0))
            continue;
        const std::optional<RecoveryRecord> record = ReadRecoveryFile(file);
        // A file that has gone since it was listed, or does not decode, is passed over without a
        // question and not deleted.
        if (!record)
            continue;
        const QString name =
            record->path.isEmpty() ? record->title : QDir::toNativeSeparators(record->path);
        const QString when = info.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm"));
        switch (dialogs.askRestore(RestoreQuestion(name, RecoveryMoveCount(*record), when))) {
        case CUserDialogs::RestoreAnswer::Yes:
            // The restored record is modified: this copy's own recovery file now holds it.
            Restore(doc, *record);
            QFile::remove(file);
            return true;
        case CUserDialogs::RestoreAnswer::No:
            QFile::remove(file);
            break;
        case CUserDialogs::RestoreAnswer::Later:
            break;
        }
    }
    return false;
}
