// The file an export of the record proposes: 导出文本棋谱 and 导出图片.
#pragma once

#include <QString>

class CClientDoc;

// The file an export of the record proposes, with `suffix` ("txt", "png"): beside the record's
// file, with its name, when it has one; otherwise the name a first save proposes (the title cut
// as there), in the folder the dialog last used.
QString ProposedExportPath(const CClientDoc& doc, const QString& suffix);
