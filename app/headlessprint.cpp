/*
 * Opens a record and draws it through one paged device, which is first directed either to the
 * system printer or to a PDF path. The record is read before the print module is asked for, so an
 * unreadable record is reported first. Printing on paper returns early, while the two PDF actions
 * share the failure handling at the end.
 */
#include "headlessprint.h"

#include "commandline.h"
#include "files/recordopen.h"
#include "record/clientdoc.h"
#include "view/boardprinting.h"
#include "view/figurepainter.h"
#include "view/figureplan.h"
#include "view/printsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QTextStream>

int RunHeadlessPrint(const CCommandLineInfo& info, QTextStream& err) {
    using Action = CCommandLineInfo::Action;
    CClientDoc doc;
    doc.OnNewDocument();
    // Read as Open reads it, without touching the recent-file list.
    if (!ReportOpened(OpenRecordFile(doc, info.file), info.file, err))
        return 1;

    QString moduleError;
    const CPrintModule* module = PrintModule(&moduleError);
    if (!module) {
        err << "triq: 无法启动打印作业：" << moduleError << '\n';
        return 1;
    }
    const std::unique_ptr<QPagedPaintDevice> job = module->makePrinter();
    QPagedPaintDevice& printer = *job;
    if (info.action == Action::Print) {
        if (!module->chooseSystemPrinter(printer)) {
            err << "triq: 无法启动打印作业：没有可用的打印机。\n";
            return 1;
        }
        // The document has not been moved since it was opened, so this prints the position that
        // opening left it at.
        if (!PrintBoardPicture(printer, doc, NumberMode::None)) {
            err << "triq: 无法启动打印作业。\n";
            return 1;
        }
        return 0;
    }

    const QString shownPdf = QDir::toNativeSeparators(info.pdfPath);
    // Asked before the job can create the file; afterwards a leftover of this job could not be
    // told from a file that was there before.
    const bool existed = QFileInfo::exists(info.pdfPath);
    bool written = false;
    if (info.action == Action::PrintPdf) {
        if (!GoToRequestedMove(doc, info.exportMove, info.file, err))
            return 2;
        module->printToPdf(printer, info.pdfPath);
        written = PrintBoardPicture(printer, doc, info.exportNumbers);
    } else {
        // Figures are made of moves, so a record with none is refused before the device is
        // directed to the PDF path.
        if (doc.moveCount() == 0) {
            err << "triq: 棋谱没有着手，没有可印的棋谱图：" << QDir::toNativeSeparators(info.file)
                << '\n';
            return 1;
        }
        module->printToPdf(printer, info.pdfPath);
        written = PrintFigures(printer, PlanPrintedFigures(doc), {doc.gameInfo(), doc.comments()});
    }
    if (!written) {
        // A job that started and then failed leaves a partial file: it goes, unless a file of
        // that name was there before (a job that could not start has not touched it).
        if (!existed && QFileInfo(info.pdfPath).isFile())
            QFile::remove(info.pdfPath);
        err << "triq: 无法写入 PDF 文件：" << shownPdf << '\n';
        return 1;
    }
    return 0;
}
