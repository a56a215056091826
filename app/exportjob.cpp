#include "exportjob.h"

#include "commandline.h"
#include "files/recordopen.h"
#include "record/clientdoc.h"
#include "window/picturesexport.h"

#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPalette>
#include <QTextStream>

int RunPictureExport(const CCommandLineInfo& info, QTextStream& err) {
    CClientDoc doc;
    doc.OnNewDocument();
    // One position is laid, once: no copies of the positions on the way are needed.
    doc.DisableCheckpoints();
    if (!ReportOpened(OpenRecordFile(doc, info.file), info.file, err))
        return 1;
    if (!GoToRequestedMove(doc, info.exportMove, info.file, err))
        return 2;

    // On the background the window's board has.
    const WriteOutcome written =
        WriteBoardPicture(info.exportPath, doc, info.exportNumbers, CoordinateStyle::CentreRelative,
                          QGuiApplication::palette().color(QPalette::Window), info.exportScale);
    if (!written.ok) {
        err << WriteFailureLine(QCoreApplication::translate("ExportJob", "无法写入图片"),
                                info.exportPath, written)
            << '\n';
        return 1;
    }
    return 0;
}
