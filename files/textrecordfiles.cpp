#include "textrecordfiles.h"

#include "record/clientdoc.h"
#include "record/textrecord.h"
#include "recordopen.h"
#include "recordwrite.h"
#include "view/userdialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <new>
#include <sstream>

bool IsTextRecordPath(const QString& path) {
    return IsTextRecordName(QFileInfo(path).fileName().toStdString());
}

bool RecordFileBytes(const CClientDoc& doc, const QString& path, std::string* bytes) {
    if (IsTextRecordPath(path)) {
        *bytes = doc.TextRecord();
        return true;
    }
    std::ostringstream out;
    const bool written = doc.WriteRecordTo(out);
    *bytes = std::move(out).str();
    return written;
}

QString ProposedExportPath(const CClientDoc& doc, const QString& suffix) {
    if (const std::string& path = doc.pathName(); !path.empty()) {
        const QFileInfo file(QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size())));
        return file.absoluteDir().filePath(file.completeBaseName() + u'.' + suffix);
    }
    const std::string proposed = doc.ProposedFileName();
    const QString name =
        QFileInfo(QString::fromUtf8(proposed.data(), static_cast<qsizetype>(proposed.size())))
            .completeBaseName();
    return (name.isEmpty() ? QStringLiteral("Triq") : name) + u'.' + suffix;
}

void ExportRecordText(const CClientDoc& doc, CUserDialogs& dialogs) {
    const QString path = dialogs.textFileName(ProposedExportPath(doc, QStringLiteral("txt")));
    if (path.isEmpty())
        return;
    const WriteOutcome written = WriteRecordFile(path, doc.TextRecord());
    if (!written.ok)
        dialogs.detailedMessage(QStringLiteral("导出文本棋谱失败。"), written.reason);
}

namespace {

// The bytes open again as the same record: no limit of the reader refuses them or any part.
bool OpensAsWritten(const CClientDoc& doc, const std::string& bytes) {
    if (IsTextRecord(bytes)) {
        // Read where it lies, as the document's reader reads it once it has the whole text.
        RecordContents back;
        std::string error;
        return bytes.size() <= TEXT_RECORD_LIMIT && ReadTextRecord(bytes, &back, &error) &&
               back.moves == doc.moves() && back.extras.annotations == doc.annotations() &&
               back.extras.comments == doc.comments() && back.extras.info == doc.gameInfo() &&
               back.extras.unknownChunks == doc.unknownChunks();
    }
    CClientDoc back;
    const RecordOpenResult read = OpenRecordBytes(
        back, QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return read.ok() && !read.cut() && !read.extrasDamaged && back.moves() == doc.moves() &&
           back.annotations() == doc.annotations() && back.comments() == doc.comments() &&
           back.gameInfo() == doc.gameInfo() && back.unknownChunks() == doc.unknownChunks();
}

} // namespace

int RunRecordConversion(const QString& in, const QString& out, QTextStream& err) {
    const QFileInfo from(in);
    const QFileInfo to(out);
    if (to.exists() && from.exists() && to.canonicalFilePath() == from.canonicalFilePath()) {
        err << "triq: --convert 的两个文件是同一个文件：" << QDir::toNativeSeparators(in) << '\n';
        return 2;
    }
    CClientDoc doc;
    doc.OnNewDocument();
    if (!ReportOpened(OpenRecordFile(doc, in), in, err))
        return 1;
    std::string bytes;
    bool opens = false;
    try {
        opens = RecordFileBytes(doc, out, &bytes) && OpensAsWritten(doc, bytes);
    } catch (const std::bad_alloc&) {
        err << "triq: 内存不足，无法转换：" << QDir::toNativeSeparators(in) << '\n';
        return 1;
    }
    if (!opens) {
        err << "triq: 转换的结果无法再打开，没有写入：" << QDir::toNativeSeparators(out) << '\n';
        return 1;
    }
    const WriteOutcome written = WriteRecordFile(out, bytes);
    if (!written.ok) {
        err << "triq: 无法写入：" << QDir::toNativeSeparators(out);
        if (!written.reason.isEmpty())
            err << "（" << written.reason << "）";
        err << '\n';
        return 1;
    }
    return 0;
}
