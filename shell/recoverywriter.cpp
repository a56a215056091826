#include "recoverywriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>
#include <QtDebug>

#include <sstream>

namespace {

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

CRecoveryWriter::CRecoveryWriter(CClientDoc& doc, const QString& directory) : m_doc(doc) {
    // The folder holds unsaved games: the owner's only.
    if (QDir().mkpath(directory)) {
        QFile::setPermissions(directory, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QString name = QStringLiteral("%1-%2")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(QUuid::createUuid().toString(QUuid::Id128).left(12));
        m_file = QDir(directory).filePath(name + RECOVERY_SUFFIX);
        m_lock = std::make_unique<QLockFile>(RecoveryLockPath(m_file));
        // Held for the whole run: it goes stale only when this process is gone.
        m_lock->setStaleLockTime(0);
        if (!m_lock->tryLock(0))
            m_lock.reset();
    }
    if (!m_lock)
        qWarning("triq: no recovery file can be kept in %s", qPrintable(directory));
    m_doc.AddObserver(this);
    OnDocumentChanged(m_doc, DOC_ALL);
}

CRecoveryWriter::~CRecoveryWriter() {
    m_doc.RemoveObserver(this);
    Remove();
}

void CRecoveryWriter::OnDocumentChanged(const CClientDoc& doc, unsigned changes) {
    if (!m_lock)
        return;
    if (!doc.IsModified()) {
        Remove();
        return;
    }
    if (!(changes & (DOC_RECORD | DOC_STATE)) && !m_written.isEmpty())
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
    if (!m_lock || m_written.isEmpty())
        return;
    QFile::remove(m_file);
    m_written.clear();
}
