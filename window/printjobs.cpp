/*
 * Runs the print commands on one printer device, created on first use and kept, so that settings
 * made on it in one command are there for the next. Each command gets the device from printer()
 * and stops when it is null. Printing then needs preparePrinter() to succeed before printPage()
 * draws; the previews pass a callback that draws on the device it is given.
 */
#include "printjobs.h"

#include "record/clientdoc.h"
#include "view/boardprinting.h"
#include "view/clientview.h"
#include "view/figurepainter.h"
#include "view/printsupport.h"
#include "view/userdialogs.h"

CPrintJobs::CPrintJobs(CUserDialogs& dialogs, const CClientView& view)
    : m_dialogs(dialogs), m_view(view) {}

QPagedPaintDevice* CPrintJobs::printer() {
    // A failed attempt stores nothing, so the next command tries again and reports again if that
    // fails too.
    if (!m_printer) {
        QString error;
        if (const CPrintModule* module = PrintModule(&error))
            m_printer = module->makePrinter();
        else
            m_dialogs.detailedMessage(QStringLiteral("无法启动打印作业。"), error);
    }
    return m_printer.get();
}

bool CPrintJobs::printPage(QPagedPaintDevice& printer) {
    if (PrintBoardPicture(printer, m_view.GetDocument(), m_view.numberMode(), m_view.coordinates()))
        return true;
    m_dialogs.message(QStringLiteral("无法启动打印作业。"));
    return false;
}

bool CPrintJobs::print() {
    QPagedPaintDevice* job = printer();
    // The order matters: no dialog without a device, and no page when preparePrinter() returns
    // false, which ends the job here without a message.
    return job && m_dialogs.preparePrinter(*job, CUserDialogs::PrintDialog::Print) &&
           printPage(*job);
}

bool CPrintJobs::printDirect() {
    QPagedPaintDevice* job = printer();
    return job && m_dialogs.preparePrinter(*job, CUserDialogs::PrintDialog::Direct) &&
           printPage(*job);
}

void CPrintJobs::preview() {
    if (QPagedPaintDevice* job = printer())
        m_dialogs.showPrintPreview(*job, [this](QPagedPaintDevice& printer) {
            // The view is read when the callback runs, not when the preview is asked for, and the
            // captured object must still exist then.
            PrintBoardPicture(printer, m_view.GetDocument(), m_view.numberMode(),
                              m_view.coordinates());
        });
}

void CPrintJobs::setup() {
    if (QPagedPaintDevice* job = printer())
        m_dialogs.preparePrinter(*job, CUserDialogs::PrintDialog::Setup);
}

void CPrintJobs::previewFigures() {
    if (QPagedPaintDevice* job = printer())
        m_dialogs.showPrintPreview(*job, [this](QPagedPaintDevice& printer) {
            const CClientDoc& doc = m_view.GetDocument();
            PrintFigures(printer, PlanPrintedFigures(doc),
                         {doc.gameInfo(), doc.comments(), m_view.coordinates()});
        });
}
