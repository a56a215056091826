// New, Open, Save and Save As: the window's side of the record's files, with the save question,
// the error messages and the recent-file list, for the menus, a dropped file, the record named
// on the command line and the batch mode alike. The commands without a window and the recovery
// of unsaved records read and write through files/ (recordopen.h, recordwrite.h) directly.
#pragma once

#include "files/recordwrite.h"

#include <QString>

#include <functional>

class CClientDoc;
class CRecentFileList;
class CUserDialogs;

class CRecordFiles {
public:
    CRecordFiles(CClientDoc& doc, CUserDialogs& dialogs, CRecentFileList& recent);

    // Called before the record is saved or may be replaced (the save question, a save), so that
    // an edit in progress becomes part of the record first.
    void setBeforeFileWork(std::function<void()> before) { m_beforeFileWork = std::move(before); }
    // Called once another record has taken the place of the one shown: after New, and after an
    // open that read a file or left a new record.
    void setAfterRecordReplaced(std::function<void()> after) {
        m_afterRecordReplaced = std::move(after);
    }

    // Asks "将改动保存到 %1？" while the record is modified. True when the caller may go on:
    // the record was saved, the user said No, or nothing needed saving; false on Cancel or when
    // the save failed.
    bool maybeSave();

    // New: the question, then an empty record titled "Triq".
    void newRecord();
    // Open: the question, the open dialog, then the file.
    bool open();
    // Opening a recent file: the question, then the file; a file that fails leaves the list.
    bool openRecent(int index);
    // Reads the file into the record, without asking. On failure: "打开文档失败。" (the record
    // stays as it was) or "非预期的文件格式。" (the record becomes a new one). A file the reader
    // had to cut opens with a message saying how much of it was read, and its first save goes
    // through the save dialog with its name proposed.
    bool openFile(const QString& path);

    // Save: to the record's file, or through the save dialog when it has none or a name is
    // proposed.
    bool save();
    // Save As: the save dialog (starting from the proposed name, if any), then the file.
    bool saveAs();
    // The next save goes through the save dialog with `path` shown in it, so the user decides
    // whether that file is replaced. A successful save, New and Open forget it.
    void ProposeSaveAs(const QString& path);
    // After a record was restored from a recovery file (`restored`): its former file is
    // proposed for its first save (when it had one), and it is shown as a replaced record is.
    void adoptRestored(bool restored, const QString& proposedPath);
    // Writes the record to the file (WriteFileSafely: a temporary file that replaces it only
    // when complete, a device written in place, other non-regular targets refused). A file
    // that changed on disk since it was opened or last saved here is first asked about
    // (覆盖 / 另存为 / 取消). On failure: "保存文档失败。" with the reason beside it, and
    // record, title and modified flag stay.
    bool saveFileAs(const QString& path);

private:
    CClientDoc& m_doc;
    CUserDialogs& m_dialogs;
    CRecentFileList& m_recent;
    std::function<void()> m_beforeFileWork;
    std::function<void()> m_afterRecordReplaced;
    void forgetFile();
    void recordReplaced() const {
        if (m_afterRecordReplaced)
            m_afterRecordReplaced();
    }

    QString m_proposedPath; // empty: save() writes to the record's own file
    // The file as it was when this program last read or wrote it.
    QString m_stampPath;
    FileStamp m_stamp;
};
