// Strings of stones and their liberties.
//
// A string is an ordered list of cells of one value, in the order they were entered. A string
// list is ordered head to tail and owns its strings. Where a cell is looked up, the string that
// holds it is the first one from the head among whose cells it occurs: the order of the list is
// behaviour, because the capture sweep walks it from the head.
#pragma once

#include "board.h"

#include <list>
#include <vector>

using CellList = std::vector<Cell>;
using StringList = std::list<CellList>;

// The first string from the head that holds c, or list.end().
StringList::iterator FindString(StringList& list, Cell c);
StringList::const_iterator FindString(const StringList& list, Cell c);

// Moves the string to the tail of its list, unless it is there already.
void MoveStringToTail(StringList& list, StringList::iterator s);

// Enters the stone at (x, y) into the list; its value (neither 0 nor 4) is already on the board.
// The stone joins the string of its first equal neighbour in the order W, E, N, S, absorbs the
// strings of the later equal neighbours, and its string ends as the tail of the list.
void AddStoneToStrings(StringList& list, const Board& board, int x, int y);

// The number of distinct empty cells orthogonally next to the string.
int CountLiberties(const Board& board, const CellList& string);
// Whether the string has a liberty at all (CountLiberties(board, string) != 0), found faster.
bool HasLiberty(const Board& board, const CellList& string);

// Empties the list and re-enters every stone of the board's points of play, column by column
// (x outer, y inner), using scratch to lift the stones off and put them back one at a time.
void RebuildStrings(StringList& list, Board& board, Board& scratch);

// Brings a list that was in step with its board back in step after the values of some cells
// changed: the strings holding a changed cell or a neighbour of one are regrouped into the
// maximal sets of equal connected stones, which go to the tail of the list. The other strings
// keep their places.
void RegroupStrings(StringList& list, const Board& board, const std::vector<Cell>& changed);

// Puts the strings of an in-step list into the order a rebuild gives them: a rebuild enters the
// stones column by column and moves the string of each stone to the tail, so each string ends
// up ordered by the last of its cells in that order. (The order of the cells within a string
// is not restored; nothing depends on it.)
void SortStringsAsRebuilt(StringList& list);

// Takes the stone at c off the board and out of the first string that holds it; what is left of
// that string falls apart into its connected parts, which take its place in the list in the
// order of their first cells on the board (column by column).
void TakeStoneOut(StringList& list, Board& board, Cell c);
