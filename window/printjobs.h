// Print, print without a dialog, print preview and print setup of the board, and the printed
// game record. The printer chosen in the setup is kept for the later jobs.
#pragma once

#include <QPagedPaintDevice>

#include <memory>

class CClientView;
class CUserDialogs;

class CPrintJobs {
public:
    CPrintJobs(CUserDialogs& dialogs, const CClientView& view);

    // Each returns false when nothing was printed (cancelled, or the job could not start; the
    // latter is reported with a message).
    bool print();
    bool printDirect();
    void preview();
    void setup();
    // The whole record as numbered figures of 100 moves, two to a page, in the print preview
    // (where it is printed).
    void previewFigures();

private:
    bool printPage(QPagedPaintDevice& printer);
    // Made at the first job: a printer loads the print module and the print system, which
    // start-up need not wait for. Null, said with a message, when the module cannot be loaded.
    QPagedPaintDevice* printer();

    CUserDialogs& m_dialogs;
    const CClientView& m_view;
    std::unique_ptr<QPagedPaintDevice> m_printer;
};
