// Where the commands of the command table show on the desktop: the menu bar and the toolbar.
#pragma once

#include "commands/commandtable.h"

#include <QStringView>

#include <initializer_list>
#include <span>

struct MenuLayout {
    const char* title;
    // 0 is a separator line; 1, 2, ... (below the ids of any command) the submenus of
    // SubmenuLayout(), the first, the second, ...
    std::initializer_list<CommandId> items;
};
// The menu bar, left to right, each menu top to bottom.
std::span<const MenuLayout> MenuBarLayout();
// The submenus placed in the menus; the item 1 stands for the first of them.
std::span<const MenuLayout> SubmenuLayout();
constexpr CommandId SUBMENU_COORDINATES = 1;
// The right-click tools, for the board cursor's Shift+Enter as for the mouse.
constexpr CommandId SUBMENU_RCLICK_TOOLS = 2;
constexpr CommandId SUBMENU_LANGUAGE = 3;

// The toolbar, left to right; 0 is a separator. The buttons take the images of toolbar.png
// (16 x 15 each) in this order.
std::span<const CommandId> ToolBarLayout();

// A command by id name ("ID_PASS") or by number ("32785"), as the batch mode names it.
using ::FindCommand;
const CommandInfo* FindCommand(QStringView nameOrNumber);
