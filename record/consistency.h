// A full check of the document's invariants, for tests and fuzzing.
#pragma once

#include <string>

class CClientDoc;

// Empty when the document is consistent; otherwise a description of the first fault:
// - every frame cell of both boards holds 4, except the two pass cells;
// - on every point of play the rule board equals the display board, except that a black-starred
//   flower (5) stands with 1 and a white-starred one (6) with -1;
// - the display strings on the points of play are exactly the maximal connected sets of equal
//   value on the display board, and so are the rule strings on the rule board;
// - 0 <= the replay position <= the number of record entries, and every entry is a point of
//   play or a pass cell;
// - the star annotations agree in count, every annotation has one value per cell, and every
//   index in the map is below the count and used once;
// - the tree, when there is one: its line of current continuations is the record, its links
//   agree, and the notes it keeps are for nodes off the line.
std::string CheckConsistency(const CClientDoc& doc);
