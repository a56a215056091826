/*
 * Hands on a file's bytes a block at a time, to a stream reader through underflow or straight to
 * the end through readToLimit; both draw on readBlock, which counts and hashes them.
 */
#include "recordstream.h"

#include <algorithm>

bool CBlockReadBuffer::readToLimit() {
    while (readBlock() > 0) {
    }
    return !m_failed;
}

CBlockReadBuffer::int_type CBlockReadBuffer::underflow() {
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    const int64_t got = readBlock();
    if (got <= 0)
        return traits_type::eof();
    setg(m_buffer.data(), m_buffer.data(), m_buffer.data() + got);
    return traits_type::to_int_type(*gptr());
}

int64_t CBlockReadBuffer::readBlock() {
    if (m_left <= 0 || m_failed)
        return 0;
    // With a limit of 100000, a full first block takes 65536 bytes and the next asks for 34464.
    const auto want = static_cast<size_t>(std::min<int64_t>(m_left, m_buffer.size()));
    const int64_t got = m_read(m_buffer.data(), want);
    if (got < 0) {
        m_failed = true;
        return -1;
    }
    m_left -= got;
    m_bytesRead += got;
    if (m_hash)
        m_hash->addData(QByteArrayView(m_buffer.data(), static_cast<qsizetype>(got)));
    return got;
}
