// Undo and redo in the window: the keys, the actions' state, the modified flag and Save
// following the saved step, and New and Open forgetting the history. What each step puts back
// is tested with the history itself, in the core tests.
#include "uifixture.h"

#include <QTemporaryDir>

class TestUndo : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        UseTemporarySettings();
        ClearRecentFileSettings();
    }

    void keys_data();
    void keys();
    void modifiedFollowsTheSavedStep();
    void newAndOpenForgetTheHistory();
};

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
