/*
 * Moves the record between the document and its files, keeping in step the document's path and
 * modified flag, the recent list and a stamp of the file as last read or written. New, Open and
 * the recent files first go through maybeSave(), which can stop them. save() and saveAs() both end
 * in saveFileAs(), the one place that writes, and it updates this state only after the write has
 * succeeded. The callback for a replaced record runs once the new state is set.
 */
#include "recordfiles.h"

#include "files/recordopen.h"
#include "files/recordwrite.h"
#include "files/textrecordfiles.h"
#include "recentfilelist.h"
#include "record/clientdoc.h"
#include "record/recordmessages.h"
#include "view/userdialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sstream>

CRecordFiles::CRecordFiles(CClientDoc& doc, CUserDialogs& dialogs, CRecentFileList& recent)
    : m_doc(doc), m_dialogs(dialogs), m_recent(recent) {}

bool CRecordFiles::maybeSave() {
    // Comes before IsModified(), because an edit taken into the record here can be what makes it
    // modified.
    if (m_beforeFileWork)
        m_beforeFileWork();
    if (!m_doc.IsModified())
        return true;
    const QString name = m_doc.pathName().empty()
                             ? QString::fromStdString(m_doc.title())
                             : QDir::toNativeSeparators(QString::fromStdString(m_doc.pathName()));
    switch (m_dialogs.askSave(
        QCoreApplication::translate("CRecordFiles", "将改动保存到 %1？").arg(name))) {
    case CUserDialogs::SaveAnswer::Yes:
        // Yes lets the caller go on only if the save succeeds; a cancelled save dialog or a failed
        // write gives false, and the record stays.
        return save();
    case CUserDialogs::SaveAnswer::No:
        return true;
    case CUserDialogs::SaveAnswer::Cancel:
        return false;
    }
    // Reached only by a value outside the three answers, and treated like Cancel.
    return false;
}

void CRecordFiles::newRecord() {
    if (!maybeSave())
        return;
    m_doc.OnNewDocument();
    m_proposedPath.clear();
    forgetFile();
    // Comes last, so the callback finds the proposal and the stamp already cleared.
    recordReplaced();
}

bool CRecordFiles::open() {
    if (!maybeSave())
        return false;
    const QString path = m_dialogs.openFileName();
    return !path.isEmpty() && openFile(path);
}

bool CRecordFiles::openRecent(int index) {
    // The range is tested first, so an index outside the list ends without the save question.
    if (index < 0 || index >= m_recent.files().size() || !maybeSave())
        return false;
    if (openFile(m_recent.files().at(index)))
        return true;
    m_recent.remove(index);
    return false;
}

bool CRecordFiles::openFile(const QString& path) {
    FileStamp stamp;
    const RecordOpenResult result = OpenRecordFile(m_doc, path, &stamp);
    if (!result.ok()) {
        // A file that is not a record leaves a new one; one that cannot be read, the old one.
        if (result.outcome == RecordOpenResult::Outcome::NotARecord) {
            m_doc.OnNewDocument();
            m_proposedPath.clear();
            forgetFile();
            recordReplaced();
        }
        // When the file could not be read, the proposal, the stamp and the recent list are still
        // as they were before the call.
        m_dialogs.message(result.message());
        return false;
    }
    m_proposedPath.clear();
    // The absolute form goes into the document, the recent list and the stamp, so none of them
    // depends on the working directory.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_doc.SetPathName(absolute.toStdString());
    m_doc.SetModifiedFlag(false);
    m_recent.add(absolute);
    m_stampPath = absolute;
    m_stamp = stamp;
    // The damaged original is replaced only when the user picks it in the save dialog.
    if (result.cut())
        m_proposedPath = absolute;
    recordReplaced();
    // A successful open can still carry a message, as for a file that was cut.
    if (const QString text = result.message(); !text.isEmpty())
        m_dialogs.message(text);
    return true;
}

void CRecordFiles::adoptRestored(bool restored, const QString& proposedPath) {
    if (!restored)
        return;
    if (!proposedPath.isEmpty())
        ProposeSaveAs(proposedPath);
    recordReplaced();
}

bool CRecordFiles::save() {
    // A proposal outranks the record's own path, so a cut or restored record goes through the
    // dialog before a file is replaced.
    if (m_doc.pathName().empty() || !m_proposedPath.isEmpty())
        return saveAs();
    return saveFileAs(QString::fromStdString(m_doc.pathName()));
}

bool CRecordFiles::saveAs() {
    // The proposal comes first, then the record's path, then the name the document suggests.
    // Cancelling the dialog keeps the proposal for the next save.
    const QString proposed = !m_proposedPath.isEmpty() ? m_proposedPath
                             : m_doc.pathName().empty()
                                 ? QString::fromStdString(m_doc.ProposedFileName())
                                 : QString::fromStdString(m_doc.pathName());
    const QString path = m_dialogs.saveFileName(proposed);
    return !path.isEmpty() && saveFileAs(path);
}

bool CRecordFiles::saveFileAs(const QString& path) {
    // On the way from maybeSave() this is the second call of the hook, so it has to bear being
    // called repeatedly.
    if (m_beforeFileWork)
        m_beforeFileWork();
    const QString absolute = QFileInfo(path).absoluteFilePath();
    // Only the file last read or written here has a stamp to compare with; another target goes on
    // without this question.
    if (absolute == m_stampPath && m_stamp.exists) {
        // Another program, or another copy of this one, may have saved the file meanwhile.
        const FileStamp now = StampFile(absolute, m_stamp.hashed);
        // A file deleted in the meantime holds no changes to lose and is written again without
        // asking.
        if (now.exists && !now.sameBytes(m_stamp)) {
            const QString question =
                QCoreApplication::translate(
                    "CRecordFiles",
                    "%1 在打开或上次保存之后已被改动（也许是另一个程序保存了它）。\n"
                    "覆盖它，那些改动就会丢失。")
                    .arg(QDir::toNativeSeparators(absolute));
            switch (m_dialogs.askOverwrite(question)) {
            case CUserDialogs::OverwriteAnswer::Overwrite:
                break;
            case CUserDialogs::OverwriteAnswer::SaveAs:
                // Picking the same file in that dialog brings the question up again, because the
                // stamp has not changed.
                return saveAs();
            case CUserDialogs::OverwriteAnswer::Cancel:
                return false;
            }
        }
    }

    // A name ending in ".txt" keeps the record in its text form.
    std::string data;
    // The bytes are complete before the target is touched, so a record that cannot be converted
    // leaves the file as it was.
    if (!RecordFileBytes(m_doc, path, &data)) {
        m_dialogs.message(
            QCoreApplication::translate("RecordMessages", SAVE_FAILED_MESSAGE.data()));
        return false;
    }
    const WriteOutcome written = WriteFileSafely(path, data);
    if (!written.ok) {
        m_dialogs.detailedMessage(
            QCoreApplication::translate("RecordMessages", SAVE_FAILED_MESSAGE.data()),
            written.reason);
        return false;
    }
    m_proposedPath.clear();
    m_stampPath = absolute;
    // The stamp of this write is what the next save compares with, so the program's own write is
    // not taken for a foreign change.
    m_stamp = written.stamp;
    m_doc.SetPathName(absolute.toStdString());
    m_doc.SetModifiedFlag(false);
    m_recent.add(absolute);
    return true;
}

// Only remembers the name; the document's own path stays as it is until a save succeeds.
void CRecordFiles::ProposeSaveAs(const QString& path) { m_proposedPath = path; }

void CRecordFiles::forgetFile() {
    // With no stamped path, saveFileAs() has nothing to compare and skips the question about a
    // changed file.
    m_stampPath.clear();
    m_stamp = {};
}
