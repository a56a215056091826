// The record's text form as files: a name ending in ".txt" (in any case) holds the text form,
// any other the .tqp bytes. Open and Save follow the name, 导出文本棋谱 writes the text form and
// `triq --convert IN OUT` turns one form into the other.
#pragma once

#include <QString>

#include <string>

class CClientDoc;

// True for a file name of the text form.
bool IsTextRecordPath(const QString& path);

// What a record file named `path` holds for the document: the text form or the .tqp bytes.
// False when the record could not be written.
bool RecordFileBytes(const CClientDoc& doc, const QString& path, std::string* bytes);
