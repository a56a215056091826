/*
 * Builds the record's text only once a path is chosen, and passes the writer's reason for a
 * failure on to a dialog.
 */
#include "textexport.h"

#include "exportpath.h"
#include "files/recordwrite.h"
#include "record/clientdoc.h"
#include "view/userdialogs.h"

#include <QCoreApplication>

void ExportRecordText(const CClientDoc& doc, CUserDialogs& dialogs) {
    const QString path = dialogs.textFileName(ProposedExportPath(doc, QStringLiteral("txt")));
    // With no path, nothing is written and no message appears.
    if (path.isEmpty())
        return;
    const WriteOutcome written = WriteFileSafely(path, doc.TextRecord());
    if (!written.ok)
        dialogs.detailedMessage(QCoreApplication::translate("TextExport", "导出文本棋谱失败。"),
                                written.reason);
}
