#include "leftrecovery.h"

#include "recoveryfile.h"

#include <QCoreApplication>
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
        return QCoreApplication::translate("LeftRecovery", "%1（已损坏，无法恢复，最后改动于 %2）")
            .arg(name, when);
    const QString shown = contents->path.empty()
                              ? OneLine(contents->title)
                              : QDir::toNativeSeparators(OneLine(contents->path));
    if (!summary.readable)
        return QCoreApplication::translate("LeftRecovery", "%1（已损坏，无法恢复，最后改动于 %2）")
            .arg(shown, when);
    QString text = QCoreApplication::translate("LeftRecovery", "%1（%2 手，最后改动于 %3）")
                       .arg(shown)
                       .arg(summary.moves)
                       .arg(when);
    if (summary.cutRecord)
        text +=
            QCoreApplication::translate("LeftRecovery", "（已损坏：只读出了 %1 手，记载 %2 手）")
                .arg(summary.moves)
                .arg(summary.recordClaimed);
    else if (summary.damagedJournal)
        text += QCoreApplication::translate("LeftRecovery", "（已损坏：最后的改动未能读出）");
    return text;
}

} // namespace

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
