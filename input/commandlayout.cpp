/*
 * Keeps the order of the menus and the toolbar in constant tables, and finds a command from typed
 * text. CCommandSet walks the tables through the spans and looks up its action for each id, so a
 * change of order here is all it takes to move a menu item.
 */
#include "commandlayout.h"

#include <QLatin1String>

namespace {

// The titles are also the source texts looked up for translation in the "Menu" context, so a
// reworded title no longer matches its translation.
const MenuLayout MENUS[] = {
    {"文件(&F)",
     {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_GAME_INFO,
      ID_FILE_EXPORT_PICTURE, ID_FILE_EXPORT_TEXT, 0, ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW,
      ID_FILE_PRINT_FIGURES, ID_FILE_PRINT_SETUP, 0, ID_FILE_MRU_FILE1, ID_FILE_MRU_FILE2,
      ID_FILE_MRU_FILE3, ID_FILE_MRU_FILE4, 0, ID_APP_EXIT}},
    {"编辑(&E)", {ID_EDIT_UNDO, ID_EDIT_REDO, 0, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE}},
    {"虚着(&X)", {ID_PASS}},
    {"打谱(&D)",
     {ID_BACK_ONE,
      ID_FORWARD_ONE,
      ID_BACK_TEN,
      ID_FORWARD_TEN,
      ID_BACK_TO_START,
      ID_FORWARD_TO_END,
      0,
      ID_GO_TO_MOVE,
      ID_NEXT_COMMENT,
      ID_PREV_COMMENT,
      0,
      ID_PREV_VARIATION,
      ID_NEXT_VARIATION,
      ID_DELETE_VARIATION,
      ID_VARIATION_FIRST,
      0,
      ID_AUTOPLAY,
      ID_AUTOPLAY_INTERVAL,
      0,
      ID_BOARD_CURSOR,
      SUBMENU_RCLICK_TOOLS}},
    {"摆花子(&B)", {ID_PASS_TO_EIGHTH}},
    {"查看(&V)",
     {ID_HIDE_NUMBERS, ID_SHOW_LAST_ONE, ID_SHOW_LAST_TEN, ID_SHOW_LAST_N, ID_SHOW_ALL_NUMBERS, 0,
      SUBMENU_COORDINATES, ID_SHOW_VARIATIONS, 0, ID_VIEW_COMMENT_PANE, ID_VARIATION_PANE,
      ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR}},
    {"帮助(&H)", {ID_APP_ABOUT}},
};

// Order matters: an item n in MENUS opens entry n - 1 here, so SUBMENU_RCLICK_TOOLS (2) opens the
// second.
const MenuLayout SUBMENUS[] = {
    {"坐标(&O)", {ID_COORDINATES_CENTRE, ID_COORDINATES_STANDARD}},
    {"右键工具(&T)",
     {ID_RCLICK_DELETE_STRING, ID_RCLICK_DELETE_STONE, ID_RCLICK_BLACK_STAR, ID_RCLICK_WHITE_STAR,
      ID_RCLICK_RESTORE, 0, ID_CLEAR_STARS}},
};

// Separators take no image: ID_BACK_TO_START, the seventh button, takes image 6, at x = 96 in the
// strip. Inserting or moving a button shifts the images after it.
const CommandId TOOLBAR[] = {
    ID_FILE_NEW,
    ID_FILE_OPEN,
    ID_FILE_SAVE,
    ID_EDIT_CUT,
    ID_EDIT_COPY,
    ID_EDIT_PASTE,
    0,
    ID_BACK_TO_START,
    ID_BACK_TEN,
    ID_BACK_ONE,
    ID_FORWARD_ONE,
    ID_FORWARD_TEN,
    ID_FORWARD_TO_END,
    0,
    ID_HIDE_NUMBERS,
    ID_SHOW_LAST_ONE,
    ID_SHOW_LAST_TEN,
    ID_SHOW_ALL_NUMBERS,
    0,
    ID_PASS,
    ID_PASS_TO_EIGHTH,
    0,
    ID_RCLICK_DELETE_STRING,
    ID_RCLICK_BLACK_STAR,
    ID_RCLICK_WHITE_STAR,
    ID_RCLICK_RESTORE,
    ID_CLEAR_STARS,
    ID_RCLICK_DELETE_STONE,
    ID_SWITCH_CAPTURE_MODE,
};

} // namespace

std::span<const MenuLayout> MenuBarLayout() { return MENUS; }
std::span<const MenuLayout> SubmenuLayout() { return SUBMENUS; }
std::span<const CommandId> ToolBarLayout() { return TOOLBAR; }

const CommandInfo* FindCommand(QStringView nameOrNumber) {
    bool isNumber = false;
    const uint number = nameOrNumber.toUInt(&isNumber);
    // Decimal digits only; a number too large is refused before the cast could change it.
    if (isNumber)
        return number <= 0xFFFF ? FindCommand(static_cast<CommandId>(number)) : nullptr;
    // Names must match exactly, case included.
    for (const CommandInfo& command : CommandTable())
        if (nameOrNumber == QLatin1String(command.name))
            return &command;
    return nullptr;
}
