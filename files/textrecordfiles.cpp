/*
 * Chooses between the two forms of a record by file name alone and hands back the bytes in memory;
 * nothing here touches the disk.
 */
#include "textrecordfiles.h"

#include "record/clientdoc.h"
#include "record/textrecord.h"

#include <QFileInfo>

#include <new>
#include <sstream>

bool IsTextRecordPath(const QString& path) {
    return IsTextRecordName(QFileInfo(path).fileName().toStdString());
}

bool RecordFileBytes(const CClientDoc& doc, const QString& path, std::string* bytes) {
    if (IsTextRecordPath(path)) {
        *bytes = doc.TextRecord();
        return true;
    }
    std::ostringstream out;
    const bool written = doc.WriteRecordTo(out);
    *bytes = std::move(out).str();
    // On failure *bytes still holds whatever was written before it.
    return written;
}
