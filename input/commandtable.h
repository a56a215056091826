// The one table of every command: id, id name, menu text, status-bar prompt, tooltip, keys,
// handler and enabling rule. The menu bar, the toolbar, the shortcuts, the status tips and the
// batch mode's `command NAME` are all built from it.
//
// Adding a command: give it an id in commandids.h, add one row to the table in commandtable.cpp
// (a handler that calls the view, the document or CAppServices, and a rule if it is not always
// enabled), then place its id in the menu layout and/or the toolbar layout below it.
#pragma once

#include "commandids.h"
#include "commandtarget.h"

#include <QStringView>

#include <initializer_list>
#include <span>

struct CommandInfo {
    CommandId id = 0;
    const char* name = nullptr;     // the id's name, "ID_BACK_ONE"
    const char* menuText = nullptr; // menu text, "&" before the mnemonic, "\t" before the key hint
    const char* prompt = nullptr;   // shown in the status bar while the item or button is hovered
    const char* tooltip = nullptr;  // pops up over the toolbar button
    const char* keys = nullptr;     // key sequences in portable text, separated by ';'
    void (*handler)(CommandContext&) = nullptr;       // nullptr: nobody handles it (disabled)
    bool (*enabled)(const CommandContext&) = nullptr; // nullptr: always, when handled
    bool (*checked)(const CommandContext&) = nullptr; // nullptr: shows no check mark
};

// Every command, in the table's order: the menu and toolbar layouts below decide where each one
// shows, and the look-ups below search the whole table.
std::span<const CommandInfo> CommandTable();
const CommandInfo* FindCommand(CommandId id);
// By id name ("ID_PASS") or by number ("32785").
const CommandInfo* FindCommand(QStringView nameOrNumber);

// True when the command runs in this context: it has a handler and its rule allows it.
bool IsCommandEnabled(const CommandInfo& command, const CommandContext& context);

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

// The toolbar, left to right; 0 is a separator. The buttons take the images of toolbar.png
// (16 x 15 each) in this order.
std::span<const CommandId> ToolBarLayout();
