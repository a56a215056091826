// Record files far larger in memory, or on the disk, than they look, written without building
// them in memory first: for the tests of the limits and the memory benchmark.
#pragma once

#include <cstdint>
#include <string>

// A record of one move (4, 4) followed by an extra block of one chunk: the comment on the whole
// game, of `bytes` bytes, or `count` star annotations without cells.
bool WriteRecordWithComment(const std::string& path, uint64_t bytes);
bool WriteRecordWithEmptyStars(const std::string& path, uint64_t count);
// A record of one move (10 bytes) followed by a hole up to `size` bytes.
bool WriteSparseRecord(const std::string& path, uint64_t size);
// The text form of a record of `moves` moves, each with a comment of `bytes` bytes.
bool WriteTextRecordWithComments(const std::string& path, int moves, uint64_t bytes);
// The bytes of the record WriteRecordWithEmptyStars writes.
std::string RecordWithEmptyStars(uint64_t count);
