#include "recordopen.h"

#include "posixfile.h"
#include "record/clientdoc.h"
#include "record/recordmessages.h"
#include "recordwrite.h"
#include "textrecordfiles.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include <algorithm>
#include <array>
#include <cerrno>
#include <istream>
#include <new>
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
        ssize_t got = 0;
        do {
            got = ::read(m_fd, m_buffer.data(), want);
        } while (got < 0 && errno == EINTR);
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

// Bytes in memory as a stream, without a copy.
class MemoryBuffer : public std::streambuf {
public:
    MemoryBuffer(const char* data, int64_t size) {
        char* begin = const_cast<char*>(data); // only ever read
        setg(begin, begin, begin + size);
    }
};

bool IsRegular(const struct stat& st) { return S_ISREG(st.st_mode); }

RecordOpenResult Read(CClientDoc& doc, std::streambuf& bytes, bool textOnly = false) {
    std::istream in(&bytes);
    RecordOpenResult result;
    RecordReadResult read;
    try {
        read = doc.ReadRecordFrom(in, textOnly);
    } catch (const std::bad_alloc&) {
        // Whatever the file holds, it cannot be opened in the memory there is.
        doc.DeleteContents();
        result.outcome = RecordOpenResult::Outcome::NotARecord;
        result.outOfMemory = true;
        return result;
    }
    result.outcome =
        read.ok() ? RecordOpenResult::Outcome::Opened : RecordOpenResult::Outcome::NotARecord;
    result.claimed = read.claimed;
    result.kept = read.kept;
    result.textError = QString::fromStdString(read.textError);
    result.extrasDamaged = read.ok() && read.extrasDamaged;
    return result;
}

} // namespace

QString RecordOpenResult::message() const {
    switch (outcome) {
    case Outcome::Unreadable:
        return QString::fromUtf8(OPEN_FAILED_MESSAGE);
    case Outcome::NotARecord:
        if (outOfMemory)
            return QString::fromUtf8(OPEN_FAILED_MESSAGE);
        return QString::fromStdString(NotARecordMessage(textError.toStdString()));
    case Outcome::Opened:
        break;
    }
    return QString::fromStdString(OpenedRecordMessage(kept, claimed, extrasDamaged));
}

QString RecordOpenResult::errorLine(const QString& file) const {
    const QString text = message();
    if (text.isEmpty())
        return {};
    if (ok())
        return QStringLiteral("triq: ") +
               QString(text).replace(QLatin1Char('\n'), QStringLiteral("\ntriq: "));
    return QStringLiteral("triq: %1：%2").arg(text.chopped(1), QDir::toNativeSeparators(file));
}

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
    const RecordOpenResult result = Read(doc, bytes, IsTextRecordPath(path));
    // Only what the reader took is hashed: the rest of the file is not the record's, and a hole
    // of gigabytes after it costs nothing.
    if (stamp)
        *stamp = FileStamp{true,      qint64{st.st_size}, st.st_dev,
                           st.st_ino, bytes.bytesRead(),  hash->result()};
    return result;
}

RecordOpenResult OpenRecordBytes(CClientDoc& doc, const QByteArray& bytes) {
    MemoryBuffer buffer(bytes.constData(), std::min<int64_t>(bytes.size(), RECORD_FILE_LIMIT));
    return Read(doc, buffer);
}

bool ReportOpened(const RecordOpenResult& opened, const QString& file, QTextStream& err) {
    if (const QString line = opened.errorLine(file); !line.isEmpty())
        err << line << '\n';
    return opened.ok();
}

bool GoToRequestedMove(CClientDoc& doc, int32_t move, const QString& file, QTextStream& err) {
    const int32_t target = move < 0 ? doc.moveCount() : move;
    if (target > doc.moveCount()) {
        err << QStringLiteral("triq: --move %1 超出了棋谱：%2 只有 %3 手\n")
                   .arg(target)
                   .arg(QDir::toNativeSeparators(file))
                   .arg(doc.moveCount());
        return false;
    }
    doc.GoToMove(target);
    return true;
}
