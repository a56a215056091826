// Comments and game information on screen: the comment pane (hidden until shown, remembered,
// showing and editing the comment on the move on the board, written into the record once per
// edit), the 棋局信息 dialog and the players in the status bar.
#include "uifixture.h"

#include "dialogs/gameinfodlg.h"
#include "window/autoplay.h"
#include "window/commentpane.h"
#include "window/recordpanes.h"
#include "window/viewsettings.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTemporaryDir>

#include <functional>

namespace {

// How many times the comments or the game information changed.
class NotesLog : public CDocObserver {
public:
    explicit NotesLog(CClientDoc& doc) : m_doc(doc) { doc.AddObserver(this); }
    ~NotesLog() override { m_doc.RemoveObserver(this); }
    int changes = 0;

private:
    void OnDocumentChanged(const CClientDoc&, unsigned what) override {
        if (what & DOC_NOTES)
            ++changes;
    }
    CClientDoc& m_doc;
};

const GameInfo FULL_INFO = {"张三", "李四", "2026-12-18", "杭州", "岚式杯", "黑胜", "第一局\n加赛"};

std::string Comment(const UiFixture& f, int32_t move) { return f.doc.comment(move); }

// Types into the editor the way the keyboard does: the cursor at the end, then the text.
void Type(QPlainTextEdit* editor, const QString& text) {
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    editor->insertPlainText(text);
}

} // namespace

class TestNotes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseTemporarySettings(); }
    void init() { StoreCommentPaneShown(false); }

    void paneIsHiddenUntilShownAndRemembered();
    void paneShowsTheMoveOnTheBoard();
    void anEditIsWrittenOnceWhenItEnds();
    void anEditEndsBeforeSaveAndTheSaveQuestion();
    void aPauseInTypingWritesTheEdit();
    void keysInThePaneAreTyping();
    void upAndDownGoToTheVariationsAndStayTypingAndCursorKeys();
    void keysGoToTheBoardAfterOpenAndNew();
    void steppingKeysStepFromThePane();
    void nextAndPreviousComment();
    void gameInfoCommandAndPlayersPane();
    void gameInfoDialogFields();
};

// The window opens as before; the pane's state is the one the user left.
void TestNotes::paneIsHiddenUntilShownAndRemembered() {
    int width = 0;
    {
        UiFixture f;
        QVERIFY(f.frame->commentPane().isHidden());
        QVERIFY(!f.commands().action(ID_VIEW_COMMENT_PANE)->isChecked());
        width = f.frame->width();
        QCOMPARE(width, 610);
        f.run(ID_VIEW_COMMENT_PANE);
        QVERIFY(f.frame->commentPane().isVisible());
        QVERIFY(f.commands().action(ID_VIEW_COMMENT_PANE)->isChecked());
        // The window widens for the pane (as far as the screen allows), so the board keeps its
        // room, and narrows again without it.
        QVERIFY(f.frame->width() > width + 150);
        QVERIFY(f.frame->width() <= f.frame->screen()->availableGeometry().width());
        f.run(ID_VIEW_COMMENT_PANE);
        QCOMPARE(f.frame->width(), width);
        f.run(ID_VIEW_COMMENT_PANE);
    }
    {
        UiFixture f;
        QVERIFY(f.frame->commentPane().isVisible());
        QVERIFY(f.frame->width() > width + 150); // it opens beside the board
        // Its own close button hides it, and that is remembered too.
        f.frame->commentPane().close();
        QVERIFY(f.frame->commentPane().isHidden());
        QCOMPARE(f.frame->width(), width);
        QVERIFY(!f.commands().action(ID_VIEW_COMMENT_PANE)->isChecked());
    }
    UiFixture f;
    QVERIFY(f.frame->commentPane().isHidden());
    QCOMPARE(f.frame->width(), width);
}

void TestNotes::paneShowsTheMoveOnTheBoard() {
    UiFixture f;
    f.run(ID_VIEW_COMMENT_PANE);
    CCommentPane& pane = f.frame->commentPane();
    f.doc.SetComment(0, "全局的注释");
    f.play({{4, 4}, {16, 16}});
    f.doc.SetComment(1, "first");
    QCOMPARE(pane.windowTitle(), QStringLiteral("注释（第2手）"));
    QCOMPARE(pane.editor()->toPlainText(), QString());
    f.run(ID_BACK_ONE);
    QCOMPARE(pane.windowTitle(), QStringLiteral("注释（第1手）"));
    QCOMPARE(pane.editor()->toPlainText(), QStringLiteral("first"));
    f.run(ID_BACK_TO_START);
    QCOMPARE(pane.windowTitle(), QStringLiteral("注释（全局）"));
    QCOMPARE(pane.editor()->toPlainText(), QStringLiteral("全局的注释"));
    // A change of the comment from elsewhere shows at once.
    f.doc.SetComment(0, "changed");
    QCOMPARE(pane.editor()->toPlainText(), QStringLiteral("changed"));
    f.run(ID_FILE_NEW);
    QCOMPARE(pane.editor()->toPlainText(), QString());
}

// Typing changes nothing in the record; the end of the edit writes it, once: leaving the pane,
// a command (stepping), or a click on the board, which then plays.
// A pause in typing writes what was typed, while the editor keeps the focus and the cursor, so
// that the recovery file has it; the writes of one edit are one undo step.
void TestNotes::aPauseInTypingWritesTheEdit() {
    UiFixture f;
    QVERIFY(f.activate());
    f.play({{4, 4}});
    f.run(ID_VIEW_COMMENT_PANE);
    QPlainTextEdit* editor = f.frame->commentPane().editor();
    NotesLog log(f.doc);

    Type(editor, QStringLiteral("先手"));
    QCOMPARE(Comment(f, 1), "");
    QTRY_COMPARE_WITH_TIMEOUT(Comment(f, 1), "先手", 5000);
    QVERIFY(!f.frame->commentPane().hasPendingEdit());
    QVERIFY(f.doc.IsModified());
    QVERIFY(editor->hasFocus());
    QCOMPARE(editor->textCursor().position(), 2);

    QTest::keyClicks(editor, " ok");
    QCOMPARE(editor->textCursor().position(), 5);
    QTRY_COMPARE_WITH_TIMEOUT(Comment(f, 1), "先手 ok", 5000);
    QCOMPARE(log.changes, 2);
    f.view().setFocus();
    QCOMPARE(log.changes, 2); // nothing left to write
    f.run(ID_EDIT_UNDO);
    QCOMPARE(Comment(f, 1), "");
    QCOMPARE(f.doc.moveCount(), 1);
    QCOMPARE(editor->toPlainText(), QString());
}

void TestNotes::anEditIsWrittenOnceWhenItEnds() {
    UiFixture f;
    QVERIFY(f.activate());
    f.play({{4, 4}, {16, 16}, {4, 16}});
    f.run(ID_VIEW_COMMENT_PANE);
    QPlainTextEdit* editor = f.frame->commentPane().editor();
    NotesLog log(f.doc);

    Type(editor, QStringLiteral("好"));
    QTest::keyClicks(editor, " move");
    Type(editor, QStringLiteral("，三"));
    QCOMPARE(log.changes, 0);
    QCOMPARE(Comment(f, 3), "");
    f.view().setFocus(); // focus leaves the pane
    QCOMPARE(log.changes, 1);
    QCOMPARE(Comment(f, 3), "好 move，三");

    Type(editor, QStringLiteral("!"));
    f.run(ID_BACK_ONE);
    QCOMPARE(log.changes, 2);
    QCOMPARE(Comment(f, 3), "好 move，三!");
    QCOMPARE(editor->toPlainText(), QString()); // move 2 has none

    // The click ends the edit of move 2 first; playing inside the record then replaces move 3.
    Type(editor, QStringLiteral("二"));
    f.play({{10, 10}});
    QCOMPARE(Comment(f, 2), "二");
    QCOMPARE(Comment(f, 3), "");
    QCOMPARE(f.doc.moveCount(), 3);
    QCOMPARE(f.frame->commentPane().shownMove(), 3);
    QCOMPARE(log.changes, 4); // the edit, and the comment that left with the replaced move

    // Undo takes an edit typed in several pieces back as one step, and the pane shows it.
    Type(editor, QStringLiteral("a"));
    QTest::keyClicks(editor, "bc");
    Type(editor, QStringLiteral("d"));
    f.view().setFocus();
    QCOMPARE(Comment(f, 3), "abcd");
    f.run(ID_EDIT_UNDO);
    QCOMPARE(Comment(f, 3), "");
    QCOMPARE(editor->toPlainText(), QString());
    QCOMPARE(f.doc.moveCount(), 3);
    f.run(ID_EDIT_UNDO); // then the move that replaced move 3
    QCOMPARE(f.doc.moveCount(), 3);
    QCOMPARE(f.doc.moves()[2], (Cell{4, 16}));
}

// A record with nothing but a comment being typed can be saved, and the save question protects
// the typing.
void TestNotes::anEditEndsBeforeSaveAndTheSaveQuestion() {
    QTemporaryDir dir;
    UiFixture f;
    f.run(ID_VIEW_COMMENT_PANE);
    QPlainTextEdit* editor = f.frame->commentPane().editor();
    QVERIFY(!f.commands().isEnabled(ID_FILE_SAVE));
    Type(editor, QStringLiteral("对局前"));
    QVERIFY(f.commands().action(ID_FILE_SAVE)->isEnabled());
    f.dialogs.queueSaveFileName(dir.filePath(QStringLiteral("c.tqp")));
    QCOMPARE(f.commands().run(ID_FILE_SAVE), CCommandSet::RunResult::Ran);
    QCOMPARE(Comment(f, 0), "对局前");
    QVERIFY(!f.doc.IsModified());
    // It went into the file.
    f.run(ID_FILE_NEW);
    QCOMPARE(editor->toPlainText(), QString());
    QVERIFY(f.frame->files().openFile(dir.filePath(QStringLiteral("c.tqp"))));
    QCOMPARE(editor->toPlainText(), QStringLiteral("对局前"));

    Type(editor, QStringLiteral("，再改"));
    f.dialogs.queueSaveAnswer(CUserDialogs::SaveAnswer::Cancel);
    f.frame->close();
    QCOMPARE(f.dialogs.saveQuestions().size(), 1);
    QVERIFY(!f.frame->hasClosed());
    QCOMPARE(Comment(f, 0), "对局前，再改");
}

// Space, the key of autoplay, and the arrow keys, the keys of stepping, are typing while the
// pane has the focus.
void TestNotes::keysInThePaneAreTyping() {
    UiFixture f;
    QVERIFY(f.activate());
    f.play({{4, 4}, {16, 16}});
    f.run(ID_BACK_ONE);
    f.run(ID_VIEW_COMMENT_PANE);
    QPlainTextEdit* editor = f.frame->commentPane().editor();
    editor->setFocus();
    QTest::keyClicks(editor, "a b");
    QTest::keyClick(editor, Qt::Key_Left);
    QTest::keyClick(editor, Qt::Key_Space);
    QCOMPARE(editor->toPlainText(), QStringLiteral("a  b"));
    QVERIFY(!f.frame->autoPlay().isRunning());
    QCOMPARE(f.doc.curMove(), 1);
    // The window then goes with the edit pending, which takes the focus out of the editor:
    // nothing is written into the record while the window is taken down.
}

// Up and Down, the keys of the variations, switch lines from the board; in the comment pane they
// move the text cursor, and with the board cursor on they move that cursor.
void TestNotes::upAndDownGoToTheVariationsAndStayTypingAndCursorKeys() {
    UiFixture f;
    QVERIFY(f.activate());
    f.play({{4, 4}, {16, 16}});
    f.run(ID_BACK_ONE);
    f.play({{5, 5}}); // a second line from move 2
    QCOMPARE(f.doc.moves()[1], (Cell{5, 5}));
    f.view().setFocus();
    QTest::keyClick(&f.view(), Qt::Key_Up);
    QCOMPARE(f.doc.moves()[1], (Cell{16, 16}));
    QTest::keyClick(&f.view(), Qt::Key_Down);
    QCOMPARE(f.doc.moves()[1], (Cell{5, 5}));

    f.run(ID_VIEW_COMMENT_PANE);
    QPlainTextEdit* editor = f.frame->commentPane().editor();
    editor->setFocus();
    QTest::keyClicks(editor, "a");
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, "b");
    QTest::keyClick(editor, Qt::Key_Up);
    QTest::keyClicks(editor, "c");
    QCOMPARE(editor->toPlainText(), QStringLiteral("ac\nb"));
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(f.doc.moves()[1], (Cell{5, 5}));
    QCOMPARE(QApplication::focusWidget(), editor);

    QTest::keyClick(editor, Qt::Key_Escape);
    f.run(ID_BOARD_CURSOR);
    QTest::keyClick(&f.view(), Qt::Key_Up);
    QCOMPARE(f.doc.moves()[1], (Cell{5, 5}));
    QCOMPARE(f.doc.curMove(), 2);
}

// With the pane shown, the board has the keys from the start and again after a record is opened
// or started, whoever had them before: End goes to the end of the opened record.
void TestNotes::keysGoToTheBoardAfterOpenAndNew() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game.tqp"));
    {
        UiFixture f;
        f.play({{4, 4}, {16, 16}, {4, 16}, {16, 4}});
        QVERIFY(f.frame->files().saveFileAs(path));
    }
    StoreCommentPaneShown(true);
    UiFixture f;
    QVERIFY(f.activate());
    QPlainTextEdit* editor = f.frame->commentPane().editor();
    QVERIFY(editor->isVisible());
    QCOMPARE(QApplication::focusWidget(), &f.view());
    const std::function<void()> ways[] = {
        [&] { QVERIFY(f.frame->files().openFile(path)); },
        [&] { f.run(ID_FILE_OPEN); },
        [&] { f.run(ID_FILE_NEW); },
    };
    f.dialogs.queueOpenFileName(path); // the open dialog's answer
    for (const auto& way : ways) {
        QTest::mouseClick(editor->viewport(), Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), editor);
        way();
        QCOMPARE(QApplication::focusWidget(), &f.view());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        QCOMPARE(f.doc.curMove(), f.doc.moveCount());
    }
    QCOMPARE(f.doc.moveCount(), 0); // the last way was New
}

// Once clicked into, the pane keeps Left, Right, Home and End for the text, while Page Up and
// Page Down, Ctrl+B and Ctrl+F, Ctrl+Home and Ctrl+End step as from the board; Escape gives the
// keys back to the board.
void TestNotes::steppingKeysStepFromThePane() {
    UiFixture f;
    QVERIFY(f.activate());
    for (int k = 0; k < 24; ++k)
        f.play({SpacedCell(k)});
    f.run(ID_BACK_TO_START);
    f.run(ID_VIEW_COMMENT_PANE);
    QPlainTextEdit* editor = f.frame->commentPane().editor();
    QCOMPARE(QApplication::focusWidget(), &f.view()); // showing the pane leaves the keys
    QTest::mouseClick(editor->viewport(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), editor);
    const struct {
        QKeyCombination key;
        int32_t move;
    } keys[] = {
        {Qt::Key_PageDown, 10},
        {Qt::Key_Right, 10},
        {Qt::Key_End, 10},
        {Qt::ControlModifier | Qt::Key_F, 11},
        {Qt::ControlModifier | Qt::Key_End, 24},
        {Qt::Key_PageUp, 14},
        {Qt::Key_Left, 14},
        {Qt::Key_Home, 14},
        {Qt::ControlModifier | Qt::Key_B, 13},
        {Qt::ControlModifier | Qt::Key_Home, 0},
    };
    for (const auto& [key, move] : keys) {
        QTest::keyClick(editor, key.key(), key.keyboardModifiers());
        QCOMPARE(f.doc.curMove(), move);
        QCOMPARE(QApplication::focusWidget(), editor);
    }
    QTest::keyClick(editor, Qt::Key_Escape);
    QCOMPARE(QApplication::focusWidget(), &f.view());
    QTest::keyClick(&f.view(), Qt::Key_End);
    QCOMPARE(f.doc.curMove(), 24);
}

// 打谱 → 下一注释 / 上一注释 (Ctrl+Down, Ctrl+Up) go to the commented moves, enabled while there
// is one that way; the status bar says when the move shown carries a comment.
void TestNotes::nextAndPreviousComment() {
    UiFixture f;
    QVERIFY(f.activate());
    for (int k = 0; k < 12; ++k)
        f.play({SpacedCell(k)});
    f.doc.SetComment(0, "整局");
    f.doc.SetComment(4, "四");
    f.doc.SetComment(9, "九");
    f.run(ID_BACK_TO_START);
    const auto* pane = f.frame->statusBar()->findChild<QLabel*>(QStringLiteral("MovePane"));
    QVERIFY(!f.commands().isEnabled(ID_PREV_COMMENT));
    const struct {
        QKeyCombination key;
        int32_t move;
        bool next, previous;
    } steps[] = {
        {Qt::ControlModifier | Qt::Key_Down, 4, true, false},
        {Qt::ControlModifier | Qt::Key_Down, 9, false, true},
        {Qt::ControlModifier | Qt::Key_Down, 9, false, true}, // disabled: nothing happens
        {Qt::ControlModifier | Qt::Key_Up, 4, true, false},
    };
    for (const auto& [key, move, next, previous] : steps) {
        QTest::keyClick(&f.view(), key.key(), key.keyboardModifiers());
        QCOMPARE(f.doc.curMove(), move);
        QCOMPARE(f.commands().isEnabled(ID_NEXT_COMMENT), next);
        QCOMPARE(f.commands().isEnabled(ID_PREV_COMMENT), previous);
        QVERIFY2(pane->text().endsWith(QStringLiteral(" · 有注释")), qPrintable(pane->text()));
    }
    f.run(ID_FORWARD_ONE);
    QVERIFY(!pane->text().contains(QStringLiteral("有注释")));
}

void TestNotes::gameInfoCommandAndPlayersPane() {
    UiFixture f;
    auto* players = f.frame->statusBar()->findChild<QLabel*>(QStringLiteral("PlayersPane"));
    QVERIFY(players);
    QCOMPARE(players->text(), QString());

    f.dialogs.queueGameInfo(FULL_INFO);
    f.run(ID_FILE_GAME_INFO);
    QCOMPARE(f.doc.gameInfo(), FULL_INFO);
    QVERIFY(f.doc.IsModified());
    QCOMPARE(players->text(), QStringLiteral("张三 vs 李四"));
    QCOMPARE(f.dialogs.offeredGameInfos().size(), size_t(1));
    QVERIFY(f.dialogs.offeredGameInfos().front().empty());

    f.run(ID_FILE_GAME_INFO); // cancelled
    QCOMPARE(f.doc.gameInfo(), FULL_INFO);
    QCOMPARE(f.dialogs.offeredGameInfos().back(), FULL_INFO);

    GameInfo onlyWhite;
    onlyWhite.white = "李四";
    f.dialogs.queueGameInfo(onlyWhite);
    f.run(ID_FILE_GAME_INFO);
    QCOMPARE(players->text(), QStringLiteral("？ vs 李四"));
    f.run(ID_FILE_NEW);
    QCOMPARE(players->text(), QString());
}

void TestNotes::gameInfoDialogFields() {
    CGameInfoDlg dialog(FULL_INFO);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto field = [&dialog](const char* name) {
        return dialog.findChild<QLineEdit*>(QLatin1String(name));
    };
    QCOMPARE(field("black")->text(), QStringLiteral("张三"));
    QCOMPARE(field("result")->text(), QStringLiteral("黑胜"));
    QCOMPARE(dialog.info(), FULL_INFO);

    field("black")->setText(QStringLiteral("  王五 "));
    field("place")->clear();
    GameInfo expected = FULL_INFO;
    expected.black = "王五";
    expected.place.clear();
    QCOMPARE(dialog.info(), expected);

    auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QStringLiteral("确定"));
    buttons->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestNotes)
#include "tst_notes.moc"
