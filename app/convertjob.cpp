/*
 * Turns one record file into another by way of a document in memory. The input is opened into the
 * document and encoded into a byte string, which is then decoded again and compared with the
 * document. The output is written after this check succeeds, so a record that would not survive
 * the round trip leaves that file as it was.
 */
#include "convertjob.h"

#include "files/recordopen.h"
#include "files/recordwrite.h"
#include "files/textrecordfiles.h"
#include "record/clientdoc.h"
#include "record/textrecord.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <new>

namespace {

// The bytes open again as the same record: no limit of the reader refuses them or any part.
bool OpensAsWritten(const CClientDoc& doc, const std::string& bytes) {
    if (IsTextRecord(bytes)) {
        // Read where it lies, as the document's reader reads it once it has the whole text.
        RecordContents back;
        std::string error;
        // The size is tested first, so text over the limit is refused without being parsed.
        return bytes.size() <= TEXT_RECORD_LIMIT && ReadTextRecord(bytes, &back, &error) &&
               back.moves == doc.moves() && back.extras.annotations == doc.annotations() &&
               back.extras.comments == doc.comments() && back.extras.info == doc.gameInfo() &&
               back.extras.unknownChunks == doc.unknownChunks();
    }
    CClientDoc back;
    // fromRawData borrows the string's buffer without a copy, so `bytes` must stay unchanged
    // during the call.
    const RecordOpenResult read = OpenRecordBytes(
        back, QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // An open can succeed and still lose something, so a cut record or damaged extras count as
    // failure too.
    return read.ok() && !read.cut() && !read.extrasDamaged && back.moves() == doc.moves() &&
           back.annotations() == doc.annotations() && back.comments() == doc.comments() &&
           back.gameInfo() == doc.gameInfo() && back.unknownChunks() == doc.unknownChunks();
}

} // namespace

int RunRecordConversion(const QString& in, const QString& out, QTextStream& err) {
    const QFileInfo from(in);
    const QFileInfo to(out);
    // A path that does not exist has an empty canonical path; the exists tests keep two missing
    // files from comparing equal.
    if (to.exists() && from.exists() && to.canonicalFilePath() == from.canonicalFilePath()) {
        err << QCoreApplication::translate("ConvertJob",
                                           "triq: --convert 的两个文件是同一个文件：%1")
                   .arg(QDir::toNativeSeparators(in))
            << '\n';
        return 2;
    }
    CClientDoc doc;
    doc.OnNewDocument();
    if (!ReportOpened(OpenRecordFile(doc, in), in, err))
        return 1;
    std::string bytes;
    bool opens = false;
    // Encoding and decoding again hold further copies of the record in memory; running out here
    // ends in a message and status 1.
    try {
        opens = RecordFileBytes(doc, out, &bytes) && OpensAsWritten(doc, bytes);
    } catch (const std::bad_alloc&) {
        err << QCoreApplication::translate("ConvertJob", "triq: 内存不足，无法转换：%1")
                   .arg(QDir::toNativeSeparators(in))
            << '\n';
        return 1;
    }
    if (!opens) {
        err << QCoreApplication::translate("ConvertJob", "triq: 转换的结果无法再打开，没有写入：%1")
                   .arg(QDir::toNativeSeparators(out))
            << '\n';
        return 1;
    }
    const WriteOutcome written = WriteFileSafely(out, bytes);
    if (!written.ok) {
        err << WriteFailureLine(QCoreApplication::translate("ConvertJob", "无法写入"), out, written)
            << '\n';
        return 1;
    }
    return 0;
}
