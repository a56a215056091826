#include "printjobs.h"

#include "record/clientdoc.h"
#include "view/boardprinting.h"
#include "view/clientview.h"
#include "view/figurepainter.h"
#include "view/userdialogs.h"

CPrintJobs::CPrintJobs(CUserDialogs& dialogs, const CClientView& view)
    : m_dialogs(dialogs), m_view(view) {}

QPrinter& CPrintJobs::printer() {
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        m_printer->setDocName(QStringLiteral("Triq"));
    }
    return *m_printer;
}

bool CPrintJobs::printPage(QPrinter& printer) {
    if (PrintBoardPicture(printer, m_view.GetDocument(), m_view.numberMode(), m_view.coordinates()))
        return true;
    m_dialogs.message(QStringLiteral("无法启动打印作业。"));
    return false;
}

bool CPrintJobs::print() {
    return m_dialogs.preparePrinter(printer(), CUserDialogs::PrintDialog::Print) &&
           printPage(printer());
}

bool CPrintJobs::printDirect() {
    return m_dialogs.preparePrinter(printer(), CUserDialogs::PrintDialog::Direct) &&
           printPage(printer());
}

void CPrintJobs::preview() {
    m_dialogs.showPrintPreview(printer(), [this](QPrinter* printer) {
        PrintBoardPicture(*printer, m_view.GetDocument(), m_view.numberMode(),
                          m_view.coordinates());
    });
}

void CPrintJobs::setup() { m_dialogs.preparePrinter(printer(), CUserDialogs::PrintDialog::Setup); }

void CPrintJobs::previewFigures() {
    m_dialogs.showPrintPreview(printer(), [this](QPrinter* printer) {
        const CClientDoc& doc = m_view.GetDocument();
        PrintFigures(*printer, PlanPrintedFigures(doc),
                     {doc.gameInfo(), doc.comments(), m_view.coordinates()});
    });
}
