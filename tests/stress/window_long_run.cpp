// A long run through the real main window on the offscreen platform: ten thousand random
// commands as a user gives them (left and right clicks on the board with every tool, passes,
// stepping by menu, key and wheel, the number modes, clearing stars, undo and redo, going to a
// move, copying the picture, saving and reopening, new records), with the window repainting as
// it goes and its picture grabbed now and then. Nothing may crash or trip a sanitizer, and the
// memory in use after the run may not have grown beyond what the warm-up used.
#include "tests/ui/uifixture.h"

#include <QApplication>
#include <QFile>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>

#include "memory.h"

using triqstress::HeapBytes;
using triqstress::ResidentKb;

namespace {

constexpr CommandId STEPS[] = {ID_BACK_ONE,    ID_FORWARD_ONE,   ID_BACK_TEN,
                               ID_FORWARD_TEN, ID_BACK_TO_START, ID_FORWARD_TO_END};
constexpr Qt::Key STEP_KEYS[] = {Qt::Key_Left,     Qt::Key_Right, Qt::Key_PageUp,
                                 Qt::Key_PageDown, Qt::Key_Home,  Qt::Key_End};
constexpr CommandId TOOLS[] = {ID_RCLICK_DELETE_STRING, ID_RCLICK_DELETE_STONE,
                               ID_RCLICK_BLACK_STAR, ID_RCLICK_WHITE_STAR, ID_RCLICK_RESTORE};
constexpr CommandId MODES[] = {ID_HIDE_NUMBERS, ID_SHOW_LAST_ONE, ID_SHOW_LAST_TEN,
                               ID_SHOW_ALL_NUMBERS};

class RandomUser {
public:
    RandomUser(UiFixture& f, unsigned seed, QString file)
        : m_f(f), m_rng(seed), m_file(std::move(file)) {}

    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_rng); }

    // One command, picked the way a session uses them: mostly playing, in an area that
    // changes with each new record, now and then everything else.
    void Act() {
        const int roll = Pick(1000);
        if (roll < 550 && m_f.doc.curMove() < m_f.doc.moveCount() && Pick(20) != 0)
            Trigger(ID_FORWARD_TO_END); // mostly back to the end before playing on
        else if (roll < 550)
            Click(Qt::LeftButton, Area());
        else if (roll < 670)
            Click(Qt::RightButton, Pick(3) ? Flower() : Area());
        else if (roll < 720)
            Trigger(TOOLS[Pick(5)]);
        else if (roll < 760)
            Trigger(ID_PASS);
        else if (roll < 775)
            Trigger(ID_PASS_TO_EIGHTH);
        else if (roll < 785)
            Trigger(ID_CLEAR_STARS);
        else if (roll < 865)
            Trigger(STEPS[Pick(6)]);
        else if (roll < 900)
            QTest::keyClick(m_f.frame.get(), STEP_KEYS[Pick(6)]);
        else if (roll < 930)
            Wheel(Pick(2) ? 120 : -120);
        else if (roll < 960)
            Trigger(MODES[Pick(4)]);
        else if (roll < 985)
            Trigger(Pick(2) ? ID_EDIT_UNDO : ID_EDIT_REDO);
        else if (roll < 992) {
            m_f.dialogs.queueMoveNumber(Pick(m_f.doc.moveCount() + 1));
            Trigger(ID_GO_TO_MOVE);
        } else if (roll < 994)
            Trigger(ID_EDIT_COPY);
        else if (roll < 999)
            SaveAndReopen();
        else
            NewRecord();
    }

    void NewRecord() {
        m_f.dialogs.queueSaveAnswer(CUserDialogs::SaveAnswer::No);
        Trigger(ID_FILE_NEW);
        static constexpr int SIZES[] = {5, 7, 10, BOARD_LINES};
        m_size = SIZES[Pick(4)];
        m_corner = Pick(4);
    }

private:
    void Trigger(CommandId id) {
        QAction* action = m_f.commands().action(id);
        QVERIFY(action);
        action->trigger(); // as the menu item, the toolbar button or the shortcut does
    }

    // A cell of the area, or now and then anywhere on the view, also off the board.
    Cell Area() {
        auto coordinate = [this](bool far) {
            if (Pick(20) == 0)
                return Pick(BOARD_GRID);
            return far ? BOARD_LINES - Pick(m_size) : 1 + Pick(m_size);
        };
        return {coordinate(m_corner & 1), coordinate(m_corner & 2)};
    }

    Cell Flower() {
        m_flowers.clear();
        for (int x = 1; x <= BOARD_LINES; ++x)
            for (int y = 1; y <= BOARD_LINES; ++y)
                if (IsFlower(m_f.doc.displayBoard().at(x, y)))
                    m_flowers.push_back({x, y});
        return m_flowers.empty() ? Area()
                                 : m_flowers[static_cast<size_t>(Pick(int(m_flowers.size())))];
    }

    // A real mouse press somewhere in the cell's square, within the view.
    void Click(Qt::MouseButton button, Cell c) {
        QPoint p = CellCentre(c.x, c.y) + QPoint(Pick(29) - 14, Pick(29) - 14);
        const QSize size = m_f.view().size();
        p.setX(std::clamp(p.x(), 0, size.width() - 1));
        p.setY(std::clamp(p.y(), 0, size.height() - 1));
        QTest::mouseClick(&m_f.view(), button, Qt::NoModifier, p);
    }

    void Wheel(int delta) {
        const QPointF at(300, 300);
        QWheelEvent event(at, m_f.view().mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&m_f.view(), &event);
    }

    void SaveAndReopen() {
        m_f.dialogs.queueSaveFileName(m_file);
        Trigger(ID_FILE_SAVE_AS);
        m_f.dialogs.queueSaveAnswer(CUserDialogs::SaveAnswer::No);
        m_f.dialogs.queueOpenFileName(m_file);
        Trigger(ID_FILE_OPEN);
    }

    UiFixture& m_f;
    std::mt19937 m_rng;
    QString m_file;
    int m_size = 7;
    int m_corner = 0;
    std::vector<Cell> m_flowers;
};

} // namespace

class WindowLongRun : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseTemporarySettings(); }
    void tenThousandCommands();
};

void WindowLongRun::tenThousandCommands() {
    constexpr int COMMANDS = 10'000;
    constexpr int WARM_UP = 2'000;
    // Records this long are started afresh, so that what the run holds stays bounded.
    constexpr int32_t LONGEST_RECORD = 400;
    // What Qt keeps in its caches (glyphs, pixmaps, the number pictures) may still fill up
    // after the warm-up; a leak of a few hundred bytes per command shows beyond this.
    constexpr size_t HEAP_SLACK = 2 << 20;
    [[maybe_unused]] constexpr long RESIDENT_SLACK_KB = 12 * 1024;

    QTemporaryDir dir;
    UiFixture f;
    QVERIFY(f.activate()); // the keys reach the window's shortcuts
    const unsigned seed = 20261219;
    RandomUser user(f, seed, dir.filePath(QStringLiteral("run.tqp")));
    size_t warmHeap = 0;
    long warmResident = 0;
    int longest = 0;
    int played = 0;
    for (int i = 1; i <= COMMANDS; ++i) {
        const int32_t before = f.doc.curMove();
        if (f.doc.moveCount() >= LONGEST_RECORD)
            user.NewRecord();
        else
            user.Act();
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("command %1 of seed %2").arg(i).arg(seed)));
        QVERIFY(f.doc.curMove() >= 0 && f.doc.curMove() <= f.doc.moveCount());
        longest = std::max(longest, f.doc.moveCount());
        played += f.doc.curMove() == before + 1 && f.doc.moveCount() == f.doc.curMove() ? 1 : 0;
        if (i % 10 == 0)
            QCoreApplication::processEvents(); // the repaints the commands asked for
        if (i % 25 == 0)
            QVERIFY(!f.view().grab().isNull());
        if (i % 500 == 0) {
            QVERIFY(!f.frame->grab().isNull());
            f.dialogs.clear(); // its record of messages and questions is the test's, not ours
        }
        if (i == WARM_UP || i == COMMANDS) {
            // Measured on a new record, so that only what a session keeps counts.
            user.NewRecord();
            QCoreApplication::processEvents();
            f.dialogs.clear();
            if (i == WARM_UP) {
                warmHeap = HeapBytes();
                warmResident = ResidentKb();
            }
        }
    }
    const size_t heap = HeapBytes();
    const long resident = ResidentKb();
    std::printf("%d moves played, longest record %d; heap %zu -> %zu bytes, resident %ld -> %ld "
                "KiB\n",
                played, longest, warmHeap, heap, warmResident, resident);
    QVERIFY(played >= COMMANDS / 4);
    QVERIFY(longest >= LONGEST_RECORD / 2);
    QVERIFY2(heap <= warmHeap + HEAP_SLACK, "the heap grew");
#ifndef TRIQ_ADDRESS_SANITIZER
    QVERIFY2(resident <= warmResident + RESIDENT_SLACK_KB, "the resident size grew");
#endif
}

QTEST_MAIN(WindowLongRun)
#include "window_long_run.moc"
