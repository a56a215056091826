#include "recoveryoffer.h"

#include "record/clientdoc.h"
#include "recordopen.h"
#include "recoveryfile.h"
#include "view/userdialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QMetaObject>
#include <QPointer>
#include <QSysInfo>

#include <mutex>
#include <thread>

namespace {

// A lock of another host is taken as left behind when it was not renewed for so long.
constexpr qint64 FOREIGN_LOCK_DAYS = 7;

// Text from the file for one line of a list: no line breaks or other control characters, and
// not endless.
QString OneLine(const std::string& utf8) {
    QString text = QString::fromUtf8(utf8.data(), qsizetype(std::min<size_t>(utf8.size(), 1024)));
    for (QChar& c : text) {
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    }
    return text;
}

bool IsForeignLock(const QString& path, const QString& host) {
    QLockFile lock(path);
    qint64 pid = 0;
    QString lockHost;
    QString app;
    return lock.getLockInfo(&pid, &lockHost, &app) && !lockHost.isEmpty() && lockHost != host;
}

// Locks left by copies that ended without a recovery file (killed before the record changed),
// and locks of other hosts not renewed for a week. A lock that a running copy of this host
// holds, or is taking, is not stale and stays.
void RemoveStaleLocks(const CRecoveryFolder& folder) {
    const QString suffix = RecoveryLockPath(RECOVERY_SUFFIX);
    const QString host = QSysInfo::machineHostName();
    const QDateTime weekAgo = QDateTime::currentDateTime().addDays(-FOREIGN_LOCK_DAYS);
    for (const CRecoveryFolder::Entry& entry : folder.lockFiles()) {
        const QString file = entry.name.chopped(suffix.size() - RECOVERY_SUFFIX.size());
        switch (folder.lockState(file)) {
        case CRecoveryFolder::LockState::Unsafe:
            break;
        case CRecoveryFolder::LockState::Free:
            if (!QFileInfo::exists(folder.filePath(file)))
                folder.remove(entry.name);
            break;
        case CRecoveryFolder::LockState::Held:
            // Held here, or another host's: only another host's can be old.
            if (entry.modified < weekAgo && IsForeignLock(folder.filePath(entry.name), host))
                folder.remove(entry.name);
            break;
        }
    }
}

QString ItemText(const QString& name, const QDateTime& modified,
                 const std::optional<RecoveryContents>& contents, const RecoverySummary& summary) {
    const QString when = modified.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
    if (!contents)
        return QStringLiteral("%1（已损坏，无法恢复，最后改动于 %2）").arg(name, when);
    const QString shown = contents->path.empty()
                              ? OneLine(contents->title)
                              : QDir::toNativeSeparators(OneLine(contents->path));
    if (!summary.readable)
        return QStringLiteral("%1（已损坏，无法恢复，最后改动于 %2）").arg(shown, when);
    QString text =
        QStringLiteral("%1（%2 手，最后改动于 %3）").arg(shown).arg(summary.moves).arg(when);
    if (summary.cutRecord)
        text += QStringLiteral("（已损坏：只读出了 %1 手，记载 %2 手）")
                    .arg(summary.moves)
                    .arg(summary.recordClaimed);
    else if (summary.damagedJournal)
        text += QStringLiteral("（已损坏：最后的改动未能读出）");
    return text;
}

} // namespace

QString RestoreQuestion(qsizetype count) {
    return QStringLiteral("Triq 上次没有正常退出，留下了 %1 份未保存的棋谱。\n\n"
                          "恢复的棋谱作为未保存的新棋谱打开，第一次保存时可选择文件名；"
                          "选“丢弃”将删除其恢复记录，选“以后再说”则下次启动时再问。")
        .arg(count);
}

LeftRecoveryFiles FindLeftRecoveryFiles(const QString& directory, const QString& ownFile,
                                        const std::atomic<bool>* stop) {
    LeftRecoveryFiles left;
    const CRecoveryFolder folder(directory, false);
    if (!folder.isOpen())
        return left; // the writer says why
    left.directory = folder.path();
    RemoveStaleLocks(folder);
    const QString own = QFileInfo(ownFile).fileName();
    for (const CRecoveryFolder::Entry& entry : folder.recoveryFiles()) {
        if (stop && stop->load())
            break;
        // A lock that its process still holds belongs to a running copy.
        if (entry.name == own || folder.lockState(entry.name) != CRecoveryFolder::LockState::Free)
            continue;
        const std::optional<RecoveryContents> contents = folder.read(entry.name);
        LeftRecoveryFile file;
        file.name = entry.name;
        // The summary reads the whole record once; the row's text and whether it can be restored
        // both come from it.
        const RecoverySummary summary = contents ? SummarizeRecovery(*contents) : RecoverySummary{};
        file.text = ItemText(entry.name, entry.modified, contents, summary);
        file.restorable = contents && summary.readable;
        left.files.push_back(std::move(file));
    }
    return left;
}

CLeftRecoverySearch::CLeftRecoverySearch(
    const QString& directory, const QString& ownFile, QObject* receiver,
    std::function<void(std::shared_ptr<LeftRecoveryFiles>)> found) {
    struct Delivery {
        std::mutex mutex;
        bool receiverAlive = true;
    };
    auto delivery = std::make_shared<Delivery>();
    // Destroyed is told on the receiver's thread before it goes: from then on nothing is handed.
    QObject::connect(receiver, &QObject::destroyed, [delivery] {
        std::lock_guard lock(delivery->mutex);
        delivery->receiverAlive = false;
    });
    m_thread = std::thread([=, this] {
        auto files = std::make_shared<LeftRecoveryFiles>(
            FindLeftRecoveryFiles(directory, ownFile, &m_bStop));
        std::lock_guard lock(delivery->mutex);
        if (delivery->receiverAlive && !m_bStop.load())
            QMetaObject::invokeMethod(
                receiver, [found, files] { found(files); }, Qt::QueuedConnection);
    });
}

CLeftRecoverySearch::~CLeftRecoverySearch() {
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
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
        const auto answer = qsizetype(i) < answers.size() ? answers[qsizetype(i)]
                                                          : CUserDialogs::RestoreAnswer::Later;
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
            lock.setStaleLockTime(0);
            if (folder.lockState(file.name) != CRecoveryFolder::LockState::Free || !lock.tryLock(0))
                continue;
            // Read again: what is restored is what the file holds now.
            const std::optional<RecoveryContents> contents = folder.read(file.name);
            const RecordOpenResult opened =
                contents ? OpenRecordBytes(doc, QByteArray::fromStdString(contents->record))
                         : RecordOpenResult{};
            if (contents && !opened.ok())
                doc.OnNewDocument();
            if (contents && opened.ok()) {
                ApplyRecovery(doc, *contents);
                // The restored record is modified: this copy's own recovery file now holds it.
                outcome.restored = true;
                outcome.message = opened.message();
                const QString path =
                    QString::fromUtf8(contents->path.data(), qsizetype(contents->path.size()));
                if (QDir::isAbsolutePath(path))
                    outcome.proposedPath = QDir::cleanPath(path);
                folder.remove(file.name);
            }
        }
    }
    left.files.clear();
    return outcome;
}

RecoveryOutcome OfferRecovery(CClientDoc& doc, CUserDialogs& dialogs, const QString& directory,
                              const QString& ownFile) {
    LeftRecoveryFiles files = FindLeftRecoveryFiles(directory, ownFile);
    return OfferRecovery(doc, dialogs, files);
}
