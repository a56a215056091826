// Opening a record file through Qt, for every system Qt runs on: only what QFileInfo calls a file
// is opened (a folder, a FIFO or a device is refused before it could be waited on).
#include "files/recordopen.h"

#include "files/recordstream.h"
#include "files/recordwrite.h"
#include "files/textrecordfiles.h"

#include <QFile>
#include <QFileInfo>

#include <optional>

RecordOpenResult OpenRecordFile(CClientDoc& doc, const QString& path, FileStamp* stamp) {
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::optional<QCryptographicHash> hash;
    if (stamp)
        hash.emplace(STAMP_HASH);
    CBlockReadBuffer bytes(
        [&file](char* p, size_t n) { return int64_t{file.read(p, static_cast<qint64>(n))}; },
        RECORD_FILE_LIMIT, hash ? &*hash : nullptr);
    // A file named as the text form must be one.
    const RecordOpenResult result = ReadRecordStream(doc, bytes, IsTextRecordPath(path));
    if (stamp)
        // Only what the reader took is hashed (the portable path knows no file identity).
        *stamp = FileStamp{true, file.size(), 0, 0, bytes.bytesRead(), hash->result()};
    return result;
}
