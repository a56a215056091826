// Generated records for the benchmarks: dense games with many captures, passes and flower
// moves, and star marks at many positions.
#pragma once

#include "record/clientdoc.h"

#include <cstdint>

// Plays a game of `entries` record entries into the document, which ends at the last entry.
// Stones go near the previous move, so strings meet and are captured; a pass now and then; and
// every few moves a star is put on a flower string (filed as a star annotation), which keeps the
// board from filling up with flowers. The same seed gives the same game.
void GenerateGame(CClientDoc& doc, int32_t entries, uint32_t seed = 7);

// A long record without star marks: passes only (a long session of passing, the cheapest entries
// to lay), or, with `points`, points of play drawn at random with one pass in fifty (a full
// board, captures all the time). The same length gives the same record.
MoveArray LongRecordMoves(int32_t entries, bool points);
