// The bytes of record files in the core tests: written, read back, taken from the golden files
// in tests/data, and the little-endian fields they are made of.
#pragma once

#include "record/clientdoc.h"
#include "record/recordfile.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace triqtest {

using Bytes = std::string;

// The record file of the moves alone.
inline Bytes Write(const MoveArray& moves) {
    std::ostringstream out;
    EXPECT_TRUE(WriteRecord(out, moves));
    return out.str();
}

// The record file of the document, the block after the moves included.
inline Bytes Written(const CClientDoc& doc) {
    std::ostringstream out;
    EXPECT_TRUE(doc.WriteRecordTo(out));
    return out.str();
}

inline RecordReadResult Read(const Bytes& bytes) {
    std::istringstream in(bytes);
    return ReadRecord(in);
}

inline Bytes Le32(uint32_t u) {
    return {char(u & 0xFF), char(u >> 8 & 0xFF), char(u >> 16 & 0xFF), char(u >> 24 & 0xFF)};
}

// A golden file of tests/data.
inline Bytes FileBytes(const std::string& name) {
    std::ifstream in(std::string(TRIQ_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

} // namespace triqtest
