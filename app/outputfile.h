// The file a command without a window writes (--export, --print-pdf, --figures-pdf,
// --thumbnail, --convert): a regular file or a new one, never the record it reads. A FIFO would
// hold the command forever, a device or a folder is nothing to put a picture or a record in,
// and the record replaced by its own picture would be lost.
#pragma once

#include <QString>

class QTextStream;

// False, with the message for standard error ("triq: OPTION 的输出不是普通文件：OUT", "triq:
// OPTION 的两个文件是同一个文件：IN"), when `output` is not such a file. Links are followed, as
// the writing would follow them.
bool CheckOutputFile(const QString& option, const QString& output, const QString& input,
                     QTextStream& err);
