// The record's text form as files: a name ending in ".txt" (in any case) holds the text form,
// any other the .tqp bytes. 导出文本棋谱 writes it, Open and Save follow the name, and
// `triq --convert IN OUT` turns one form into the other.
#pragma once

#include <QString>

#include <string>

class CClientDoc;
class CUserDialogs;
class QTextStream;

// True for a file name of the text form.
bool IsTextRecordPath(const QString& path);

// What a record file named `path` holds for the document: the text form or the .tqp bytes.
// False when the record could not be written.
bool RecordFileBytes(const CClientDoc& doc, const QString& path, std::string* bytes);

// The file an export of the record proposes, with `suffix` ("txt", "png"): beside the record's
// file, with its name, when it has one; otherwise the name a first save proposes (the title cut
// as there), in the folder the dialog last used.
QString ProposedExportPath(const CClientDoc& doc, const QString& suffix);

// 导出文本棋谱: asks for the file, proposing the record's own folder and name with ".txt", and
// writes the whole record as text; a failed write is reported.
void ExportRecordText(const CClientDoc& doc, CUserDialogs& dialogs);

// triq --convert IN OUT: reads IN as Open does and writes OUT in the form its name asks for.
// Returns 0 when written, 1 when IN cannot be read or OUT cannot be written, 2 when the two
// names are the same file. Messages go to `err` as "triq: ...".
int RunRecordConversion(const QString& in, const QString& out, QTextStream& err);
