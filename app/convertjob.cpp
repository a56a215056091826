#include "convertjob.h"

#include "files/recordopen.h"
#include "files/recordwrite.h"
#include "files/textrecordfiles.h"
#include "record/clientdoc.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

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
        RecordFileBytes(doc, out, &bytes) ? WriteFileSafely(out, bytes) : WriteOutcome{};
    if (!written.ok) {
        err << WriteFailureLine(QStringLiteral("无法写入"), out, written) << '\n';
        return 1;
    }
    return 0;
}
