// Command ids. The program's own commands are 32774..32801, and those added since from 32810
// on; the ids from 57600 up are the standard file, edit, window and help commands, numbered as
// desktop programs of this kind number them (57644 is their redo).
#pragma once

#include <cstdint>

using CommandId = uint16_t;

// The program's own commands.
constexpr CommandId ID_PASS_TO_EIGHTH = 32774;
constexpr CommandId ID_BACK_ONE = 32776;
constexpr CommandId ID_FORWARD_ONE = 32778;
constexpr CommandId ID_BACK_TO_START = 32780;
constexpr CommandId ID_FORWARD_TO_END = 32782;
constexpr CommandId ID_PASS = 32785;
constexpr CommandId ID_SHOW_LAST_TEN = 32787;
constexpr CommandId ID_SHOW_ALL_NUMBERS = 32790;
constexpr CommandId ID_SHOW_LAST_ONE = 32791;
constexpr CommandId ID_RCLICK_DELETE_STRING = 32792;
constexpr CommandId ID_RCLICK_BLACK_STAR = 32793;
constexpr CommandId ID_RCLICK_WHITE_STAR = 32794;
constexpr CommandId ID_RCLICK_RESTORE = 32795;
constexpr CommandId ID_RCLICK_DELETE_STONE = 32796;
constexpr CommandId ID_CLEAR_STARS = 32797;
constexpr CommandId ID_BACK_TEN = 32798;
constexpr CommandId ID_FORWARD_TEN = 32799;
constexpr CommandId ID_SWITCH_CAPTURE_MODE = 32800;
constexpr CommandId ID_HIDE_NUMBERS = 32801;
// Going to a move, and the board picture as a file.
constexpr CommandId ID_GO_TO_MOVE = 32810;
constexpr CommandId ID_FILE_EXPORT_PICTURE = 32811;
// The record in its text form.
constexpr CommandId ID_FILE_EXPORT_TEXT = 32812;
// The game record printed as numbered figures.
constexpr CommandId ID_FILE_PRINT_FIGURES = 32830;
// Numbers on any count of the latest moves, and stepping through the record by itself.
constexpr CommandId ID_SHOW_LAST_N = 32840;
constexpr CommandId ID_AUTOPLAY = 32841;
constexpr CommandId ID_AUTOPLAY_INTERVAL = 32842;
// The comment pane and the game information.
constexpr CommandId ID_VIEW_COMMENT_PANE = 32843;
constexpr CommandId ID_FILE_GAME_INFO = 32844;
// Going to the moves that carry a comment.
constexpr CommandId ID_NEXT_COMMENT = 32845;
constexpr CommandId ID_PREV_COMMENT = 32846;
// How the board names its points: from the centre, or in the standard letters and numbers.
constexpr CommandId ID_COORDINATES_CENTRE = 32847;
constexpr CommandId ID_COORDINATES_STANDARD = 32848;
// Playing the board from the keys: a cursor moved with the arrow keys.
constexpr CommandId ID_BOARD_CURSOR = 32849;
// Moving through the variations, deleting and reordering them; showing them.
constexpr CommandId ID_PREV_VARIATION = 32850;
constexpr CommandId ID_NEXT_VARIATION = 32851;
constexpr CommandId ID_DELETE_VARIATION = 32852;
constexpr CommandId ID_VARIATION_FIRST = 32853;
constexpr CommandId ID_SHOW_VARIATIONS = 32854;
constexpr CommandId ID_VARIATION_PANE = 32855;

// Standard commands.
constexpr CommandId ID_FILE_NEW = 57600;
constexpr CommandId ID_FILE_OPEN = 57601;
constexpr CommandId ID_FILE_SAVE = 57603;
constexpr CommandId ID_FILE_SAVE_AS = 57604;
constexpr CommandId ID_FILE_PRINT_SETUP = 57606;
constexpr CommandId ID_FILE_PRINT = 57607;
constexpr CommandId ID_FILE_PRINT_DIRECT = 57608;
constexpr CommandId ID_FILE_PRINT_PREVIEW = 57609;
constexpr CommandId ID_FILE_MRU_FILE1 = 57616;
constexpr CommandId ID_FILE_MRU_FILE2 = 57617;
constexpr CommandId ID_FILE_MRU_FILE3 = 57618;
constexpr CommandId ID_FILE_MRU_FILE4 = 57619;
constexpr CommandId ID_EDIT_COPY = 57634;
constexpr CommandId ID_EDIT_CUT = 57635;
constexpr CommandId ID_EDIT_PASTE = 57637;
constexpr CommandId ID_EDIT_UNDO = 57643;
constexpr CommandId ID_EDIT_REDO = 57644;
constexpr CommandId ID_APP_ABOUT = 57664;
constexpr CommandId ID_APP_EXIT = 57665;
constexpr CommandId ID_NEXT_PANE = 57680;
constexpr CommandId ID_PREV_PANE = 57681;
constexpr CommandId ID_VIEW_TOOLBAR = 59392;
constexpr CommandId ID_VIEW_STATUS_BAR = 59393;

constexpr int RECENT_FILE_COUNT = 4; // ID_FILE_MRU_FILE1 .. ID_FILE_MRU_FILE4
