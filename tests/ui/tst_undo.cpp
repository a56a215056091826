// Undo and redo of every change: played moves, passes, a pass to the eighth, star marks, hand
// deletions, clearing the stars, comments and the game information are steps; undo puts back
// the exact record, with the moves a move inside the record had cut, and the position from
// before; the modified flag follows the saved step; New and Open forget it all.
#include "record/consistency.h"
#include "uifixture.h"

#include <QTemporaryDir>

#include <functional>
#include <random>

namespace {

struct Snapshot {
    MoveArray moves;
    int32_t cur;
    QByteArray display, rule;
    RecordExtras extras;
    bool modified;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const CClientDoc& doc) {
    return {doc.moves(),
            doc.curMove(),
            QByteArray::fromStdString(BoardRows(doc.displayBoard())),
            QByteArray::fromStdString(BoardRows(doc.ruleBoard())),
            doc.Extras(),
            doc.IsModified()};
}

// Black takes the white stone at (2, 1) with move 5, so the record has a stone that goes.
const std::initializer_list<Cell> CAPTURE = {{1, 1}, {2, 1}, {2, 2}, {10, 10}, {3, 1}};

} // namespace

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        UseTemporarySettings();
        ClearRecentFileSettings();
    }

    void undoAcrossACutRestoresEveryCutMove();
    void passesAreStepsAndPassToEighthIsOne();
    void everyChangeIsOneStep();
    void steppingForgetsHandDeletions();
    void starMarksAfterStepping();
    void commentsFollowTheRecord();
    void randomChangesUndoAndRedo();
    void keys_data();
    void keys();
    void modifiedFollowsTheSavedStep();
    void newAndOpenForgetTheHistory();
};

void TestUndo::undoAcrossACutRestoresEveryCutMove() {
    UiFixture f;
    QVERIFY(!f.commands().action(ID_EDIT_UNDO)->isEnabled());
    f.play(CAPTURE);
    for (int k = 0; k < 7; ++k)
        f.play({SpacedCell(k + 6)});
    QCOMPARE(f.doc.moveCount(), 12);
    QCOMPARE(f.displayAt(2, 1), '.'); // captured

    // Back to move 3, then white plays where black took: moves 4 to 12 are cut.
    for (int i = 0; i < 9; ++i)
        f.run(ID_BACK_ONE);
    const Snapshot beforeCut = Take(f.doc);
    f.play({{3, 1}});
    const Snapshot afterCut = Take(f.doc);
    QCOMPARE(f.doc.moveCount(), 4);
    QVERIFY(f.commands().action(ID_EDIT_UNDO)->isEnabled());
    QVERIFY(!f.commands().action(ID_EDIT_REDO)->isEnabled());

    f.run(ID_EDIT_UNDO);
    QVERIFY(Take(f.doc) == beforeCut);
    QCOMPARE(f.doc.moveCount(), 12);
    QVERIFY(f.commands().action(ID_EDIT_REDO)->isEnabled());
    // The record that came back replays as it did.
    f.run(ID_FORWARD_TO_END);
    QCOMPARE(f.displayAt(2, 1), '.');
    QCOMPARE(f.displayAt(3, 1), 'X');

    f.run(ID_EDIT_REDO);
    QVERIFY(Take(f.doc) == afterCut);
    QVERIFY(!f.commands().action(ID_EDIT_REDO)->isEnabled());

    // All the way back, then all the way forward again.
    for (int i = 0; i < 13; ++i)
        f.run(ID_EDIT_UNDO);
    QCOMPARE(f.doc.moveCount(), 0);
    QVERIFY(!f.commands().action(ID_EDIT_UNDO)->isEnabled());
    for (int i = 0; i < 13; ++i)
        f.run(ID_EDIT_REDO);
    QVERIFY(Take(f.doc) == afterCut);
}

void TestUndo::passesAreStepsAndPassToEighthIsOne() {
    UiFixture f;
    f.play({{4, 4}});
    f.run(ID_PASS);
    f.run(ID_PASS_TO_EIGHTH); // moves 3 to 8
    QCOMPARE(f.doc.moveCount(), 8);
    f.run(ID_EDIT_UNDO);
    QCOMPARE(f.doc.moveCount(), 2);
    QCOMPARE(f.doc.curMove(), 2);
    f.run(ID_EDIT_UNDO);
    QCOMPARE(f.doc.moveCount(), 1);
    f.run(ID_EDIT_REDO);
    f.run(ID_EDIT_REDO);
    QCOMPARE(f.doc.moveCount(), 8);
    QCOMPARE(f.doc.curMove(), 8);
    // A pass to the eighth that passes nothing is no step.
    f.run(ID_PASS_TO_EIGHTH);
    f.run(ID_EDIT_UNDO);
    QCOMPARE(f.doc.moveCount(), 2);
}

// Every change is one step, and undo takes back exactly the latest: the move only when it was
// the latest change.
void TestUndo::everyChangeIsOneStep() {
    UiFixture f;
    for (int k = 0; k < 10; ++k)
        f.play({SpacedCell(k)});
    const Cell flower = SpacedCell(8);
    std::vector<Snapshot> states{Take(f.doc)};
    const std::function<void()> changes[] = {
        [&] {
            f.run(ID_RCLICK_BLACK_STAR);
            f.rightClick(flower);
        },
        [&] {
            f.run(ID_RCLICK_DELETE_STONE);
            f.rightClick(SpacedCell(0));
        },
        [&] { f.doc.SetComment(10, "好棋"); },
        [&] {
            f.doc.SetGameInfo({"甲", "乙", "", "", "", "", ""});
        },
        [&] {
            f.run(ID_RCLICK_WHITE_STAR);
            f.rightClick(SpacedCell(9));
        },
        [&] { f.run(ID_CLEAR_STARS); },
        [&] { f.doc.SetComment(0, "整局"); },
    };
    for (const auto& change : changes) {
        change();
        QVERIFY(!(Take(f.doc) == states.back()));
        states.push_back(Take(f.doc));
    }
    QCOMPARE(f.displayAt(SpacedCell(0).x, SpacedCell(0).y), '.');
    QCOMPARE(f.displayAt(flower.x, flower.y), 'F');

    for (size_t i = states.size() - 1; i > 0; --i) {
        f.run(ID_EDIT_UNDO);
        QVERIFY2(Take(f.doc) == states[i - 1], qPrintable(QString::number(i)));
    }
    for (size_t i = 1; i < states.size(); ++i) {
        f.run(ID_EDIT_REDO);
        QVERIFY2(Take(f.doc) == states[i], qPrintable(QString::number(i)));
    }
    QVERIFY(!f.frame->history().canRedo());

    for (size_t i = 1; i < states.size(); ++i)
        f.run(ID_EDIT_UNDO);
    f.run(ID_EDIT_UNDO); // now the last move
    QCOMPARE(f.doc.moveCount(), 9);
    // Undoing and redoing the move lays the board again: the hand deletion is forgotten, and
    // redo passes from the star to the comment.
    f.run(ID_EDIT_REDO);
    f.run(ID_EDIT_REDO);
    QCOMPARE(f.displayAt(flower.x, flower.y), 'B');
    f.run(ID_EDIT_REDO);
    QCOMPARE(f.doc.comment(10), std::string("好棋"));
    QCOMPARE(f.displayAt(SpacedCell(0).x, SpacedCell(0).y), 'X');
}

// A hand deletion is undone while its position is on the board; laying the board again
// (stepping, undoing a move) forgets it and its step, which undo then passes over.
void TestUndo::steppingForgetsHandDeletions() {
    UiFixture f;
    f.play({SpacedCell(0), SpacedCell(1), SpacedCell(2)});
    f.doc.SetModifiedFlag(false);
    const Snapshot before = Take(f.doc);
    f.run(ID_RCLICK_DELETE_STONE);
    f.rightClick(SpacedCell(1));
    QCOMPARE(f.displayAt(SpacedCell(1).x, SpacedCell(1).y), '.');
    QVERIFY(!f.doc.IsModified());
    f.run(ID_EDIT_UNDO);
    QVERIFY(Take(f.doc) == before);
    QVERIFY(!f.doc.IsModified());
    f.run(ID_EDIT_REDO);
    QCOMPARE(f.displayAt(SpacedCell(1).x, SpacedCell(1).y), '.');

    f.run(ID_BACK_ONE);
    f.run(ID_FORWARD_ONE);
    QCOMPARE(f.displayAt(SpacedCell(1).x, SpacedCell(1).y), 'O'); // replay brings it back
    f.rightClick(SpacedCell(0));
    f.run(ID_BACK_ONE);
    // Both deletions are gone: the undo takes back the third move.
    QCOMPARE(f.doc.curMove(), 2);
    f.run(ID_EDIT_UNDO);
    QCOMPARE(f.doc.moveCount(), 2);
    QVERIFY(f.frame->history().canRedo());
    f.run(ID_EDIT_REDO);
    QCOMPARE(f.doc.moveCount(), 3);
    QVERIFY(!f.frame->history().canRedo());

    // Only deletions, all gone: nothing to undo.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game.tqp"));
    QVERIFY(f.frame->files().saveFileAs(path));
    QVERIFY(f.frame->files().openFile(path));
    f.run(ID_FORWARD_ONE);
    f.rightClick(SpacedCell(0));
    QVERIFY(f.commands().action(ID_EDIT_UNDO)->isEnabled());
    f.run(ID_BACK_TO_START);
    QVERIFY(!f.commands().action(ID_EDIT_UNDO)->isEnabled());
}

// A star mark undone or redone after stepping away shows the position it was made at, as
// replay gives it; a move played after it is undone first.
void TestUndo::starMarksAfterStepping() {
    UiFixture f;
    for (int k = 0; k < 10; ++k)
        f.play({SpacedCell(k)});
    const Cell flower = SpacedCell(8);
    f.run(ID_RCLICK_BLACK_STAR);
    f.rightClick(flower);
    f.run(ID_BACK_TO_START);
    f.run(ID_EDIT_UNDO);
    QCOMPARE(f.doc.curMove(), 10);
    QCOMPARE(f.displayAt(flower.x, flower.y), 'F');
    QCOMPARE(f.doc.annotations().count(), 0);
    f.run(ID_BACK_ONE);
    f.run(ID_EDIT_REDO);
    QCOMPARE(f.doc.curMove(), 10);
    QCOMPARE(f.displayAt(flower.x, flower.y), 'B');

    f.play({{19, 19}}); // move 11
    f.run(ID_BACK_TO_START);
    f.run(ID_EDIT_UNDO);
    QCOMPARE(f.doc.moveCount(), 10);
    QCOMPARE(f.doc.curMove(), 10);
    QCOMPARE(f.displayAt(flower.x, flower.y), 'B');
    f.run(ID_EDIT_UNDO);
    QCOMPARE(f.displayAt(flower.x, flower.y), 'F');
    QCOMPARE(f.doc.moveCount(), 10);
}

// The comments on the moves a move inside the record replaces go with them and come back with
// them; edits of one comment that follow each other are one step.
void TestUndo::commentsFollowTheRecord() {
    UiFixture f;
    for (int k = 0; k < 6; ++k)
        f.play({SpacedCell(k)});
    for (int32_t n = 0; n <= 6; ++n)
        f.doc.SetComment(n, "第" + std::to_string(n) + "手");
    const auto all = f.doc.comments();
    f.run(ID_BACK_TEN);
    f.run(ID_FORWARD_ONE);
    f.run(ID_FORWARD_ONE);
    f.play({{19, 19}});
    QCOMPARE(f.doc.comments().size(), size_t(3));
    f.run(ID_EDIT_UNDO);
    QVERIFY(f.doc.comments() == all);
    f.run(ID_EDIT_REDO);
    QCOMPARE(f.doc.comments().size(), size_t(3));

    f.doc.SetComment(3, "a");
    f.doc.SetComment(3, "ab");
    f.doc.SetComment(3, "abc");
    f.run(ID_EDIT_UNDO);
    QCOMPARE(f.doc.comment(3), std::string());
    QCOMPARE(f.doc.moveCount(), 3);
    f.run(ID_EDIT_REDO);
    QCOMPARE(f.doc.comment(3), std::string("abc"));
}

// Random changes, steps, saves, undos and redos: the document stays sound; an undo followed by
// a redo and an undo gives what the first undo gave; and whenever the record counts as
// unmodified, it is the record last saved.
void TestUndo::randomChangesUndoAndRedo() {
    for (unsigned seed = 1; seed <= 4; ++seed) {
        UiFixture f;
        CClientDoc& doc = f.doc;
        CUndoHistory& history = f.frame->history();
        std::mt19937 rng(seed);
        const auto pick = [&rng](int n) {
            return std::uniform_int_distribution<int>(0, n - 1)(rng);
        };
        std::pair<MoveArray, RecordExtras> saved{doc.moves(), doc.Extras()};
        const RClickTool tools[] = {RClickTool::BlackStar, RClickTool::WhiteStar,
                                    RClickTool::Restore, RClickTool::DeleteStone,
                                    RClickTool::DeleteString};
        for (int i = 0; i < 600; ++i) {
            const int x = 1 + pick(7), y = 1 + pick(7);
            switch (pick(16)) {
            case 0:
            case 1:
            case 2:
                doc.PlayMoveAt(x, y);
                break;
            case 3:
                doc.OnPass();
                break;
            case 4:
                doc.OnPassToEighth();
                break;
            case 5:
            case 6:
                doc.RightClick(tools[pick(5)], x, y);
                break;
            case 7:
                if (pick(4) == 0)
                    doc.ClearStars();
                break;
            case 8:
                doc.SetComment(pick(doc.moveCount() + 1), pick(3) ? std::to_string(i) : "");
                break;
            case 9:
                doc.SetGameInfo({"", "", "", "", "", std::to_string(pick(3)), ""});
                break;
            case 10:
                doc.GoToMove(pick(doc.moveCount() + 1));
                break;
            case 11:
                pick(2) ? doc.BackOne() : doc.ForwardOne();
                break;
            case 12:
                doc.SetModifiedFlag(false); // as a save does
                saved = {doc.moves(), doc.Extras()};
                break;
            case 13:
                history.redo();
                break;
            default: {
                if (!history.canUndo())
                    break;
                history.undo();
                const Snapshot once = Take(doc);
                history.redo();
                history.undo();
                QVERIFY2(Take(doc) == once,
                         qPrintable(QStringLiteral("seed %1, action %2").arg(seed).arg(i)));
            }
            }
            const std::string fault = CheckConsistency(doc);
            QVERIFY2(fault.empty(), fault.c_str());
            if (!doc.IsModified()) {
                QVERIFY2(doc.moves() == saved.first && doc.Extras() == saved.second,
                         qPrintable(QStringLiteral("seed %1, action %2").arg(seed).arg(i)));
            }
        }
    }
}

void TestUndo::keys_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("moveCount"); // after three moves, one of them undone

    QTest::newRow("Ctrl+Z undoes") << QKeySequence(QStringLiteral("Ctrl+Z")) << 1;
    QTest::newRow("Alt+Backspace undoes") << QKeySequence(QStringLiteral("Alt+Backspace")) << 1;
    QTest::newRow("Ctrl+Y redoes") << QKeySequence(QStringLiteral("Ctrl+Y")) << 3;
    QTest::newRow("Ctrl+Shift+Z redoes") << QKeySequence(QStringLiteral("Ctrl+Shift+Z")) << 3;
}

void TestUndo::keys() {
    QFETCH(QKeySequence, key);
    QFETCH(int, moveCount);
    UiFixture f;
    QVERIFY(f.activate());
    f.play({{4, 4}, {5, 5}, {6, 6}});
    f.run(ID_EDIT_UNDO);
    QTest::keySequence(f.frame.get(), key);
    QCOMPARE(f.doc.moveCount(), moveCount);
}

void TestUndo::modifiedFollowsTheSavedStep() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game.tqp"));
    UiFixture f;
    // The flag, and Save enabled by it: 1 both, 0 neither.
    auto modified = [&f] {
        return int(f.doc.IsModified()) + int(f.commands().action(ID_FILE_SAVE)->isEnabled()) * 2;
    };
    f.play({{4, 4}});
    QCOMPARE(modified(), 3);
    f.run(ID_EDIT_UNDO); // back to the new, empty record
    QCOMPARE(modified(), 0);
    f.run(ID_EDIT_REDO);
    QCOMPARE(modified(), 3);

    f.play({{5, 5}});
    QVERIFY(f.frame->files().saveFileAs(path));
    QCOMPARE(modified(), 0);
    f.play({{6, 6}});
    QCOMPARE(modified(), 3);
    f.run(ID_EDIT_UNDO); // the saved record
    QCOMPARE(modified(), 0);
    f.run(ID_EDIT_UNDO); // before it
    QCOMPARE(modified(), 3);
    f.run(ID_EDIT_REDO);
    QCOMPARE(modified(), 0);

    // A new move where a step was undone replaces the saved step: no step is the saved one.
    f.run(ID_EDIT_UNDO);
    f.play({{7, 7}});
    f.run(ID_EDIT_UNDO);
    QCOMPARE(modified(), 3);
    f.run(ID_EDIT_UNDO);
    QCOMPARE(modified(), 3);

    // Flagged as modified from outside (a recovered record): no undo clears it.
    f.run(ID_FILE_NEW);
    f.doc.SetModifiedFlag(true);
    f.play({{4, 4}});
    f.run(ID_EDIT_UNDO);
    QCOMPARE(f.doc.IsModified(), true);
}

void TestUndo::newAndOpenForgetTheHistory() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("game.tqp"));
    UiFixture f;
    f.play({{4, 4}, {5, 5}});
    QVERIFY(f.frame->files().saveFileAs(path));
    f.play({{6, 6}});
    f.run(ID_EDIT_UNDO);
    QVERIFY(f.commands().action(ID_EDIT_REDO)->isEnabled());

    QVERIFY(f.frame->files().openFile(path));
    QVERIFY(!f.commands().action(ID_EDIT_UNDO)->isEnabled());
    QVERIFY(!f.commands().action(ID_EDIT_REDO)->isEnabled());
    // Stepping in the opened record and playing: one step, undone to the opened record.
    f.run(ID_FORWARD_ONE);
    f.play({{10, 10}});
    f.run(ID_EDIT_UNDO);
    QCOMPARE(f.doc.moveCount(), 2);
    QCOMPARE(f.doc.curMove(), 1);
    QVERIFY(!f.doc.IsModified());
    QVERIFY(!f.commands().action(ID_EDIT_UNDO)->isEnabled());

    f.play({{10, 10}});
    f.dialogs.queueSaveAnswer(CUserDialogs::SaveAnswer::No);
    f.run(ID_FILE_NEW);
    QCOMPARE(f.doc.moveCount(), 0);
    QVERIFY(!f.commands().action(ID_EDIT_UNDO)->isEnabled());
    QVERIFY(!f.commands().action(ID_EDIT_REDO)->isEnabled());
}

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
