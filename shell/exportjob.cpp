/*
 * Draws one position of a record file into a picture and returns an exit code. The file is read
 * into a document, the document is moved to the wanted position, and a view built on it is written
 * out. Failing to open, read or write gives 1, a move past the end gives 2, and messages go to
 * err.
 */
#include "exportjob.h"

#include "commandline.h"
#include "picturesexport.h"
#include "record/clientdoc.h"
#include "scripteddialogs.h"
#include "view/clientview.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <fstream>

namespace {

void ShowNumbers(CClientView& view, NumberMode mode) {
    if (mode == NumberMode::LastOne)
        view.OnShowLastOne();
    else if (mode == NumberMode::LastTen)
        view.OnShowLastTen();
    else if (mode == NumberMode::All)
        view.OnShowAllNumbers();
    else
        view.OnHideNumbers();
}

} // namespace

int RunPictureExport(const CCommandLineInfo& info, QTextStream& err) {
    const QString file = QDir::toNativeSeparators(info.file);
    CClientDoc doc;
    doc.OnNewDocument();
    const QFileInfo record(info.file);
    std::ifstream in;
    if (record.isFile())
        in.open(QFile::encodeName(record.absoluteFilePath()).toStdString(), std::ios::binary);
    // Still closed when the path is no regular file or when opening it failed.
    if (!in.is_open()) {
        err << "triq: 打开文档失败：" << file << '\n';
        return 1;
    }
    const RecordReadResult result = doc.ReadRecordFrom(in);
    if (!result.ok()) {
        err << "triq: 非预期的文件格式：" << file << '\n';
        return 1;
    }
    // A cut record only causes a warning; the export goes on with what was read.
    if (result.cut()) {
        err << QStringLiteral("triq: 文件已损坏：只读出了 %1 手（文件记载 %2 手）。\n")
                   .arg(result.kept)
                   .arg(result.claimed);
    }
    // With 50 moves, -1 becomes 50, while 51 is refused below.
    const int32_t target = info.exportMove < 0 ? doc.moveCount() : info.exportMove;
    if (target > doc.moveCount()) {
        err << QStringLiteral("triq: --move %1 超出了棋谱：%2 只有 %3 手\n")
                   .arg(target)
                   .arg(file)
                   .arg(doc.moveCount());
        return 2;
    }
    doc.GoToMove(target);

    // The picture of a view that is never shown, so that it is the window's picture exactly.
    CScriptedDialogs dialogs;
    CClientView view(doc, dialogs);
    ShowNumbers(view, info.exportNumbers);
    if (!WriteViewPicture(info.exportPath, view, info.exportScale)) {
        err << "triq: 无法写入图片：" << QDir::toNativeSeparators(info.exportPath) << '\n';
        return 1;
    }
    return 0;
}
