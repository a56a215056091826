// The position as the document keeps it: the three boards, the two string lists and the
// capture counters, plus the procedures that change more than one of them at once.
#pragma once

#include "board.h"
#include "strings.h"

#include <cstdint>

struct Position {
    Board m_displayBoard;            // what is drawn and what the right-click tools act on
    Board m_ruleBoard;               // what the capture rule sees: a starred flower holds its side
    Board m_scratchBoard;            // only meaningful while a string list is rebuilt
    int32_t m_nCaptureCount = 0;     // strings removed by the sweep since the record was cleared
    int32_t m_nPrevCaptureCount = 0; // m_nCaptureCount when the latest sweep began
    StringList m_displayStrings;     // built on m_displayBoard
    StringList m_ruleStrings;        // built on m_ruleBoard

    // All boards reset, both lists empty. The counters are left alone.
    void Clear();
};

// The capture sweep over the rule strings and board: every black or white string without a
// liberty is removed from both boards, walking from the head. A string removed early frees
// liberties for the strings after it, and the latest move's string is the tail, so a move that
// captures keeps its liberties while a move that captures nothing and has none removes itself.
// The display strings of the removed stones are dropped with them.
void RemoveDeadStrings(Position& pos);

// The same sweep after a stone was placed at cell on a position where every black and white
// string had a liberty: only the strings holding the cell or one of its neighbours can have lost
// their last liberty, so only they are examined, in list order. The result is the full sweep's.
void RemoveDeadStringsAround(Position& pos, Cell cell);

// Lays one record entry with the stone value of its move number, on a position where every black
// and white string has a liberty. On a point of play the stone goes onto both boards and into
// both string lists, and the strings around it are swept; a stone found there is taken off
// first, as if removed by hand (a record can hold a move played where a stone had been deleted
// by hand, and replay does not delete it). A pass cell only takes the value in its frame cell
// of both boards.
void LayEntry(Position& pos, Cell cell, int32_t value);

// Puts the rule string holding cell last (if any holds it), so the sweep examines it last.
void MoveRuleStringOfCellToTail(Position& pos, Cell cell);

// Rebuilds the display strings from the display board, so that they are again exactly the
// maximal sets of equal connected stones on the points of play.
void RebuildDisplayStrings(Position& pos);
