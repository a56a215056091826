// Opening a record file on Linux: looked at before and after it is opened, opened without
// blocking, read through its descriptor.
#include "files/recordopen.h"

#include "files/recordstream.h"
#include "files/recordwrite.h"
#include "files/textrecordfiles.h"
#include "posixfile.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <optional>
#include <streambuf>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

// The bytes of a file descriptor as a stream, up to a limit; a read error ends the stream. With a
// hash, every byte read from the descriptor goes into it too.
class DescriptorBuffer : public std::streambuf {
public:
    DescriptorBuffer(int fd, int64_t limit, QCryptographicHash* hash = nullptr)
        : m_fd(fd), m_left(limit), m_hash(hash) {}

    // Reads the rest of the file, past the limit too, into the hash; false on a read error.
    bool drain() {
        m_left = INT64_MAX;
        while (readBlock() > 0) {
        }
        return !m_failed;
    }
    int64_t bytesRead() const { return m_read; }

protected:
    int_type underflow() override {
        if (gptr() < egptr())
            return traits_type::to_int_type(*gptr());
        const ssize_t got = readBlock();
        if (got <= 0)
            return traits_type::eof();
        setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + got);
        return traits_type::to_int_type(*gptr());
    }

private:
    // The next block, at most up to the limit, into the buffer: its size, 0 at the end or the
    // limit, -1 on an error.
    ssize_t readBlock() {
        if (m_left <= 0 || m_failed)
            return 0;
        const auto want = static_cast<size_t>(std::min<int64_t>(m_left, m_buffer.size()));
        const ssize_t got = ReadSome(m_fd, m_buffer.data(), want);
        if (got < 0) {
            m_failed = true;
            return -1;
        }
        m_left -= got;
        m_read += got;
        if (m_hash)
            m_hash->addData(QByteArrayView(m_buffer.data(), got));
        return got;
    }

    int m_fd;
    int64_t m_left;
    QCryptographicHash* m_hash;
    int64_t m_read = 0;
    bool m_failed = false;
    std::array<char, 64 * 1024> m_buffer{};
};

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
    DescriptorBuffer bytes(fd.get(), RECORD_FILE_LIMIT, hash ? &*hash : nullptr);
    // A file named as the text form must be one.
    const RecordOpenResult result = ReadRecordStream(doc, bytes, IsTextRecordPath(path));
    if (stamp)
        *stamp = bytes.drain() ? FileStamp{true, bytes.bytesRead(), hash->result()} : FileStamp{};
    return result;
}
