#include "recoverywriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QtDebug>
#include <QUuid>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <future>
#include <mutex>
#include <new>
#include <optional>
#include <sstream>
#include <thread>

namespace {

// Below this a journal is always worth keeping; above it, once the journal is as large as the
// full copy, the next change writes a full copy again, so that writing costs in all what the
// changes add.
constexpr uint64_t MIN_JOURNAL_BYTES = 64 * 1024;
// The lock's time is renewed so often while the file is written: the locks of other hosts are
// taken as left behind once they are a week old.
constexpr auto LOCK_TOUCH_INTERVAL = std::chrono::hours(24);

} // namespace

// The writing thread. Jobs handed to it are merged: a full copy or a removal replaces whatever
// was still waiting, journal entries join those waiting, so that it never falls behind by more
// than one of each. A journal entry is appended only onto a full copy known to be on the disk
// with every entry after it: once a write has failed, the next job writes the whole file again
// (the latest full copy and every entry since, which the thread keeps), so the file always
// holds a state the record passed through and catches up as soon as the disk takes it.
class CRecoveryWriter::Worker {
public:
    Worker(const QString& directory, const QString& file, RecoveryFileWrites writes)
        : m_file(file), m_writes(std::move(writes)), m_active(m_claimed.get_future().share()),
          m_thread([this, directory] { Run(directory); }) {}

    ~Worker() {
        {
            std::lock_guard lock(m_mutex);
            m_bStop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

    bool active() const { return m_active.get(); }

    void full(std::string bytes) {
        {
            std::lock_guard lock(m_mutex);
            m_full = std::move(bytes);
            m_appends.clear();
            m_bRemove = false;
        }
        m_wake.notify_all();
    }
    void append(const std::string& bytes) {
        {
            std::lock_guard lock(m_mutex);
            m_appends += bytes;
        }
        m_wake.notify_all();
    }
    void remove() {
        {
            std::lock_guard lock(m_mutex);
            m_full.reset();
            m_appends.clear();
            m_bRemove = true;
        }
        m_wake.notify_all();
    }
    void flush() {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [this] { return !pending() && !m_bBusy; });
    }
    // True once after a write failed: the file may not hold what it was given.
    bool takeFailure() {
        std::lock_guard lock(m_mutex);
        return std::exchange(m_bFailed, false);
    }

private:
    bool pending() const { return m_full || !m_appends.empty() || m_bRemove; }

    void Run(const QString& directory) {
        const bool claimed = Claim(directory);
        m_claimed.set_value(claimed);
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return pending() || m_bStop; });
            if (!pending())
                break;
            std::optional<std::string> full = std::exchange(m_full, std::nullopt);
            std::string appends = std::exchange(m_appends, std::string());
            const bool remove = std::exchange(m_bRemove, false);
            m_bBusy = true;
            lock.unlock();
            const bool ok = !claimed || Write(full, appends, remove);
            lock.lock();
            m_bBusy = false;
            if (!ok)
                m_bFailed = true;
            m_idle.notify_all();
        }
        m_idle.notify_all();
    }

    // Makes the folder and takes the file's lock in it; false when either fails.
    bool Claim(const QString& directory) {
        const CRecoveryFolder folder(directory, true);
        if (!folder.isOpen()) {
            qWarning("triq: no recovery files: %s: %s", qPrintable(folder.path()),
                     qPrintable(folder.why()));
            return false;
        }
        m_lock = std::make_unique<QLockFile>(RecoveryLockPath(m_file));
        // Held for the whole run: it goes stale only when this process is gone.
        m_lock->setStaleLockTime(0);
        if (!m_lock->tryLock(0)) {
            qWarning("triq: no recovery files: the lock %s cannot be taken",
                     qPrintable(RecoveryLockPath(m_file)));
            m_lock.reset();
            return false;
        }
        m_touched = std::chrono::steady_clock::now();
        return true;
    }

    // A full copy and a journal entry put on the disk, through the writes given or, by default,
    // the file layer's own, whose failure names its reason (m_reason).
    bool Replace(const std::string& bytes) {
        if (m_writes.replace)
            return m_writes.replace(m_file, bytes);
        return Written(WriteRecoveryFile(m_file, bytes));
    }
    bool Append(const std::string& bytes) {
        if (m_writes.append)
            return m_writes.append(m_file, bytes);
        return Written(AppendRecoveryFile(m_file, bytes));
    }
    bool Written(const WriteOutcome& outcome) {
        if (!outcome.ok)
            m_reason = outcome.reason;
        return outcome.ok;
    }

    bool Write(const std::optional<std::string>& full, const std::string& appends, bool remove) {
        if (remove) {
            m_contents.clear();
            m_bOnDisk = false;
            return QFile::remove(m_file) || !QFile::exists(m_file);
        }
        // Entries are appended only onto what is known to be on the disk; after a failure
        // the whole file is written again, so it never joins entries to a copy they were not
        // made against.
        const bool append = m_bOnDisk && !full;
        bool ok = false;
        try {
            if (full)
                m_contents = *full;
            if (!m_contents.empty()) {
                m_contents += appends;
                ok = append ? Append(appends) : Replace(m_contents);
            }
        } catch (const std::bad_alloc&) {
            // The next change brings a full copy.
            m_contents.clear();
        }
        m_bOnDisk = ok;
        if (!ok && !m_bWarned) {
            m_bWarned = true;
            qWarning("triq: the recovery file %s could not be written%s", qPrintable(m_file),
                     qPrintable(m_reason.isEmpty() ? QString() : QStringLiteral(": ") + m_reason));
        }
        const auto now = std::chrono::steady_clock::now();
        if (now - m_touched > LOCK_TOUCH_INTERVAL) {
            m_touched = now;
            TouchRecoveryLock(m_file);
        }
        return ok;
    }

    const QString m_file;
    const RecoveryFileWrites m_writes;
    QString m_reason; // why the latest failed write of the file layer's own failed
    // What the file is to hold: the latest full copy and every journal entry since.
    std::string m_contents;
    // The file holds m_contents.
    bool m_bOnDisk = false;
    std::promise<bool> m_claimed;
    std::shared_future<bool> m_active;
    std::unique_ptr<QLockFile> m_lock;
    std::chrono::steady_clock::time_point m_touched;
    bool m_bWarned = false;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<std::string> m_full;
    std::string m_appends;
    bool m_bRemove = false;
    bool m_bBusy = false;
    bool m_bFailed = false;
    bool m_bStop = false;
    std::thread m_thread; // last: it starts once everything above exists
};

CRecoveryWriter::CRecoveryWriter(CClientDoc& doc, const QString& directory,
                                 RecoveryFileWrites writes)
    : m_doc(doc), m_file(QDir(directory).filePath(
                      QStringLiteral("%1-%2")
                          .arg(QCoreApplication::applicationPid())
                          .arg(QUuid::createUuid().toString(QUuid::Id128).left(12)) +
                      RECOVERY_SUFFIX)),
      m_worker(std::make_unique<Worker>(directory, m_file, std::move(writes))) {
    m_doc.AddObserver(this);
    OnDocumentChanged(m_doc, DOC_ALL);
}

CRecoveryWriter::~CRecoveryWriter() {
    m_doc.RemoveObserver(this);
    Remove();
    m_worker.reset(); // writes what is waiting, then lets the lock go
}

bool CRecoveryWriter::isActive() const { return m_worker->active(); }

void CRecoveryWriter::flush() { m_worker->flush(); }

void CRecoveryWriter::OnDocumentChanged(const CClientDoc& doc, unsigned changes) {
    // An unmodified record has no file.
    if (!doc.IsModified()) {
        Remove();
        return;
    }
    const int32_t from = doc.recordChangedFrom();
    const bool movesEntered = from != CClientDoc::NO_RECORD_CHANGE;
    // Whatever else the document tells of (star marks, comments...) is part of what a save
    // writes; it reaches the file as a full copy.
    const bool otherChange =
        (changes & ~unsigned(DOC_POSITION | DOC_RECORD | DOC_STATE)) != 0 && !movesEntered;
    const bool recordChanged = (changes & DOC_RECORD) || movesEntered || otherChange;
    const bool sameNames = doc.pathName() == m_strPath && doc.title() == m_strTitle;
    const bool failed = m_worker->takeFailure();
    if (m_bHasFile && !recordChanged && sameNames && !failed)
        return;
    const auto count = static_cast<uint64_t>(doc.moveCount());
    // The entries before `from` are as the file has them. A record cut back may take with it
    // what belonged to the moves it lost, so only moves added at the end are journalled.
    const uint64_t kept = std::min<uint64_t>(uint64_t(from), m_nEntries);
    // Entering a move drops the comments of the moves it replaces, even at the end of the
    // record (after an undo): then the comments are not what the full copy has.
    const bool sameNotes =
        doc.comments().size() == m_nComments && doc.annotations().count() == m_nAnnotations;
    if (!m_bHasFile || !sameNames || failed || !movesEntered || otherChange || !sameNotes ||
        kept < m_nEntries || count < kept) {
        WriteFull(doc);
        return;
    }
    const std::string entry =
        EncodeRecoveryJournalEntry(static_cast<uint32_t>(kept), doc.moves().data() + kept,
                                   static_cast<size_t>(count - kept), doc.curMove());
    const uint64_t journal = m_nJournalBytes + entry.size();
    if (journal > std::max(MIN_JOURNAL_BYTES, m_nFullBytes) ||
        m_nFullBytes + journal > MAX_RECOVERY_FILE_BYTES) {
        WriteFull(doc);
        return;
    }
    m_worker->append(entry);
    m_nJournalBytes = journal;
    m_nEntries = count;
}

void CRecoveryWriter::WriteFull(const CClientDoc& doc) {
    std::ostringstream record;
    if (!doc.WriteRecordTo(record))
        return;
    std::string bytes = EncodeRecovery(doc.pathName(), doc.title(), doc.curMove(), record.str());
    m_nFullBytes = bytes.size();
    m_nJournalBytes = 0;
    m_nEntries = static_cast<uint64_t>(doc.moveCount());
    m_strPath = doc.pathName();
    m_strTitle = doc.title();
    m_nComments = doc.comments().size();
    m_nAnnotations = doc.annotations().count();
    m_bHasFile = true;
    m_worker->full(std::move(bytes));
}

void CRecoveryWriter::Remove() {
    // Only a file this writer wrote, under its lock, is removed.
    if (!m_bHasFile)
        return;
    m_bHasFile = false;
    m_strPath.clear();
    m_strTitle.clear();
    m_worker->remove();
}
