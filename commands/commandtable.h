// The one table of every command: id, id name, menu text, status-bar prompt, tooltip, keys,
// handler, enabling rule and check-mark rule. What a command does to the document and the view
// state, and when it may run, is here, without any toolkit: the desktop's menu bar, toolbar,
// shortcuts and status tips (input/commandset.h), the batch mode's `command NAME` and the web
// build all take the commands from it.
//
// Adding a command: give it an id in commandids.h, add one row to the table in commandtable.cpp
// (a handler that acts on the document, the view state, the history or the host, and a rule if
// it is not always enabled or shows a check mark), then place its id in the menu layout and/or
// the toolbar layout of input/commandlayout.cpp.
#pragma once

#include "commands/commandhost.h"
#include "commands/commandids.h"
#include "commands/viewstate.h"

#include <span>
#include <string_view>

class CClientDoc;
class CUndoHistory;

// What the command handlers act on. A front end without a history or a host has the commands
// that need them disabled.
struct CommandContext {
    CClientDoc& doc;
    CViewState& view;
    CUndoHistory* history = nullptr;
    CCommandHost* host = nullptr;
};

struct CommandInfo {
    CommandId id = 0;
    const char* name = nullptr;     // the id's name, "ID_BACK_ONE"
    const char* menuText = nullptr; // menu text, "&" before the mnemonic, "\t" before the key hint
    const char* prompt = nullptr;   // shown in the status bar while the item or button is hovered
    const char* tooltip = nullptr;  // pops up over the toolbar button
    const char* keys = nullptr;     // key sequences in portable text, separated by ';'
    void (*handler)(CommandContext&) = nullptr;       // nullptr: nobody handles it (disabled)
    bool usesHost = false;                            // the handler calls the host
    bool (*enabled)(const CommandContext&) = nullptr; // nullptr: always, when handled
    bool (*checked)(const CommandContext&) = nullptr; // nullptr: shows no check mark
};

// Every command, in the table's order.
std::span<const CommandInfo> CommandTable();
const CommandInfo* FindCommand(CommandId id);
const CommandInfo* FindCommandNamed(std::string_view name); // "ID_PASS"

// True when the command runs in this context: it has a handler, what it needs is there, and its
// rule allows it.
bool IsCommandEnabled(const CommandInfo& command, const CommandContext& context);
bool IsCommandChecked(const CommandInfo& command, const CommandContext& context);

enum class RunResult { Ran, Disabled, Unknown };
// Runs the command when it is enabled; a disabled or unknown command does nothing.
RunResult RunCommand(CommandId id, CommandContext& context);
