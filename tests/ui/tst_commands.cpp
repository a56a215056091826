// The commands as the user meets them: the exact menu texts, the toolbar order and images, the
// enabling rules on menu and toolbar, the keys, the check marks, the status bar prompts, and
// the fixed frame around them.
#include "uifixture.h"

#include "view/boardpainter.h"
#include "view/boardpictures.h"

#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <functional>

using Setup = std::function<void(UiFixture&)>;
// Lets QVariant hold a Setup, which addColumn and QFETCH need for the column of functions. The
// macro has to stand outside any namespace.
Q_DECLARE_METATYPE(Setup)

namespace {

// Every menu as "title: item | item | - | ...".
QStringList MenuBarText(QMenuBar* bar) {
    // Follows the order of the actions, so a moved item shows up as a difference. Each action of
    // the bar must have a menu, as top->menu() is used unchecked.
    QStringList menus;
    for (QAction* top : bar->actions()) {
        QStringList items;
        for (QAction* a : top->menu()->actions()) {
            // Hidden items are left out because the user does not see them.
            if (!a->isVisible())
                continue;
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        }
        menus << top->text() + QStringLiteral(": ") + items.join(QStringLiteral(" | "));
    }
    return menus;
}

// Lists the commands of the bar from left to right, read from each action's data, with 0 for a
// separator. Order and grouping can then be compared in one step.
QList<CommandId> ToolBarIds(QToolBar* bar) {
    QList<CommandId> ids;
    for (QAction* a : bar->actions())
        ids << (a->isSeparator() ? CommandId(0) : CommandId(a->data().toUInt()));
    return ids;
}

// Looks at the button itself and not at its action. An action without a button on the bar counts
// as not enabled.
bool ButtonEnabled(UiFixture& f, CommandId id) {
    QWidget* button = f.frame->toolBar()->widgetForAction(f.commands().action(id));
    return button && button->isEnabled();
}

// Commands expected to be disabled whatever the record holds; unhandledCommandsStayDisabled checks
// them against the whole command table.
const CommandId UNHANDLED[] = {ID_EDIT_CUT, ID_EDIT_PASTE, ID_NEXT_PANE, ID_PREV_PANE,
                               ID_SWITCH_CAPTURE_MODE};

} // namespace

class TestCommands : public QObject {
    Q_OBJECT
private slots:
    // Runs once before the tests. The settings are redirected first, so that the clearing happens
    // in the temporary ones; menuTexts needs the empty list for its greyed placeholder.
    void initTestCase() {
        UseTemporarySettings();
        ClearRecentFileSettings();
    }

    void menuTexts();
    void toolBarOrderTooltipsAndImages();
    void enablingRules_data();
    void enablingRules();
    void deletingAVariationAsksFirst();
    void unhandledCommandsStayDisabled();
    void keys_data();
    void keys();
    void checkMarks();
    void toolBarButtonsShowTheirState();
    void statusBarPrompts();
    void frameIsFixed();
};

void TestCommands::menuTexts() {
    UiFixture f;
    // One string for each menu, in the order of the bar. & marks the access key, and the part
    // after \t is the shortcut shown at the right.
    const QStringList expected = {
        "文件(&F): 新建(&N)\tCtrl+N | 打开(&O)...\tCtrl+O | 保存(&S)\tCtrl+S | 另存为(&A)... | "
        "棋局信息(&I)... | 导出图片(&E)... | 导出文本棋谱(&T)... | - | 打印(&P)...\tCtrl+P | "
        "打印预览(&V) | "
        "打印棋谱(&G)... | "
        "打印设置(&R)... | "
        "- | 最近文件 | - | 退出(&X)",
        "编辑(&E): 撤消(&U)\tCtrl+Z | 重做(&R)\tCtrl+Y | - | 剪切(&T)\tCtrl+X | 复制(&C)\tCtrl+C | "
        "粘贴(&P)\tCtrl+V",
        "虚着(&X): 虚着Pass(&P)",
        "打谱(&D): 后退一手(&B)\tCtrl+B | 前进一手(&F)\tCtrl+F | 后退十手 | 前进十手 | "
        "后退到开局(&S) | 前进到终局(&E) | - | 跳到指定手数(&G)...\tCtrl+G | "
        "下一注释(&N)\tCtrl+Down | "
        "上一注释(&R)\tCtrl+Up | - | 上一变化(&U)\tUp | 下一变化(&V)\tDown | 删除此变化(&D) | "
        "设为第一变化(&M) | - | "
        "自动打谱(&P)\tSpace | 自动打谱间隔(&I)... | - | 棋盘光标(&K)\tCtrl+K | 右键工具(&T)",
        "摆花子(&B): 虚着到尾数第8手(&B)\tCtrl+H",
        "查看(&V): 不显示手数(&H) | 显示最后1手手数(&A) | 显示最后10手手数(&X) | "
        "显示最后N手手数(&M)... | 显示全部手数(&N) | - | 坐标(&O) | 显示变化(&B) | - | "
        "注释窗格(&C) | "
        "变化窗格(&W) | 工具栏(&T) | 状态栏(&S)",
        "帮助(&H): 关于岚式三色围棋Triq(&A)...",
    };
    QCOMPARE(MenuBarText(f.frame->menuBar()), expected);
    // With no recent files the placeholder is greyed.
    QVERIFY(!f.commands().action(ID_FILE_MRU_FILE1)->isEnabled());
}

void TestCommands::toolBarOrderTooltipsAndImages() {
    UiFixture f;
    QToolBar* bar = f.frame->toolBar();
    // 25 buttons and four separators, written as 0. The tooltips below follow the same order
    // without the separators.
    const QList<CommandId> expected = {ID_FILE_NEW,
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
                                       ID_SWITCH_CAPTURE_MODE};
    QCOMPARE(ToolBarIds(bar), expected);

    const QStringList tooltips = {"新建",
                                  "打开",
                                  "保存",
                                  "剪切",
                                  "复制",
                                  "粘贴",
                                  "到开局",
                                  "后退10手",
                                  "后退1手",
                                  "前进1手",
                                  "前进10手",
                                  "到终局",
                                  "不显示手数",
                                  "显示最后1手手数",
                                  "显示最后10手手数",
                                  "显示全部手数",
                                  "虚着Pass",
                                  "虚着到尾数第8手",
                                  "定义鼠标右键点击手动删除棋串",
                                  "定义鼠标右键点击花棋串加黑星",
                                  "定义鼠标右键点击花棋串加白星",
                                  "定义鼠标右键点击加黑白星花棋串复原",
                                  "清空黑白星",
                                  "定义鼠标右键点击手动删除单个棋子",
                                  "确定分界手数切换提吃方式"};
    QStringList shown;
    // The strip holds the button images side by side, each 16 by 15 pixels. Both sides are
    // converted to the same format, because QImage compares unequal when the formats differ.
    const QImage strip =
        QImage(QStringLiteral(TRIQ_RES_DIR "/toolbar.png")).convertToFormat(QImage::Format_ARGB32);
    // Counts buttons only, as separators have no image. The button for ID_BACK_TO_START is the
    // seventh, so its image has index 6 and starts at x = 96.
    int image = 0;
    for (QAction* a : bar->actions()) {
        if (a->isSeparator())
            continue;
        auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(a));
        QVERIFY(button);
        shown << button->toolTip();
        // Asks for the size used in the strip, so that scaling does not alter the pixels.
        const QImage icon =
            a->icon().pixmap(QSize(16, 15)).toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(icon, strip.copy(16 * image, 0, 16, 15));
        ++image;
    }
    QCOMPARE(shown, tooltips);
}

// Each row brings a fresh fixture into a state and says whether the back, forward and save
// commands are then available.
void TestCommands::enablingRules_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<bool>("back");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("save");

    QTest::newRow("fresh record") << Setup([](UiFixture&) {}) << false << false << false;
    // Playing stones modifies the record, so save is available, but there is nothing to go forward
    // to.
    QTest::newRow("at the end") << Setup([](UiFixture& f) {
        f.play({{4, 4}, {5, 5}});
    }) << true << false << true;
    // One of two moves is shown, so both directions are open.
    QTest::newRow("inside the record") << Setup([](UiFixture& f) {
        f.play({{4, 4}, {5, 5}});
        f.run(ID_BACK_ONE);
    }) << true << true << true;
    // Going back does not undo anything: the record still has its two moves and still needs
    // saving.
    QTest::newRow("at the start") << Setup([](UiFixture& f) {
        f.play({{4, 4}, {5, 5}});
        f.run(ID_BACK_TO_START);
    }) << false << true << true;
    // A pass is a move like any other: it can be stepped back over and it makes the record worth
    // saving.
    QTest::newRow("after a pass") << Setup([](UiFixture& f) { f.run(ID_PASS); }) << true << false
                                  << true;
    // After the save, the stone is removed by hand and the stars are cleared. Neither may enable
    // save again, and the move itself is still there to step back over.
    QTest::newRow("saved, then a star and a hand edit") << Setup([](UiFixture& f) {
        // Static, so that the directory outlives this function and the saved file still exists
        // while enablingRules checks the fixture.
        static QTemporaryDir dir;
        f.play({{4, 4}});
        // On failure this leaves just the lambda, but the test is still recorded as failed.
        QVERIFY(f.frame->files().saveFileAs(dir.filePath(QStringLiteral("saved.tqp"))));
        f.run(ID_RCLICK_DELETE_STONE);
        f.rightClick({4, 4});
        f.run(ID_CLEAR_STARS);
    }) << true << false << false;
}

// The rules decide the menu items, the toolbar buttons and the commands themselves alike.
void TestCommands::enablingRules() {
    QFETCH(Setup, setup);
    QFETCH(bool, back);
    QFETCH(bool, forward);
    QFETCH(bool, save);
    UiFixture f;
    setup(f);
    // The three back commands share one rule and so do the three forward commands, so three
    // expected values cover seven commands.
    const struct {
        CommandId id;
        bool enabled;
    } expected[] = {
        {ID_BACK_ONE, back},       {ID_BACK_TEN, back},       {ID_BACK_TO_START, back},
        {ID_FORWARD_ONE, forward}, {ID_FORWARD_TEN, forward}, {ID_FORWARD_TO_END, forward},
        {ID_FILE_SAVE, save},
    };
    // Checks the menu action, the toolbar button and the command set separately, since each could
    // get out of step with the others. The command's name is the failure message.
    for (const auto& e : expected) {
        const QByteArray name = FindCommand(e.id)->name;
        QVERIFY2(f.commands().action(e.id)->isEnabled() == e.enabled, name);
        QVERIFY2(ButtonEnabled(f, e.id) == e.enabled, name);
        QVERIFY2(f.commands().isEnabled(e.id) == e.enabled, name);
    }
}

void TestCommands::unhandledCommandsStayDisabled() {
    UiFixture f;
    f.play({{4, 4}});
    // One step back from the only move leaves a record that has a move, with the position at its
    // start.
    f.run(ID_BACK_ONE);
    for (const CommandInfo& c : CommandTable()) {
        const bool unhandled =
            std::find(std::begin(UNHANDLED), std::end(UNHANDLED), c.id) != std::end(UNHANDLED);
        // A command with its own enabling function depends on the state of the record and is
        // skipped here unless it is in UNHANDLED.
        const bool ruled = c.enabled != nullptr;
        if (unhandled) {
            QVERIFY2(!f.commands().action(c.id)->isEnabled(), c.name);
            // Greying the item is not enough: running the command directly must be refused as
            // well.
            QCOMPARE(f.commands().run(c.id), CCommandSet::RunResult::Disabled);
        } else if (!ruled) {
            // Without an enabling function a command must be available in this state too.
            QVERIFY2(f.commands().action(c.id)->isEnabled(), c.name);
        }
    }
    // The same must hold on the toolbar, checked on two of the buttons.
    QVERIFY(!ButtonEnabled(f, ID_SWITCH_CAPTURE_MODE));
    QVERIFY(!ButtonEnabled(f, ID_EDIT_CUT));
}

void TestCommands::keys_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("curMove"); // after three moves, stepped back to move 2
    // Length of the line of play after the key; 3 means that the record was not touched.
    QTest::addColumn<int>("moveCount");

    QTest::newRow("Ctrl+B steps back") << QKeySequence(QStringLiteral("Ctrl+B")) << 1 << 3;
    QTest::newRow("Ctrl+F steps forward") << QKeySequence(QStringLiteral("Ctrl+F")) << 3 << 3;
    // From move 2, six passes lead to move 8. The count is 8 and not 9, because the old third move
    // does not belong to the new line.
    QTest::newRow("Ctrl+H passes to the eighth")
        << QKeySequence(QStringLiteral("Ctrl+H")) << 8 << 8;
    QTest::newRow("Ctrl+N starts a new record") << QKeySequence(QStringLiteral("Ctrl+N")) << 0 << 0;
    // Undo puts back the record and the position from before the third move.
    for (const char* key : {"Ctrl+Z", "Alt+Backspace"})
        QTest::addRow("%s undoes", key) << QKeySequence(QString::fromLatin1(key)) << 2 << 2;
    // Copying must leave the position at 2 of 3.
    for (const char* key : {"Ctrl+C", "Ctrl+Ins"})
        QTest::addRow("%s copies, the record stays", key)
            << QKeySequence(QString::fromLatin1(key)) << 2 << 3;
    // These are the keys one expects for cut, paste and switching panes, which stay disabled, so
    // position and count must not change.
    for (const char* key : {"Ctrl+X", "Ctrl+V", "Shift+Del", "Shift+Ins", "F6", "Shift+F6"})
        QTest::addRow("%s does nothing", key) << QKeySequence(QString::fromLatin1(key)) << 2 << 3;
}

void TestCommands::keys() {
    QFETCH(QKeySequence, key);
    QFETCH(int, curMove);
    QFETCH(int, moveCount);
    UiFixture f;
    // Shortcuts only work in the active window, so without this the key press might go nowhere.
    QVERIFY(f.activate());
    f.play({{4, 4}, {5, 5}, {6, 6}});
    // Gives each row the same start, move 2 of 3, from which a step in either direction can be
    // seen.
    f.run(ID_BACK_ONE);
    // Sends the key to the frame as a user would, so the shortcut itself is tested and not just
    // its command.
    QTest::keySequence(f.frame.get(), key);
    QCOMPARE(f.doc.curMove(), curMove);
    QCOMPARE(f.doc.moveCount(), moveCount);
}

// The buttons of the number modes and of the right-click tools look pressed while theirs is in
// use, and plain again once another is picked.
void TestCommands::toolBarButtonsShowTheirState() {
    UiFixture f;
    // Each pair belongs to one group, so triggering the second command releases the button of the
    // first.
    const struct {
        CommandId id, other;
    } pairs[] = {{ID_SHOW_LAST_ONE, ID_HIDE_NUMBERS},
                 {ID_SHOW_LAST_TEN, ID_HIDE_NUMBERS},
                 {ID_SHOW_ALL_NUMBERS, ID_HIDE_NUMBERS},
                 {ID_RCLICK_BLACK_STAR, ID_RCLICK_RESTORE},
                 {ID_RCLICK_DELETE_STRING, ID_RCLICK_DELETE_STONE}};
    for (const auto& [id, other] : pairs) {
        QAction* action = f.commands().action(id);
        QWidget* button = f.frame->toolBar()->widgetForAction(action);
        QVERIFY2(button, FindCommand(id)->name);
        // Makes sure that the button is released before its plain picture is taken, whatever the
        // previous pair left behind.
        f.commands().action(other)->trigger();
        const QImage idle = button->grab().toImage();
        action->trigger();
        QVERIFY(action->isChecked());
        // Compares pictures, because an action can be checked without its button looking any
        // different.
        QVERIFY2(button->grab().toImage() != idle, FindCommand(id)->name);
        f.commands().action(other)->trigger();
        // The picture must match the first one exactly, so no trace of the pressed state may
        // remain.
        QCOMPARE(button->grab().toImage(), idle);
    }
}

// The 查看 menu and the toolbar mark the number mode in use, one at a time, and a count chosen
// as N that is 1 or 10 marks the fixed item; the toolbar shows the right-click tool in use
// pressed, also when it is picked again. The bar switches are checked while their bar shows,
// and the toolbar comes back at the top with all its buttons.
void TestCommands::checkMarks() {
    const CommandId modes[] = {ID_HIDE_NUMBERS, ID_SHOW_LAST_ONE, ID_SHOW_LAST_TEN, ID_SHOW_LAST_N,
                               ID_SHOW_ALL_NUMBERS};
    const CommandId tools[] = {ID_RCLICK_DELETE_STRING, ID_RCLICK_BLACK_STAR, ID_RCLICK_WHITE_STAR,
                               ID_RCLICK_RESTORE, ID_RCLICK_DELETE_STONE};
    // The steps run in one fixture and build on each other. A mode step must not change the tool
    // and a tool step must not change the mode. For example, answering 10 to the question for N
    // marks ID_SHOW_LAST_TEN while ID_RCLICK_BLACK_STAR stays pressed.
    const struct {
        CommandId run;
        int count; // the answer to the question for N
        CommandId marked;
        CommandId tool; // 0: none picked
    } steps[] = {
        {0, 0, ID_HIDE_NUMBERS, 0},
        {ID_SHOW_LAST_TEN, 0, ID_SHOW_LAST_TEN, 0},
        {ID_RCLICK_BLACK_STAR, 0, ID_SHOW_LAST_TEN, ID_RCLICK_BLACK_STAR},
        {ID_SHOW_LAST_N, 7, ID_SHOW_LAST_N, ID_RCLICK_BLACK_STAR},
        {ID_RCLICK_BLACK_STAR, 0, ID_SHOW_LAST_N, ID_RCLICK_BLACK_STAR},
        {ID_SHOW_LAST_ONE, 0, ID_SHOW_LAST_ONE, ID_RCLICK_BLACK_STAR},
        {ID_SHOW_LAST_N, 10, ID_SHOW_LAST_TEN, ID_RCLICK_BLACK_STAR},
        {ID_RCLICK_RESTORE, 0, ID_SHOW_LAST_TEN, ID_RCLICK_RESTORE},
        {ID_SHOW_ALL_NUMBERS, 0, ID_SHOW_ALL_NUMBERS, ID_RCLICK_RESTORE},
        {ID_SHOW_LAST_N, 1, ID_SHOW_LAST_ONE, ID_RCLICK_RESTORE},
        {ID_RCLICK_DELETE_STONE, 0, ID_SHOW_LAST_ONE, ID_RCLICK_DELETE_STONE},
        {ID_HIDE_NUMBERS, 0, ID_HIDE_NUMBERS, ID_RCLICK_DELETE_STONE},
    };
    UiFixture f;
    auto button = [&](CommandId id) {
        return qobject_cast<QToolButton*>(
            f.frame->toolBar()->widgetForAction(f.commands().action(id)));
    };
    for (const auto& step : steps) {
        // The answer has to be queued before the command is triggered, as the question comes up
        // during the trigger.
        if (step.count)
            f.dialogs.queueLastNumberCount(step.count);
        // The first step runs nothing and checks the state of a new window: numbers hidden, no
        // tool picked.
        if (step.run)
            f.commands().action(step.run)->trigger();
        // Goes through all the modes, so a mark left on the previous one is caught as well as a
        // missing one.
        for (CommandId id : modes)
            QVERIFY2(f.commands().action(id)->isChecked() == (id == step.marked),
                     FindCommand(id)->name);
        for (CommandId id : tools) {
            QVERIFY2(f.commands().action(id)->isChecked() == (id == step.tool),
                     FindCommand(id)->name);
            QVERIFY2(button(id)->isChecked() == (id == step.tool), FindCommand(id)->name);
        }
        // ID_SHOW_LAST_N has no toolbar button, so button() would return null for it.
        if (step.marked != ID_SHOW_LAST_N)
            QVERIFY(button(step.marked)->isChecked());
    }
    QVERIFY(f.commands().action(ID_VIEW_TOOLBAR)->isChecked());
    QVERIFY(f.commands().action(ID_VIEW_STATUS_BAR)->isChecked());

    // The same command hides the bar and shows it again, and the check mark must follow both
    // times.
    f.run(ID_VIEW_TOOLBAR);
    QVERIFY(!f.frame->toolBar()->isVisible());
    QVERIFY(!f.commands().action(ID_VIEW_TOOLBAR)->isChecked());
    f.run(ID_VIEW_TOOLBAR);
    QVERIFY(f.frame->toolBar()->isVisible());
    QVERIFY(f.commands().action(ID_VIEW_TOOLBAR)->isChecked());
    QCOMPARE(f.frame->toolBarArea(f.frame->toolBar()), Qt::TopToolBarArea);
    // Four separators and 29 entries in all, as in toolBarOrderTooltipsAndImages, so nothing was
    // lost or added while the bar was hidden.
    QCOMPARE(ToolBarIds(f.frame->toolBar()).count(CommandId(0)), 4);
    QCOMPARE(ToolBarIds(f.frame->toolBar()).size(), 29);

    f.run(ID_VIEW_STATUS_BAR);
    QVERIFY(!f.frame->statusBar()->isVisible());
    QVERIFY(!f.commands().action(ID_VIEW_STATUS_BAR)->isChecked());
}

// "就绪" while nothing is hovered, the command's prompt while it is.
void TestCommands::statusBarPrompts() {
    UiFixture f;
    // The label is found by its object name, which must stay "ReadyPane" in the frame for this
    // test to work.
    auto* ready = f.frame->statusBar()->findChild<QLabel*>(QStringLiteral("ReadyPane"));
    QVERIFY(ready);
    QCOMPARE(ready->text(), QStringLiteral("就绪"));
    QVERIFY(ready->isVisible());
    QStringList indicators;
    for (QLabel* l : f.frame->statusBar()->findChildren<QLabel*>(QStringLiteral("Indicator")))
        indicators << l->text();
    QCOMPARE(indicators, (QStringList{"大写", "数字", "滚动"}));

    QToolBar* bar = f.frame->toolBar();
    QWidget* pass = bar->widgetForAction(f.commands().action(ID_PASS));
    // Hovering is handled through events, so the message may appear a little later; QTRY_COMPARE
    // keeps the event loop running until it does.
    QTest::mouseMove(pass);
    QTRY_COMPARE(f.frame->statusBar()->currentMessage(), QStringLiteral("Pass 1手/虚着1手"));
    // The prompt takes the place of the ready text, so the two are not visible together.
    QVERIFY(!ready->isVisible());
    // Moving onto the board leaves the button, which must clear the prompt and bring the ready
    // text back.
    QTest::mouseMove(f.frame->view(), QPoint(300, 300));
    QTRY_VERIFY(f.frame->statusBar()->currentMessage().isEmpty());
    QVERIFY(ready->isVisible());

    // The other prompts are read from the actions directly, without hovering. That also reaches
    // commands that are only in a menu.
    const struct {
        CommandId id;
        const char* prompt;
    } prompts[] = {
        {ID_PASS_TO_EIGHTH, "虚着到尾数第8手"},
        {ID_BACK_TO_START, "到棋谱还没有落子的开始"},
        {ID_RCLICK_DELETE_STRING, "定义鼠标右键点删除棋串"},
        {ID_FILE_NEW, "建立新文档"},
        {ID_FILE_MRU_FILE1, "打开该文档"},
        {ID_APP_EXIT, "退出应用程序；提示保存文档"},
        {ID_VIEW_STATUS_BAR, "显示或隐藏状态栏"},
    };
    for (const auto& p : prompts)
        QCOMPARE(f.commands().action(p.id)->statusTip(), QString::fromUtf8(p.prompt));
}

void TestCommands::frameIsFixed() {
    UiFixture f;
    const QString caption =
        QStringLiteral("岚式三色围棋Triq2.5  \u2026\u2026 岚式围棋Huaqi单机打谱程序 \u2026\u2026");
    QCOMPARE(f.frame->windowTitle(), caption);
    // The bar can neither be dragged nor torn off, and the top is the one place allowed for it.
    QVERIFY(!f.frame->toolBar()->isMovable());
    QVERIFY(!f.frame->toolBar()->isFloatable());
    QCOMPARE(f.frame->toolBar()->allowedAreas(), Qt::TopToolBarArea);
    // Every button fits: no overflow menu.
    for (QAction* a : f.frame->toolBar()->actions())
        if (!a->isSeparator())
            QVERIFY(f.frame->toolBar()->widgetForAction(a)->isVisible());

    // The client area is 610 x 680, and the view holds the board and the caption line.
    const int client = f.frame->height() - f.frame->menuBar()->height();
    QCOMPARE(f.frame->width(), 610);
    QVERIFY(client >= 680);
    // The view may be larger than the board picture but not smaller, or part of the picture would
    // be cut off.
    QVERIFY(f.view().width() >= BoardPictureSize().width());
    QVERIFY(f.view().height() >= BoardPictureSize().height());

    QTemporaryDir dir;
    // Saves a record and opens it again, as both give it a file name. The window title must remain
    // the fixed caption even then.
    f.play({{4, 4}});
    QVERIFY(f.frame->files().saveFileAs(dir.filePath(QStringLiteral("a.tqp"))));
    QVERIFY(f.frame->files().openFile(dir.filePath(QStringLiteral("a.tqp"))));
    QCOMPARE(f.frame->windowTitle(), caption);
}

// 删除此变化 asks before it takes more than one move away; 否 keeps them, and undo brings back
// what it took.
void TestCommands::deletingAVariationAsksFirst() {
    UiFixture f;
    f.play({{4, 4}, {16, 16}, {4, 16}});
    // At move 2 of 3 just one move lies ahead, so the deletion takes a single move away.
    f.run(ID_BACK_ONE);
    f.run(ID_DELETE_VARIATION); // one move: no question
    QCOMPARE(f.dialogs.yesNoQuestions().size(), 0);
    QCOMPARE(f.doc.moveCount(), 2);
    // From the start, the deletion would now take both remaining moves, which calls for the
    // question.
    f.run(ID_BACK_TO_START);
    // Answers the next question only. The deletion after it has no queued answer and gets a yes.
    f.dialogs.queueYesNoAnswer(false);
    f.run(ID_DELETE_VARIATION);
    // The list holds exactly one question, so the first deletion asked nothing, and the text names
    // the 2 moves at stake.
    QCOMPARE(f.dialogs.yesNoQuestions(),
             QStringList{QStringLiteral("确实要删除此变化吗？它共有 2 手，删除后可以撤消。")});
    QCOMPARE(f.doc.moveCount(), 2);
    f.run(ID_DELETE_VARIATION); // answered 是
    QCOMPARE(f.doc.moveCount(), 0);
    // With no moves left there is nothing to delete, so the command must be disabled.
    QVERIFY(!f.commands().isEnabled(ID_DELETE_VARIATION));
    // One undo brings back both moves, as a deletion is a single step. The refused deletion left
    // no step of its own, so the next undo already restores the third move.
    f.run(ID_EDIT_UNDO);
    QCOMPARE(f.doc.moveCount(), 2);
    f.run(ID_EDIT_UNDO);
    QCOMPARE(f.doc.moveCount(), 3);
}

// Real widgets are created, shown and grabbed here, so a full QApplication is needed.
QTEST_MAIN(TestCommands)
#include "tst_commands.moc"
