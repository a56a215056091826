// Undo and redo of the record: played moves, passes and a pass to the eighth are steps; undo
// puts back the exact record, with the moves a move inside the record had cut, and the replay
// position from before; the modified flag follows the saved step; New and Open forget it all.
#include "uifixture.h"

#include <QTemporaryDir>

namespace {

struct Snapshot {
    MoveArray moves;
    int32_t cur;
    QByteArray display, rule;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(const CClientDoc& doc) {
    return {doc.moves(), doc.curMove(), QByteArray::fromStdString(BoardRows(doc.displayBoard())),
            QByteArray::fromStdString(BoardRows(doc.ruleBoard()))};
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
    void marksEditsAndSteppingAreNoSteps();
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

// Star marks, hand edits and stepping leave the record as it is: the history holds the moves
// only, and an undo goes back to the position from before the move it undoes.
void TestUndo::marksEditsAndSteppingAreNoSteps() {
    UiFixture f;
    for (int k = 0; k < 10; ++k)
        f.play({SpacedCell(k)});
    const Cell flower = SpacedCell(8);
    f.run(ID_RCLICK_BLACK_STAR);
    f.rightClick(flower);
    QCOMPARE(f.displayAt(flower.x, flower.y), 'B');
    f.run(ID_RCLICK_DELETE_STONE);
    f.rightClick(SpacedCell(0));
    f.run(ID_BACK_TEN);
    f.run(ID_FORWARD_TO_END);
    f.run(ID_BACK_ONE);
    QCOMPARE(f.frame->history().stack().count(), 10);

    f.run(ID_FORWARD_ONE);
    f.play({{19, 19}}); // move 11; before it the replay position was 10
    f.run(ID_BACK_TO_START);
    f.run(ID_EDIT_UNDO);
    QCOMPARE(f.doc.moveCount(), 10);
    QCOMPARE(f.doc.curMove(), 10);
    // The star mark stays with the record.
    QCOMPARE(f.displayAt(flower.x, flower.y), 'B');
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
