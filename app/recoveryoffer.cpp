/*
 * Puts the leftover records into one question and carries out the answers file by file. Answers
 * belong to files by position. The question may stand open for long, so each file's lock state is
 * asked again just before the file is removed or restored.
 */
#include "recoveryoffer.h"

#include "files/recordopen.h"
#include "files/recoveryfile.h"
#include "record/clientdoc.h"
#include "view/userdialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>

QString RestoreQuestion(qsizetype count) {
    return QCoreApplication::translate(
               "RecoveryOffer", "Triq 上次没有正常退出，留下了 %1 份未保存的棋谱。\n\n"
                                "恢复的棋谱作为未保存的新棋谱打开，第一次保存时可选择文件名；"
                                "选“丢弃”将删除其恢复记录，选“以后再说”则下次启动时再问。")
        .arg(count);
}

RecoveryOutcome OfferRecovery(CClientDoc& doc, CUserDialogs& dialogs, LeftRecoveryFiles& left,
                              const std::function<bool()>& mayReplace) {
    RecoveryOutcome outcome;
    if (left.files.empty())
        return outcome;
    QList<CUserDialogs::RestoreItem> items;
    items.reserve(qsizetype(left.files.size()));
    for (const LeftRecoveryFile& file : left.files)
        items.append({file.text, file.restorable});
    const QList<CUserDialogs::RestoreAnswer> answers =
        dialogs.askRestore(RestoreQuestion(items.size()), items);

    const CRecoveryFolder folder(left.directory, false);
    for (size_t i = 0; i < left.files.size(); ++i) {
        const LeftRecoveryFile& file = left.files[i];
        // A missing answer counts as Later: with three files and two answers, the third file
        // stays.
        const auto answer = qsizetype(i) < answers.size() ? answers[qsizetype(i)]
                                                          : CUserDialogs::RestoreAnswer::Later;
        // A second Yes after a successful restore matches neither branch, so that file stays as
        // well.
        if (answer == CUserDialogs::RestoreAnswer::No) {
            // Unless another copy took it meanwhile: the file and a lock its copy left.
            if (folder.lockState(file.name) == CRecoveryFolder::LockState::Free) {
                folder.remove(file.name);
                folder.remove(RecoveryLockPath(file.name));
            }
        } else if (answer == CUserDialogs::RestoreAnswer::Yes && file.restorable &&
                   !outcome.restored && (!mayReplace || mayReplace())) {
            // Taken while it is read and removed, so that no other copy restores it too.
            QLockFile lock(RecoveryLockPath(folder.filePath(file.name)));
            // With 0, age alone does not make a lock stale, so one held by a running copy is
            // respected however old it is.
            lock.setStaleLockTime(0);
            // The state is asked before this copy takes the lock itself, and tryLock(0) does not
            // wait. A file skipped here leaves `restored` false, so a later Yes can still be
            // carried out.
            if (folder.lockState(file.name) != CRecoveryFolder::LockState::Free || !lock.tryLock(0))
                continue;
            // Read again: what is restored is what the file holds now.
            const std::optional<RecoveryContents> contents = folder.read(file.name);
            // The empty result only fills the place when the file could not be read; both tests
            // below look at `contents` first.
            const RecordOpenResult opened =
                contents ? OpenRecordBytes(doc, QByteArray::fromStdString(contents->record))
                         : RecordOpenResult{};
            // After a failed open the document starts afresh, and the recovery file is kept.
            if (contents && !opened.ok())
                doc.OnNewDocument();
            if (contents && opened.ok()) {
                ApplyRecovery(doc, *contents);
                // The restored record is modified: this copy's own recovery file now holds it.
                outcome.restored = true;
                outcome.message = opened.message();
                const QString path =
                    QString::fromUtf8(contents->path.data(), qsizetype(contents->path.size()));
                // A relative path would depend on this copy's working folder, so it is not
                // proposed.
                if (QDir::isAbsolutePath(path))
                    outcome.proposedPath = QDir::cleanPath(path);
                // Removed once the document has the record, with the lock still held until the end
                // of this block.
                folder.remove(file.name);
            }
        }
    }
    // The list is spent: a second call with it asks nothing.
    left.files.clear();
    return outcome;
}

RecoveryOutcome OfferRecovery(CClientDoc& doc, CUserDialogs& dialogs, const QString& directory,
                              const QString& ownFile) {
    LeftRecoveryFiles files = FindLeftRecoveryFiles(directory, ownFile);
    return OfferRecovery(doc, dialogs, files);
}
