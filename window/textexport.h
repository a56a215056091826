// 导出文本棋谱: the whole record written in its text form to a file the user names.
#pragma once

class CClientDoc;
class CUserDialogs;

// Asks for the file, proposing the record's own folder and name with ".txt"
// (ProposedExportPath), and writes the whole record as text; a failed write is reported.
void ExportRecordText(const CClientDoc& doc, CUserDialogs& dialogs);
