// Boards as text: one line per row y = 1..19, one character per column x = 1..19:
// '.' empty, 'X' black, 'O' white, 'F' flower, 'B' black-starred flower, 'W' white-starred
// flower, '?' anything else.
#pragma once

#include "board.h"

#include <string>

char StoneChar(int32_t value);
// The rows of the points of play, each followed by a newline.
std::string BoardRows(const Board& board);
