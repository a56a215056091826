#include "textexport.h"

#include "files/recordwrite.h"
#include "record/clientdoc.h"
#include "view/userdialogs.h"

#include <QFileInfo>

void ExportRecordText(const CClientDoc& doc, CUserDialogs& dialogs) {
    const std::string& title = doc.title();
    const QString name =
        QFileInfo(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())))
            .completeBaseName();
    const QString path =
        dialogs.textFileName((name.isEmpty() ? QStringLiteral("Triq") : name) + ".txt");
    if (path.isEmpty())
        return;
    const WriteOutcome written = WriteFileSafely(path, doc.TextRecord());
    if (!written.ok)
        dialogs.detailedMessage(QStringLiteral("导出文本棋谱失败。"), written.reason);
}
