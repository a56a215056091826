// Opening a record file on Linux: looked at before and after it is opened, opened without
// blocking, read through its descriptor.
#include "files/recordopen.h"

#include "files/recordstream.h"
#include "files/recordwrite.h"
#include "files/textrecordfiles.h"
#include "posixfile.h"

#include <QFile>

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

bool IsRegular(const struct stat& st) { return S_ISREG(st.st_mode); }

} // namespace

RecordOpenResult OpenRecordFile(CClientDoc& doc, const QString& path, FileStamp* stamp) {
    const QByteArray name = QFile::encodeName(path);
    // Looked at before it is opened, so that opening has no side effects on a device; looked at
    // again once open, in case the name was pointed elsewhere in between.
    struct stat st {};
    if (name.isEmpty() || ::stat(name.constData(), &st) != 0 || !IsRegular(st))
        return {};
    const FileDescriptor fd(::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !IsRegular(st))
        return {};
    std::optional<QCryptographicHash> hash;
    if (stamp)
        hash.emplace(STAMP_HASH);
    CBlockReadBuffer bytes(
        [fd = fd.get()](char* p, size_t n) { return int64_t{ReadSome(fd, p, n)}; },
        RECORD_FILE_LIMIT, hash ? &*hash : nullptr);
    // A file named as the text form must be one.
    const RecordOpenResult result = ReadRecordStream(doc, bytes, IsTextRecordPath(path));
    if (stamp)
        // Only what the reader took is hashed: the rest of the file is not the record's, and a
        // hole of gigabytes after it costs nothing.
        *stamp = FileStamp{true,      qint64{st.st_size}, st.st_dev,
                           st.st_ino, bytes.bytesRead(),  hash->result()};
    return result;
}
