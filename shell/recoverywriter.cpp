#include "recoverywriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QtDebug>
#include <QUuid>

#include <sstream>

namespace {

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Makes the folder and takes the file's lock in it; nothing when either fails.
std::unique_ptr<QLockFile> Claim(const QString& directory, const QString& file) {
    // The folder holds unsaved games: the owner's only.
    if (QDir().mkpath(directory)) {
        QFile::setPermissions(directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        auto lock = std::make_unique<QLockFile>(RecoveryLockPath(file));
        // Held for the whole run: it goes stale only when this process is gone.
        lock->setStaleLockTime(0);
        if (lock->tryLock(0))
            return lock;
    }
    qWarning("triq: no recovery file can be kept in %s", qPrintable(directory));
    return nullptr;
}

} // namespace

CRecoveryWriter::CRecoveryWriter(CClientDoc& doc, const QString& directory)
    : m_doc(doc), m_file(QDir(directory).filePath(
                      QStringLiteral("%1-%2")
                          .arg(QCoreApplication::applicationPid())
                          .arg(QUuid::createUuid().toString(QUuid::Id128).left(12)) +
                      RECOVERY_SUFFIX)),
      m_claim(std::async(std::launch::async, Claim, directory, m_file)) {
    m_doc.AddObserver(this);
    OnDocumentChanged(m_doc, DOC_ALL);
}

CRecoveryWriter::~CRecoveryWriter() {
    m_doc.RemoveObserver(this);
    Remove();
}

const QLockFile* CRecoveryWriter::lock() const {
    if (m_claim.valid())
        m_lock = m_claim.get();
    return m_lock.get();
}

void CRecoveryWriter::OnDocumentChanged(const CClientDoc& doc, unsigned changes) {
    // An unmodified record has no file, and needs no lock to have none.
    if (!doc.IsModified()) {
        Remove();
        return;
    }
    if (!lock())
        return;
    if (!(changes & (DOC_RECORD | DOC_STATE | DOC_NOTES | DOC_MARKS)) && !m_written.isEmpty())
        return;

    RecoveryRecord record;
    std::ostringstream bytes;
    if (!doc.WriteRecordTo(bytes))
        return;
    const std::string data = bytes.str();
    record.record = QByteArray(data.data(), static_cast<qsizetype>(data.size()));
    record.path = FromUtf8(doc.pathName());
    record.title = FromUtf8(doc.title());
    record.position = doc.curMove();
    const QByteArray encoded = EncodeRecovery(record);
    if (encoded == m_written)
        return;
    if (WriteRecoveryFile(m_file, encoded)) {
        m_written = encoded;
    } else if (!m_bWarned) {
        m_bWarned = true;
        qWarning("triq: the recovery file %s could not be written", qPrintable(m_file));
    }
}

void CRecoveryWriter::Remove() {
    // Only a file this writer wrote, under its lock, is removed.
    if (m_written.isEmpty())
        return;
    QFile::remove(m_file);
    m_written.clear();
}
