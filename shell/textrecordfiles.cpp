/*
 * Writes records as text or as record files. RecordFileBytes() chooses between the two by the
 * suffix of the target path. ExportRecordText() asks for a name and writes text whatever the
 * suffix, while RunRecordConversion() works without dialogs: it loads one file into a document of
 * its own, writes the other and returns an exit status.
 */
#include "textrecordfiles.h"

#include "record/clientdoc.h"
#include "recordopen.h"
#include "view/userdialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <sstream>

namespace {

bool WriteWhole(const QString& path, const std::string& bytes) {
    QSaveFile file(path);
    const auto size = static_cast<qint64>(bytes.size());
    if (file.open(QIODevice::WriteOnly) && file.write(bytes.data(), size) == size && file.commit())
        return true;
    file.cancelWriting();
    return false;
}

} // namespace

bool IsTextRecordPath(const QString& path) {
    // Only the part after the last dot counts, in upper or lower case: "game.v2.TXT" is text, a
    // file named just "txt" is not.
    return QFileInfo(path).suffix().compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0;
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

void ExportRecordText(const CClientDoc& doc, CUserDialogs& dialogs) {
    const std::string& title = doc.title();
    // The title is treated as a file name: "game.v2.tqp" proposes "game.v2.txt", and an empty
    // title proposes "Triq.txt".
    const QString name =
        QFileInfo(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())))
            .completeBaseName();
    const QString path =
        dialogs.textFileName((name.isEmpty() ? QStringLiteral("Triq") : name) + ".txt");
    if (path.isEmpty())
        return;
    if (!WriteWhole(path, doc.TextRecord()))
        dialogs.message(QStringLiteral("导出文本棋谱失败。"));
}

int RunRecordConversion(const QString& in, const QString& out, QTextStream& err) {
    const QFileInfo from(in);
    const QFileInfo to(out);
    // Canonical paths see through symbolic links. A missing file has an empty one, so without the
    // exists() checks two missing files would count as the same.
    if (to.exists() && from.exists() && to.canonicalFilePath() == from.canonicalFilePath()) {
        err << "triq: --convert 的两个文件是同一个文件：" << QDir::toNativeSeparators(in) << '\n';
        return 2;
    }
    CClientDoc doc;
    doc.OnNewDocument();
    const RecordOpenResult opened = OpenRecordFile(doc, in);
    if (const QString line = opened.errorLine(in); !line.isEmpty())
        err << line << '\n';
    if (!opened.ok())
        return 1;
    std::string bytes;
    if (!RecordFileBytes(doc, out, &bytes) || !WriteWhole(out, bytes)) {
        err << "triq: 无法写入：" << QDir::toNativeSeparators(out) << '\n';
        return 1;
    }
    return 0;
}
