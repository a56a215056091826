// CCommandSet: the QActions of the command table, and the menu bar and toolbar built from them.
// Every action runs its command through run(); update() re-evaluates enabling, check marks and
// the recent-file entries, and is called whenever the document or the window changes.
#pragma once

#include "commandlayout.h"

#include <QHash>
#include <QObject>

#include <functional>

class QAction;
class QMenuBar;
class QToolBar;
class QWidget;

class CCommandSet : public QObject {
    Q_OBJECT
public:
    // Creates the actions; call update() once the context can answer.
    CCommandSet(const CommandContext& context, QObject* parent = nullptr);

    // Called before every command is run, before its rule is asked (an edit in progress
    // elsewhere is finished there, which may enable Save).
    void setBeforeRun(std::function<void()> beforeRun) { m_beforeRun = std::move(beforeRun); }

    using RunResult = ::RunResult;
    // Runs the command when it is enabled (RunCommand); a disabled or unknown command does
    // nothing.
    RunResult run(CommandId id);

    QAction* action(CommandId id) const { return m_actions.value(id); }
    bool isEnabled(CommandId id) const;

    // Fills the menu bar from the menu layout.
    void buildMenuBar(QMenuBar* menuBar) const;
    // Fills the toolbar from the toolbar layout, with the images of the toolbar strip.
    void buildToolBar(QToolBar* toolBar) const;
    // Makes every shortcut work in the window, also those of commands without a menu item.
    void addShortcutsTo(QWidget* window) const;

    void update();

private:
    CommandContext m_context;
    QHash<CommandId, QAction*> m_actions;
    std::function<void()> m_beforeRun;
};
