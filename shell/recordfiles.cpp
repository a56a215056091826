/*
 * Opens and saves the document's record, with the questions and error messages that go with it.
 * newRecord(), open() and openRecent() first pass through maybeSave(), whose false stops them
 * before the present record is replaced. Both ways of opening end in openFile(), which itself asks
 * nothing, and both ways of saving in saveFileAs(). These two set the path, clear the modified
 * flag and add to the recent list once the bytes were read or written.
 */
#include "recordfiles.h"

#include "recentfilelist.h"
#include "record/clientdoc.h"
#include "view/userdialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fstream>
#include <sstream>

namespace {

QString FromUtf8(const std::string& s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

std::string ToUtf8(const QString& s) { return s.toUtf8().toStdString(); }

// Writes the bytes to the file through a temporary file that replaces it only when complete; a
// device or a pipe, which a file renamed over it would replace, is written straight into.
bool WriteFile(const QString& path, const std::string& data) {
    const auto size = static_cast<qint64>(data.size());
    const QFileInfo target(path);
    // A target that does not exist yet goes through QSaveFile below; so does a folder, where
    // opening fails and the caller reports it.
    if (target.exists() && !target.isFile() && !target.isDir()) {
        QFile device(path);
        return device.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
               device.write(data.data(), size) == size;
    }
    // Unbuffered, so that a short write (a full disk) shows in write()'s count: a buffered
    // QSaveFile can lose the tail of the data in its final flush and still commit.
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
        file.write(data.data(), size) == size && file.commit())
        return true;
    file.cancelWriting();
    return false;
}

} // namespace

CRecordFiles::CRecordFiles(CClientDoc& doc, CUserDialogs& dialogs, CRecentFileList& recent)
    : m_doc(doc), m_dialogs(dialogs), m_recent(recent) {}

// True means the caller may discard the present record: it was unmodified, it was saved, or the
// answer was No. A failed save, or a file dialog closed without a name, gives false just like
// Cancel.
bool CRecordFiles::maybeSave() {
    // Runs before the flag is read, so a change the callback makes to the document is still asked
    // about. On Yes it runs again in saveFileAs().
    if (m_beforeFileWork)
        m_beforeFileWork();
    if (!m_doc.IsModified())
        return true;
    const QString name = m_doc.pathName().empty()
                             ? FromUtf8(m_doc.title())
                             : QDir::toNativeSeparators(FromUtf8(m_doc.pathName()));
    switch (m_dialogs.askSave(QStringLiteral("将改动保存到 %1？").arg(name))) {
    case CUserDialogs::SaveAnswer::Yes:
        return save();
    case CUserDialogs::SaveAnswer::No:
        return true;
    case CUserDialogs::SaveAnswer::Cancel:
        return false;
    }
    return false;
}

void CRecordFiles::newRecord() {
    if (maybeSave())
        m_doc.OnNewDocument();
}

bool CRecordFiles::open() {
    if (!maybeSave())
        return false;
    const QString path = m_dialogs.openFileName();
    return !path.isEmpty() && openFile(path);
}

bool CRecordFiles::openRecent(int index) {
    if (index < 0 || index >= m_recent.files().size() || !maybeSave())
        return false;
    if (openFile(m_recent.files().at(index)))
        return true;
    m_recent.remove(index);
    return false;
}

bool CRecordFiles::openFile(const QString& path) {
    const QFileInfo info(path);
    std::ifstream in;
    // A folder or a pipe is not opened and gets the same message as a missing file; the present
    // record is untouched until the stream is open.
    if (info.isFile())
        in.open(QFile::encodeName(info.absoluteFilePath()).toStdString(), std::ios::binary);
    if (!in.is_open()) {
        m_dialogs.message(QStringLiteral("打开文档失败。"));
        return false;
    }
    const RecordReadResult result = m_doc.ReadRecordFrom(in);
    if (!result.ok()) {
        m_dialogs.message(QStringLiteral("非预期的文件格式。"));
        m_doc.OnNewDocument();
        return false;
    }
    const QString absolute = info.absoluteFilePath();
    m_doc.SetPathName(ToUtf8(absolute));
    m_doc.SetModifiedFlag(false);
    m_recent.add(absolute);
    // A file that claims 80 moves but yields 50 still counts as opened: the message gives both
    // numbers and the result is true, so openRecent() keeps its entry.
    if (result.cut()) {
        m_dialogs.message(QStringLiteral("文件已损坏：只读出了 %1 手（文件记载 %2 手）。")
                              .arg(result.kept)
                              .arg(result.claimed));
    }
    return true;
}

bool CRecordFiles::save() {
    if (m_doc.pathName().empty())
        return saveAs();
    return saveFileAs(FromUtf8(m_doc.pathName()));
}

bool CRecordFiles::saveAs() {
    const QString proposed =
        m_doc.pathName().empty() ? FromUtf8(m_doc.ProposedFileName()) : FromUtf8(m_doc.pathName());
    const QString path = m_dialogs.saveFileName(proposed);
    return !path.isEmpty() && saveFileAs(path);
}

bool CRecordFiles::saveFileAs(const QString& path) {
    if (m_beforeFileWork)
        m_beforeFileWork();
    // The record is put together in memory first, so a failure in WriteRecordTo() does not reach
    // the file on disk.
    std::ostringstream bytes;
    const bool written = m_doc.WriteRecordTo(bytes);
    const std::string data = bytes.str();

    if (!written || !WriteFile(path, data)) {
        m_dialogs.message(QStringLiteral("保存文档失败。"));
        return false;
    }
    // Path and flag change only after a complete write; after a failure the record keeps its old
    // path and stays modified.
    const QString absolute = QFileInfo(path).absoluteFilePath();
    m_doc.SetPathName(ToUtf8(absolute));
    m_doc.SetModifiedFlag(false);
    m_recent.add(absolute);
    return true;
}
