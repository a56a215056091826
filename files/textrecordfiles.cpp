#include "textrecordfiles.h"

#include "record/clientdoc.h"
#include "record/textrecord.h"
#include "recordopen.h"
#include "recordwrite.h"
#include "view/userdialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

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
    *bytes = out.str();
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
    const WriteOutcome written =
        RecordFileBytes(doc, out, &bytes) ? WriteRecordFile(out, bytes) : WriteOutcome{};
    if (!written.ok) {
        err << "triq: 无法写入：" << QDir::toNativeSeparators(out);
        if (!written.reason.isEmpty())
            err << "（" << written.reason << "）";
        err << '\n';
        return 1;
    }
    return 0;
}
