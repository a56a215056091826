// CRecoveryWriter: keeps this copy's recovery file in step with the document. While the record is
// modified, every change of the record, its title or its file reaches the file: moves and passes
// added at the end as a journal entry of what they added, anything else (a record cut back, undo, a
// new title, and, now and then, the journal grown as large as the record) as a new full copy; once
// the record is unmodified again (saved, New, Open) the file is removed, and so it is when the
// writer goes at a normal exit. The files are written on a thread of the writer's own, which makes
// the folder and takes the file's lock first and holds the lock until the writer goes, so no other
// copy takes the file; the document's thread only hands it the bytes.
#pragma once

#include "record/clientdoc.h"
#include "recoveryfile.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// How the writing thread puts the file on the disk: a full copy replaces the file atomically, a
// journal entry is appended to it. Both say false when the bytes may not all be on the disk.
// Left empty, the file layer's own (WriteRecoveryFile, AppendRecoveryFile), whose failures are
// told with their reason.
struct RecoveryFileWrites {
    std::function<bool(const QString& file, const std::string& bytes)> replace;
    std::function<bool(const QString& file, const std::string& bytes)> append;
};

class CRecoveryWriter : public CDocObserver {
public:
    explicit CRecoveryWriter(CClientDoc& doc, const QString& directory = RecoveryDirectory(),
                             RecoveryFileWrites writes = {});
    ~CRecoveryWriter() override;
    CRecoveryWriter(const CRecoveryWriter&) = delete;
    CRecoveryWriter& operator=(const CRecoveryWriter&) = delete;

    // False when the folder or the lock could not be made: then nothing is ever written. Waits
    // for the lock to be taken.
    bool isActive() const;
    // This copy's recovery file (it exists only while the record is modified).
    const QString& filePath() const { return m_file; }
    // Waits until everything handed to the writing thread is in the file.
    void flush();

    void OnDocumentChanged(const CClientDoc& doc, unsigned changes) override;

private:
    class Worker;

    void WriteFull(const CClientDoc& doc);
    void Remove();

    CClientDoc& m_doc;
    QString m_file;
    std::unique_ptr<Worker> m_worker;
    // What the file holds once the thread has written what it was given.
    bool m_bHasFile = false;
    uint64_t m_nEntries = 0;
    uint64_t m_nFullBytes = 0;
    uint64_t m_nJournalBytes = 0;
    std::string m_strPath;
    std::string m_strTitle;
    size_t m_nComments = 0;
    int32_t m_nAnnotations = 0;
};
