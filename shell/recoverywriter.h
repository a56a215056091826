// CRecoveryWriter: keeps this copy's recovery file in step with the document. While the record
// is modified, every change of the record, its title or its file writes the record, its path,
// its title and the replay position to the file; once the record is unmodified again (saved,
// New, Open) the file is removed, and so it is when the writer goes at a normal exit. The file's
// lock is held from construction to destruction, so no other copy takes the file. The folder is
// made and the lock taken on a thread of their own (the lock is written through to the disk),
// and the first write waits for them.
#pragma once

#include "record/clientdoc.h"
#include "recoveryfile.h"

#include <QByteArray>
#include <QLockFile>
#include <QString>

#include <future>
#include <memory>

class CRecoveryWriter : public CDocObserver {
public:
    explicit CRecoveryWriter(CClientDoc& doc, const QString& directory = RecoveryDirectory());
    ~CRecoveryWriter() override;
    CRecoveryWriter(const CRecoveryWriter&) = delete;
    CRecoveryWriter& operator=(const CRecoveryWriter&) = delete;

    // False when the folder or the lock could not be made: then nothing is ever written. Waits
    // for the lock to be taken.
    bool isActive() const { return lock() != nullptr; }
    // This copy's recovery file (it exists only while the record is modified).
    const QString& filePath() const { return m_file; }

    void OnDocumentChanged(const CClientDoc& doc, unsigned changes) override;

private:
    const QLockFile* lock() const;
    void Remove();

    CClientDoc& m_doc;
    QString m_file;
    mutable std::future<std::unique_ptr<QLockFile>> m_claim; // the lock, while it is being taken
    mutable std::unique_ptr<QLockFile> m_lock;
    QByteArray m_written; // what the file holds; empty while there is no file
    bool m_bWarned = false;
};
