#include "exportjob.h"

#include "commandline.h"
#include "dialogs/scripteddialogs.h"
#include "files/recordopen.h"
#include "record/clientdoc.h"
#include "view/clientview.h"
#include "window/picturesexport.h"

#include <QDir>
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

    // The picture of a view that is never shown, so that it is the window's picture exactly.
    CScriptedDialogs dialogs;
    CClientView view(doc, dialogs);
    view.state().SetNumberMode(info.exportNumbers);
    if (!WriteViewPicture(info.exportPath, view, info.exportScale)) {
        err << "triq: 无法写入图片：" << QDir::toNativeSeparators(info.exportPath) << '\n';
        return 1;
    }
    return 0;
}
