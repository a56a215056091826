// Moving through the record: the navigation keys and the mouse wheel run the stepping commands
// under their rules, and going to a move shows what stepping there one move at a time shows.
#include "uifixture.h"

#include "view/wheelstepper.h"

#include <QWheelEvent>

namespace {

// Twenty-five moves on cells that never touch, so every move keeps its stone.
void PlaySpaced(UiFixture& f, int count = 25) {
    for (int k = 0; k < count; ++k)
        QVERIFY(f.doc.PlayMoveAt(SpacedCell(k).x, SpacedCell(k).y));
}

void Wheel(QWidget& widget, int angleDelta) {
    const QPointF at(300, 300);
    QWheelEvent event(at, widget.mapToGlobal(at), QPoint(), QPoint(0, angleDelta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &event);
}

// What the player sees and what the captures see, and the caption fields.
struct Shown {
    QByteArray display, rule;
    std::string colour;
    int32_t cur, x, y;
    QImage picture;
    bool operator==(const Shown&) const = default;
};

Shown ShownBy(const UiFixture& f) {
    return {QByteArray::fromStdString(BoardRows(f.doc.displayBoard())),
            QByteArray::fromStdString(BoardRows(f.doc.ruleBoard())),
            std::string(f.doc.colorName()),
            f.doc.curMove(),
            f.doc.lastMoveX(),
            f.doc.lastMoveY(),
            f.view().grabPicture()};
}

// A record in a crowded corner, so that stones are captured and points are played again; with
// passes, a pass to the eighth, and a black star on the flower string of move 19.
void PlayCrowdedRecord(UiFixture& f) {
    uint32_t seed = 12345;
    auto playUntil = [&](int32_t count) {
        int misses = 0;
        while (f.doc.moveCount() < count) {
            seed = seed * 1103515245u + 12345u;
            const int r = static_cast<int>((seed >> 16) % 36);
            if (f.doc.PlayMoveAt(1 + r % 6, 1 + r / 6))
                misses = 0;
            else if (++misses == 36) {
                f.doc.OnPass(); // the corner is full or the numbers keep missing its points
                misses = 0;
            }
        }
    };
    playUntil(13);
    f.doc.OnPass();
    playUntil(19);
    const Cell flower = f.doc.moves()[18];
    f.doc.RightClick(RClickTool::BlackStar, flower.x, flower.y);
    playUntil(27);
    f.doc.OnPassToEighth();
    playUntil(41);
    f.doc.OnPass();
    playUntil(60);
}

} // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseTemporarySettings(); }

    void keys_data();
    void keys();
    void wheel_data();
    void wheel();
    void wheelStepperAddsUpParts();
    void goToMove_data();
    void goToMove();
    void goToMoveAsksWithinTheRecord();
};

void TestNavigation::keys_data() {
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    QTest::newRow("Left steps back") << QKeySequence(Qt::Key_Left) << 12 << 11;
    QTest::newRow("Right steps forward") << QKeySequence(Qt::Key_Right) << 12 << 13;
    QTest::newRow("Page Up goes back ten") << QKeySequence(Qt::Key_PageUp) << 12 << 2;
    QTest::newRow("Page Down goes forward ten") << QKeySequence(Qt::Key_PageDown) << 12 << 22;
    QTest::newRow("Home goes to the start") << QKeySequence(Qt::Key_Home) << 12 << 0;
    QTest::newRow("End goes to the end") << QKeySequence(Qt::Key_End) << 12 << 25;
    QTest::newRow("Ctrl+B still steps back") << QKeySequence(QStringLiteral("Ctrl+B")) << 12 << 11;
    // The rules of the commands hold for the keys.
    QTest::newRow("Left at the start") << QKeySequence(Qt::Key_Left) << 0 << 0;
    QTest::newRow("Page Up at the start") << QKeySequence(Qt::Key_PageUp) << 0 << 0;
    QTest::newRow("Right at the end") << QKeySequence(Qt::Key_Right) << 25 << 25;
    QTest::newRow("End at the end") << QKeySequence(Qt::Key_End) << 25 << 25;
}

void TestNavigation::keys() {
    QFETCH(QKeySequence, key);
    QFETCH(int, from);
    QFETCH(int, to);
    UiFixture f;
    QVERIFY(f.activate());
    PlaySpaced(f);
    f.doc.GoToMove(from);
    f.commands().update();
    QTest::keySequence(f.frame.get(), key);
    QCOMPARE(f.doc.curMove(), to);
    QCOMPARE(f.doc.moveCount(), 25);
}

void TestNavigation::wheel_data() {
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");

    const QList<int> eighthsDown(8, -15);
    QTest::newRow("a notch down steps forward") << QList<int>{-120} << 12 << 13;
    QTest::newRow("a notch up steps back") << QList<int>{120} << 12 << 11;
    QTest::newRow("three notches down") << QList<int>{-120, -120, -120} << 12 << 15;
    QTest::newRow("two notches in one report") << QList<int>{240} << 12 << 10;
    QTest::newRow("a fine wheel's notch in eight parts is one step") << eighthsDown << 12 << 13;
    QTest::newRow("seven parts are no step") << eighthsDown.mid(1) << 12 << 12;
    QTest::newRow("a notch and a half is one step") << QList<int>{-60, -60, -60} << 12 << 13;
    QTest::newRow("turning back drops the part turned down") << QList<int>{-60, 60, 60} << 12 << 11;
    QTest::newRow("rocking back and forth steps nowhere")
        << QList<int>{-90, 90, -90, 90} << 12 << 12;
    QTest::newRow("down at the end") << QList<int>{-120} << 25 << 25;
    QTest::newRow("up at the start") << QList<int>{120, 120} << 0 << 0;
}

void TestNavigation::wheel() {
    QFETCH(QList<int>, deltas);
    QFETCH(int, from);
    QFETCH(int, to);
    UiFixture f;
    PlaySpaced(f);
    f.doc.GoToMove(from);
    for (int delta : deltas)
        Wheel(f.view(), delta);
    QCOMPARE(f.doc.curMove(), to);
    QCOMPARE(f.doc.moveCount(), 25);
}

// Whole notches only, counted from where a turn in one direction started.
void TestNavigation::wheelStepperAddsUpParts() {
    QWidget widget;
    int steps = 0;
    CWheelStepper stepper(&widget, [&steps](bool forward) { steps += forward ? 1 : -1; });
    QCOMPARE(stepper.addDelta(-119), 0);
    QCOMPARE(stepper.addDelta(-1), 1);
    QCOMPARE(stepper.addDelta(-359), 2);
    QCOMPARE(stepper.addDelta(30), 0); // the 119 down are dropped
    QCOMPARE(stepper.addDelta(90), -1);
    QCOMPARE(steps, 0); // addDelta alone steps nothing
}

void TestNavigation::goToMove_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("target");

    for (int from : {0, 33, 60})
        for (int target : {0, 1, 9, 10, 14, 19, 20, 27, 28, 35, 41, 59, 60})
            QTest::addRow("from %d to %d", from, target) << from << target;
}

// The command's position equals the one that single steps from the same place reach: boards,
// the caption's fields and the picture.
void TestNavigation::goToMove() {
    QFETCH(int, from);
    QFETCH(int, target);
    UiFixture f;
    f.doc.SetCheckpointInterval(8);
    PlayCrowdedRecord(f);
    QCOMPARE(f.doc.moveCount(), 60);
    f.run(ID_SHOW_ALL_NUMBERS);
    auto stepTo = [&f](int n) {
        while (f.doc.curMove() < n)
            f.run(ID_FORWARD_ONE);
        while (f.doc.curMove() > n)
            f.run(ID_BACK_ONE);
    };

    f.run(ID_BACK_TO_START);
    stepTo(from);
    stepTo(target);
    const Shown stepped = ShownBy(f);

    f.run(ID_BACK_TO_START);
    stepTo(from);
    f.dialogs.queueMoveNumber(target);
    f.run(ID_GO_TO_MOVE);
    QCOMPARE(f.dialogs.moveQuestions(), QStringList{QStringLiteral("%1/60").arg(from)});
    QCOMPARE(f.doc.curMove(), target);
    QVERIFY(ShownBy(f) == stepped);
}

void TestNavigation::goToMoveAsksWithinTheRecord() {
    UiFixture f;
    QVERIFY(!f.commands().isEnabled(ID_GO_TO_MOVE)); // an empty record has no move to go to
    PlaySpaced(f, 5);
    f.commands().update();
    QVERIFY(f.commands().action(ID_GO_TO_MOVE)->isEnabled());

    // Cancelled: nothing moves.
    f.run(ID_GO_TO_MOVE);
    QCOMPARE(f.dialogs.moveQuestions(), QStringList{QStringLiteral("5/5")});
    QCOMPARE(f.doc.curMove(), 5);

    // Ctrl+G asks too.
    QVERIFY(f.activate());
    f.dialogs.queueMoveNumber(2);
    QTest::keySequence(f.frame.get(), QKeySequence(QStringLiteral("Ctrl+G")));
    QCOMPARE(f.doc.curMove(), 2);
    QCOMPARE(f.doc.moveCount(), 5);
}

QTEST_MAIN(TestNavigation)
#include "tst_navigation.moc"
