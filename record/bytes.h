// The little-endian fields of the program's files (the record file, the block after its entries,
// the recovery file's journal): written onto the end of a byte string, read off bytes.
#pragma once

#include <cstdint>

// Appends the `bytes` low bytes of v, lowest first. `Bytes` is a std::string or a
// std::vector<char>.
template <typename Bytes> void PutLe(Bytes& out, uint32_t v, int bytes = 4) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(static_cast<char>(v >> (8 * i) & 0xFF));
}

// The 16- and 32-bit fields at p; p holds at least that many bytes.
inline uint32_t Le16(const void* p) {
    const auto* b = static_cast<const unsigned char*>(p);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8;
}
inline uint32_t Le32(const void* p) {
    const auto* b = static_cast<const unsigned char*>(p);
    return uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
}
