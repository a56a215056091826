// A file's bytes read a block at a time, as a stream for the record reader and into a stamp's
// hash: the file layer's own, shared by its Linux and portable paths, which each give the read.
#pragma once

#include "recordwrite.h"

#include <QCryptographicHash>

#include <array>
#include <cstdint>
#include <functional>
#include <streambuf>

// The bytes of an open file as a stream, read a block at a time, up to a limit; a read error
// ends the stream. With a hash, every byte read from the file goes into it too.
class CBlockReadBuffer : public std::streambuf {
public:
    // Reads at most n bytes into p: how many, 0 at the end, negative on an error.
    using Read = std::function<int64_t(char* p, size_t n)>;

    CBlockReadBuffer(Read read, int64_t limit, QCryptographicHash* hash = nullptr)
        : m_read(std::move(read)), m_left(limit), m_hash(hash) {}

    // Reads on to the limit or the end of the file (into the hash); false on a read error.
    bool readToLimit();
    int64_t bytesRead() const { return m_bytesRead; }

protected:
    int_type underflow() override;

private:
    // The next block, at most up to the limit, into the buffer: its size, 0 at the end or the
    // limit, -1 on an error.
    int64_t readBlock();

    Read m_read;
    int64_t m_left;
    QCryptographicHash* m_hash;
    int64_t m_bytesRead = 0;
    bool m_failed = false;
    std::array<char, 64 * 1024> m_buffer{};
};
