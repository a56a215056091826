// Where the user is: the status-bar panes naming the position, the record's length, the next
// move and the file; numbers on the latest N moves; and autoplay, which steps to the end of the
// record unless a click or a key stops it.
#include "uifixture.h"

#include "window/autoplay.h"
#include "window/recordpanes.h"
#include "window/statusbarfit.h"
#include "window/viewsettings.h"

#include <QLabel>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>

#include <algorithm>
#include <functional>

using Setup = std::function<void(UiFixture&)>;
Q_DECLARE_METATYPE(Setup)

namespace {

// Forty moves in rows 1, 3 and 5: every stone keeps a liberty in the empty rows between.
void PlayForty(UiFixture& f) {
    for (int k = 0; k < 40; ++k)
        QVERIFY(f.doc.PlayMoveAt(1 + k % 19, 1 + 2 * (k / 19)));
}

QString Pane(const UiFixture& f, const char* name) {
    auto* pane = f.frame->statusBar()->findChild<QLabel*>(QLatin1String(name));
    return pane ? pane->text() : QStringLiteral("(no pane %1)").arg(QLatin1String(name));
}

// The replay position after every change of the document.
class PositionLog : public CDocObserver {
public:
    explicit PositionLog(CClientDoc& doc) : m_doc(doc) { doc.AddObserver(this); }
    ~PositionLog() override { m_doc.RemoveObserver(this); }
    QList<int> positions;

private:
    void OnDocumentChanged(const CClientDoc& doc, unsigned) override {
        if (positions.isEmpty() || positions.last() != doc.curMove())
            positions << doc.curMove();
    }
    CClientDoc& m_doc;
};

void SetStoredValue(const char* key, const QVariant& value) {
    QSettings settings(QStringLiteral(TRIQ_SETTINGS_ORGANISATION),
                       QStringLiteral(TRIQ_SETTINGS_APPLICATION));
    settings.setValue(QLatin1String(key), value);
}

} // namespace

class TestStatus : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        UseTemporarySettings();
        ClearRecentFileSettings();
    }

    void movePane_data();
    void movePane();
    void filePaneFollowsSavesAndChanges();
    void panesLeaveTheWindowItsWidth();
    void panesGiveWayInANarrowWindow();
    void lastNumbersAreChosenAndRemembered();
    void autoplayStepsToTheEndAndStops();
    void autoplayStopsOnAClickWithoutPlaying();
    void autoplayStopsOnAKey_data();
    void autoplayStopsOnAKey();
    void autoplayIntervalIsAskedAndRemembered();
    void autoplayStopsWhenTheRecordIsReplaced();
};

void TestStatus::movePane_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("text");
    auto forty = [](int position) {
        return Setup([position](UiFixture& f) {
            PlayForty(f);
            f.doc.GoToMove(position);
        });
    };
    QTest::newRow("new record") << Setup([](UiFixture&) {}) << "开局 / 共0手 · 下一手：黑1";
    QTest::newRow("start of a record") << forty(0) << "开局 / 共40手 · 下一手：黑1";
    // The move shown at column 6, row 3: D七 from the centre, F17 in the standard letters.
    QTest::newRow("middle") << forty(25) << "第25手 D七 / 共40手 · 下一手：白26";
    QTest::newRow("middle, standard coordinates") << Setup([](UiFixture& f) {
        PlayForty(f);
        f.doc.GoToMove(25);
        f.run(ID_COORDINATES_STANDARD);
    }) << "第25手 F17 / 共40手 · 下一手：白26";
    // A click at the end plays move 41.
    QTest::newRow("end") << forty(40) << "第40手 H五 / 共40手 · 下一手：黑41";
    QTest::newRow("the first flower move next") << forty(8) << "第8手 B九 / 共40手 · 下一手：花9";
    QTest::newRow("the second flower move next") << forty(9) << "第9手 A九 / 共40手 · 下一手：花10";
    QTest::newRow("after a pass") << Setup([](UiFixture& f) {
        f.play({{4, 4}});
        f.run(ID_PASS);
    }) << "第2手 / 共2手 · 下一手：黑3";
    QTest::newRow("after the pass to the eighth")
        << Setup([](UiFixture& f) { f.run(ID_PASS_TO_EIGHTH); }) << "第8手 / 共8手 · 下一手：花9";
}

// The pane follows the document through any change: moves, stepping, passes.
void TestStatus::movePane() {
    QFETCH(Setup, setup);
    QFETCH(QString, text);
    UiFixture f;
    setup(f);
    QCOMPARE(Pane(f, "MovePane"), text);
    QCOMPARE(MovePaneText(f.doc, f.view().coordinates()), text);
}

void TestStatus::filePaneFollowsSavesAndChanges() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("对局.tqp"));
    UiFixture f;
    // A record without a file has one name: the pane's, the save question's and the proposed
    // file's.
    QCOMPARE(Pane(f, "FilePane"), QStringLiteral("Triq"));
    f.play({{4, 4}});
    QCOMPARE(Pane(f, "FilePane"), QStringLiteral("Triq*"));
    f.dialogs.queueSaveAnswer(CUserDialogs::SaveAnswer::Cancel);
    f.run(ID_FILE_NEW);
    QCOMPARE(f.dialogs.saveQuestions(), QStringList{QStringLiteral("将改动保存到 Triq？")});
    f.dialogs.queueSaveFileName(path);
    f.run(ID_FILE_SAVE);
    QCOMPARE(f.dialogs.proposedSaveNames(), QStringList{QStringLiteral("Triq.tqp")});
    QCOMPARE(Pane(f, "FilePane"), QStringLiteral("对局.tqp"));
    f.play({{5, 5}});
    QCOMPARE(Pane(f, "FilePane"), QStringLiteral("对局.tqp*"));
    // Undo back to the saved record makes it unmodified again.
    f.run(ID_EDIT_UNDO);
    QCOMPARE(Pane(f, "FilePane"), QStringLiteral("对局.tqp"));
    f.run(ID_FILE_NEW);
    QCOMPARE(Pane(f, "FilePane"), QStringLiteral("Triq"));
    QVERIFY(f.frame->files().openFile(path));
    QCOMPARE(Pane(f, "FilePane"), QStringLiteral("对局.tqp"));
    QCOMPARE(Pane(f, "MovePane"), QStringLiteral("开局 / 共1手 · 下一手：黑1"));
}

// A long file name must not hold the window wider than the board.
void TestStatus::panesLeaveTheWindowItsWidth() {
    QTemporaryDir dir;
    UiFixture f;
    const int width = f.frame->width();
    f.play({{4, 4}});
    QVERIFY(f.frame->files().saveFileAs(dir.filePath(QString(60, u'长') + ".tqp")));
    f.run(ID_SHOW_LAST_TEN);
    QCoreApplication::processEvents(); // the status bar lays its panes out again
    QVERIFY(f.frame->statusBar()->minimumSizeHint().width() <= width);
    QVERIFY(f.frame->minimumSizeHint().width() <= width);
    QCOMPARE(f.frame->width(), width);
}

// Narrowed to its least width, the window keeps the move, file, players and mode panes, every
// pane shown wholly inside the status bar: "就绪" gives way first, then the indicators from the
// right, and only then are the file, the players and the mode shortened (the mode to its short
// form, the whole text in its tooltip). At the opening size a record with a long file name and
// named players shows them whole. Widened again, all come back.
void TestStatus::panesGiveWayInANarrowWindow() {
    QTemporaryDir dir;
    UiFixture f;
    PlayForty(f);
    QVERIFY(f.frame->files().saveFileAs(dir.filePath(QStringLiteral("game32.tqp"))));
    f.doc.SetGameInfo({"张三", "李四", "", "", "", "", ""});
    f.doc.SetModifiedFlag(false);
    f.run(ID_RCLICK_BLACK_STAR);
    f.run(ID_SHOW_LAST_TEN);
    QStatusBar* bar = f.frame->statusBar();
    QList<QWidget*> giveWay{bar->findChild<QWidget*>(QStringLiteral("ReadyPane"))};
    for (QLabel* indicator : bar->findChildren<QLabel*>(QStringLiteral("Indicator")))
        giveWay.insert(1, indicator);
    QCOMPARE(giveWay.size(), 4);
    auto pane = [bar](const char* name) {
        return bar->findChild<CShorteningPane*>(QString::fromLatin1(name));
    };
    const auto allInside = [bar] {
        for (QWidget* pane : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            if (pane->isVisible() && pane->geometry().right() >= bar->width())
                return false;
        return true;
    };
    const auto shown = [&giveWay] {
        QList<bool> visible;
        for (QWidget* pane : giveWay)
            visible.append(pane->isVisible());
        return visible;
    };
    const QSize opening = f.frame->size();
    for (const char* name : {"FilePane", "PlayersPane", "ModePane"})
        QTRY_VERIFY2(!pane(name)->isShortened(), name);
    QVERIFY(allInside());
    const QList<bool> atOpening = shown();
    QVERIFY(!atOpening.first()); // "就绪" made room for them

    bool shortened = false;
    for (int width : {500, 420, 360, opening.width() / 2}) {
        f.frame->resize(width, opening.height());
        QTRY_COMPARE(f.frame->width(), width);
        QCoreApplication::processEvents();
        QVERIFY2(allInside(), qPrintable(QString::number(width)));
        // Those that went are the first of the order, and nothing is shortened before they went.
        const QList<bool> visible = shown();
        QVERIFY(std::is_sorted(visible.begin(), visible.end()));
        const bool anyShortened = pane("FilePane")->isShortened() ||
                                  pane("PlayersPane")->isShortened() ||
                                  pane("ModePane")->isShortened();
        QVERIFY(!anyShortened || !visible.contains(true));
        shortened = shortened || anyShortened;
        for (const char* name : {"MovePane", "FilePane", "PlayersPane", "ModePane"})
            QVERIFY2(bar->findChild<QWidget*>(QString::fromLatin1(name))->isVisible(), name);
    }
    QCOMPARE(shown(), (QList<bool>{false, false, false, false}));
    QVERIFY(shortened);
    CShorteningPane* mode = pane("ModePane");
    QVERIFY(mode->isShortened());
    QCOMPARE(mode->text(), QStringLiteral("右键：花棋串加黑星  手数：最后10手"));
    QCOMPARE(mode->shortText(1000), QStringLiteral("黑星 · 最后10手"));
    QVERIFY(mode->width() >= mode->minimumSizeHint().width());
    f.frame->resize(opening);
    QTRY_COMPARE(shown(), atOpening);
    // A record without names and with a short file name leaves room for all of them.
    f.run(ID_FILE_NEW);
    QTRY_COMPARE(shown(), (QList<bool>{true, true, true, true}));
}

// The count is asked with the last choice offered, remembered between windows, and kept in
// range; cancelling leaves the mode as it was. The painted numbers are those of the count.
void TestStatus::lastNumbersAreChosenAndRemembered() {
    {
        UiFixture f;
        for (int k = 0; k < 25; ++k)
            f.play({SpacedCell(k)});
        f.dialogs.queueLastNumberCount(7);
        f.run(ID_SHOW_LAST_N);
        QCOMPARE(f.view().numberMode(), NumberMode::Last(7));
        QCOMPARE(f.dialogs.offeredLastNumberCounts(), QList<int>{5});
        f.run(ID_SHOW_LAST_N); // cancelled
        QCOMPARE(f.view().numberMode(), NumberMode::Last(7));
        QCOMPARE(f.dialogs.offeredLastNumberCounts(), (QList<int>{5, 7}));
    }
    {
        UiFixture f;
        QCOMPARE(f.view().numberMode(), NumberMode::None); // the mode itself is not kept
        f.dialogs.queueLastNumberCount(500);
        f.run(ID_SHOW_LAST_N);
        QCOMPARE(f.dialogs.offeredLastNumberCounts(), QList<int>{7});
        QCOMPARE(f.view().numberMode(), NumberMode::Last(99));
    }
    SetStoredValue("View/LastNumberCount", 0);
    QCOMPARE(StoredLastNumberCount(), 1);
    SetStoredValue("View/LastNumberCount", QStringLiteral("many"));
    QCOMPARE(StoredLastNumberCount(), 5);
}

// One move per interval, each step a position of its own, then it stops by itself at the end.
void TestStatus::autoplayStepsToTheEndAndStops() {
    UiFixture f;
    f.play({{4, 4}, {16, 16}, {4, 16}, {16, 4}, {10, 10}});
    f.run(ID_BACK_ONE);
    f.run(ID_BACK_ONE);
    f.run(ID_BACK_ONE);
    f.dialogs.queueAutoplayInterval(200);
    f.run(ID_AUTOPLAY_INTERVAL);
    PositionLog log(f.doc);
    QAction* autoplay = f.commands().action(ID_AUTOPLAY);
    f.run(ID_AUTOPLAY);
    QVERIFY(f.frame->autoPlay().isRunning());
    QVERIFY(autoplay->isChecked());
    QCOMPARE(f.doc.curMove(), 2); // the first step waits one interval
    QTRY_VERIFY_WITH_TIMEOUT(!f.frame->autoPlay().isRunning(), 5000);
    QCOMPARE(log.positions, (QList<int>{3, 4, 5}));
    QCOMPARE(f.doc.moveCount(), 5);
    QVERIFY(!autoplay->isChecked());
    // At the end there is nothing to play: the command is disabled.
    QVERIFY(!autoplay->isEnabled());
    QCOMPARE(f.commands().run(ID_AUTOPLAY), CCommandSet::RunResult::Disabled);
}

// A press on the board only stops: the record being replayed is not cut by a move there. The
// next click plays as always.
void TestStatus::autoplayStopsOnAClickWithoutPlaying() {
    UiFixture f;
    f.play({{4, 4}, {16, 16}, {4, 16}});
    f.run(ID_BACK_TO_START);
    f.dialogs.queueAutoplayInterval(10000);
    f.run(ID_AUTOPLAY_INTERVAL);
    f.run(ID_AUTOPLAY);
    QVERIFY(f.frame->autoPlay().isRunning());
    f.play({{10, 10}});
    QVERIFY(!f.frame->autoPlay().isRunning());
    QVERIFY(!f.commands().action(ID_AUTOPLAY)->isChecked());
    QCOMPARE(f.doc.curMove(), 0);
    QCOMPARE(f.doc.moveCount(), 3);
    f.play({{10, 10}});
    QCOMPARE(f.doc.moveCount(), 1);

    // A press elsewhere stops too, and then does its work: here the toolbar's forward button.
    f.play({{4, 4}, {16, 16}});
    f.run(ID_BACK_TO_START);
    f.run(ID_AUTOPLAY);
    QWidget* forward = f.frame->toolBar()->widgetForAction(f.commands().action(ID_FORWARD_ONE));
    QTest::mouseClick(forward, Qt::LeftButton);
    QVERIFY(!f.frame->autoPlay().isRunning());
    QCOMPARE(f.doc.curMove(), 1);
}

void TestStatus::autoplayStopsOnAKey_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("curMove"); // from move 1 of 3
    QTest::newRow("Space, the command's key") << int(Qt::Key_Space) << 1;
    QTest::newRow("a letter") << int(Qt::Key_A) << 1;
    QTest::newRow("Shift alone") << int(Qt::Key_Shift) << 1;
    QTest::newRow("Right, which then steps") << int(Qt::Key_Right) << 2;
}

void TestStatus::autoplayStopsOnAKey() {
    QFETCH(int, key);
    QFETCH(int, curMove);
    UiFixture f;
    QVERIFY(f.activate());
    f.play({{4, 4}, {16, 16}, {4, 16}});
    f.run(ID_BACK_TEN);
    f.run(ID_FORWARD_ONE);
    f.dialogs.queueAutoplayInterval(10000);
    f.run(ID_AUTOPLAY_INTERVAL);
    QTest::keyClick(f.frame.get(), Qt::Key_Space);
    QVERIFY(f.frame->autoPlay().isRunning());
    QTest::keyClick(f.frame.get(), Qt::Key(key));
    QVERIFY(!f.frame->autoPlay().isRunning());
    QCOMPARE(f.doc.curMove(), curMove);
    QCOMPARE(f.doc.moveCount(), 3);
}

void TestStatus::autoplayIntervalIsAskedAndRemembered() {
    {
        UiFixture f;
        f.dialogs.queueAutoplayInterval(2500);
        f.run(ID_AUTOPLAY_INTERVAL);
        QCOMPARE(f.frame->autoPlay().interval(), 2500);
        f.run(ID_AUTOPLAY_INTERVAL); // cancelled
        QCOMPARE(f.frame->autoPlay().interval(), 2500);
        QCOMPARE(f.dialogs.offeredAutoplayIntervals().last(), 2500);
    }
    for (const auto& [answer, kept] : {std::pair{50, 200}, std::pair{60000, 10000}}) {
        UiFixture f;
        f.dialogs.queueAutoplayInterval(answer);
        f.run(ID_AUTOPLAY_INTERVAL);
        QCOMPARE(f.frame->autoPlay().interval(), kept);
    }
    UiFixture f;
    QCOMPARE(f.frame->autoPlay().interval(), 10000);
}

// A record opened while autoplay runs (a file dropped on the window) is not stepped through.
void TestStatus::autoplayStopsWhenTheRecordIsReplaced() {
    UiFixture f;
    f.play({{4, 4}, {16, 16}});
    f.run(ID_BACK_TO_START);
    f.run(ID_AUTOPLAY);
    QVERIFY(f.frame->autoPlay().isRunning());
    QVERIFY(f.frame->files().openFile(QStringLiteral(TRIQ_TEST_DATA "/three-moves.tqp")));
    QVERIFY(!f.frame->autoPlay().isRunning());
    QVERIFY(f.commands().isEnabled(ID_AUTOPLAY)); // it can be started again
}

QTEST_MAIN(TestStatus)
#include "tst_status.moc"
