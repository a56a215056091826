// The board without a mouse and with a screen reader: its accessible name and description and
// the changes announced, the board-cursor mode played from the keys alone, and the toolbar's
// pictures on a dark palette.
#include "uifixture.h"

#include "res/embeddedpictures.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QToolBar>
#include <QToolButton>

#include <cmath>
#include <functional>

namespace {

QString AccessibleText(QWidget* widget, QAccessible::Text text) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(text) : QString();
}

// Keys to the widget with the focus, as the user presses them.
void Press(const UiFixture& f, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier,
           int times = 1) {
    for (int i = 0; i < times; ++i) {
        QWidget* target = QApplication::focusWidget();
        QTest::keyClick(target ? target : f.frame.get(), key, mods);
    }
}

// Arrows from the cursor's point to `to`.
void CursorTo(const UiFixture& f, Cell to) {
    const Cell from = f.view().boardCursor().value_or(Cell{0, 0});
    const int dx = to.x - from.x;
    const int dy = to.y - from.y;
    Press(f, dx < 0 ? Qt::Key_Left : Qt::Key_Right, Qt::NoModifier, std::abs(dx));
    Press(f, dy < 0 ? Qt::Key_Up : Qt::Key_Down, Qt::NoModifier, std::abs(dy));
}

double Luminance(QRgb p) {
    auto channel = [](int c) {
        const double v = c / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(p)) + 0.7152 * channel(qGreen(p)) + 0.0722 * channel(qBlue(p));
}

double Contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

// How well a toolbar picture shows on its button as painted: the share of the picture's inked
// pixels that stand out at 3 : 1 or more from the picture's own background as painted (the
// button, or a plate under the picture), at the place in the button where that share is best.
// Drawn for a light face, the pictures score 0.35 (the white page of 新建) and more there;
// black on a dark face scores 0.
double PictureContrast(const QImage& button, const QImage& picture) {
    double best = 0;
    for (int oy = 0; oy + picture.height() <= button.height(); ++oy) {
        for (int ox = 0; ox + picture.width() <= button.width(); ++ox) {
            double around = 0;
            int aroundCount = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (qAlpha(picture.pixel(x, y)) == 0) {
                        around += Luminance(button.pixel(ox + x, oy + y));
                        ++aroundCount;
                    }
            if (aroundCount == 0)
                continue;
            around /= aroundCount;
            int ink = 0;
            int seen = 0;
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    if (qAlpha(picture.pixel(x, y)) > 128) {
                        ++ink;
                        seen += Contrast(Luminance(button.pixel(ox + x, oy + y)), around) >= 3;
                    }
            if (ink > 0)
                best = std::max(best, double(seen) / ink);
        }
    }
    return best;
}

QPalette DarkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    for (QPalette::ColorRole text : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        dark.setColor(text, QColor(0xe0, 0xe0, 0xe0));
    dark.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x80, 0x80, 0x80));
    return dark;
}

} // namespace

class TestAccess : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseTemporarySettings(); }

    void boardIsNamedAndDescribed() {
        UiFixture f;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&f.view());
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::Canvas);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("棋盘：开局"));
        QCOMPARE(face->text(QAccessible::Description),
                 QStringLiteral("显示开局，共0手；下一手：黑1；棋盘下方：无"));

        f.play({{4, 4}, {16, 16}, {10, 10}});
        f.run(ID_BACK_ONE);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("棋盘：第2手 六F"));
        QCOMPARE(face->text(QAccessible::Description),
                 QStringLiteral("显示第2手，白 六F，共3手；下一手：黑3；棋盘下方：白2.6-6"));
        f.run(ID_PASS); // another line from move 2: move 3 has two ways now
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("棋盘：第3手 虚着"));
        f.run(ID_BACK_ONE);
        QCOMPARE(
            face->text(QAccessible::Description),
            QStringLiteral(
                "显示第2手，白 六F，共3手；下一手：黑3；变化：第2个，共2个；棋盘下方：白2.6-6"));
        f.run(ID_VARIATION_FIRST);
        QVERIFY(face->text(QAccessible::Description).contains(u"；变化：第1个，共2个；"));
        // The names follow the coordinates chosen.
        f.run(ID_COORDINATES_STANDARD);
        QCOMPARE(face->text(QAccessible::Name), QStringLiteral("棋盘：第2手 Q4"));
        // At the end of the line no move follows, and none is named.
        f.run(ID_FORWARD_ONE);
        QVERIFY(!face->text(QAccessible::Description).contains(u"变化"));
    }

    // Every change of what the texts say is announced: the platform's bridge (none on the
    // offscreen platform) hears it as name and description changes.
    void changesAreAnnounced() {
        UiFixture f;
        QVERIFY(f.activate());
        QSignalSpy told(&f.view(), &CClientView::accessibleTextChanged);
        const std::function<void()> changes[] = {
            [&] {
                f.play({{4, 4}});
            },
            [&] { f.run(ID_BACK_ONE); },
            [&] { f.run(ID_COORDINATES_STANDARD); },
            [&] { f.run(ID_BOARD_CURSOR); },
            [&] { QTest::keyClick(&f.view(), Qt::Key_Up); },
            [&] { QTest::keyClick(&f.view(), Qt::Key_Escape); },
            // The position stays; which of its next moves is first changes.
            [&] {
                f.play({{5, 5}});
                f.run(ID_BACK_ONE);
                told.clear();
                f.run(ID_VARIATION_FIRST);
            },
        };
        for (const auto& change : changes) {
            told.clear();
            change();
            QVERIFY(!told.isEmpty());
        }
    }

    // From the keys alone: a flower move that captures a black stone, a star put on a flower
    // string with Shift+Enter, a refused move, and the arrows stepping again after Escape.
    void keyboardPlaysAGame() {
        UiFixture f;
        QVERIFY(f.activate());
        // Moves 1 to 8; the ninth, a flower, takes the last liberty of the black corner stone.
        Press(f, Qt::Key_K, Qt::ControlModifier);
        QVERIFY(f.view().isBoardCursorOn());
        QVERIFY(f.commands().action(ID_BOARD_CURSOR)->isChecked());
        QCOMPARE(f.view().boardCursor(), std::optional<Cell>(Cell{10, 10}));
        const Cell moves[] = {{1, 1},   {2, 1}, {10, 10}, {12, 12}, {14, 14},
                              {16, 16}, {4, 4}, {6, 6},   {1, 2},   {7, 7}};
        for (Cell c : moves) {
            CursorTo(f, c);
            Press(f, Qt::Key_Return);
        }
        QCOMPARE(f.doc.moveCount(), 10);
        QCOMPARE(f.displayAt(1, 1), '.'); // captured by the flower move
        QCOMPARE(f.displayAt(1, 2), 'F');
        QCOMPARE(f.displayAt(7, 7), 'F');
        QVERIFY(AccessibleText(&f.view(), QAccessible::Description)
                    .endsWith(QStringLiteral("；光标：C三，花子")));

        // An occupied point is refused as a click is.
        Press(f, Qt::Key_Return);
        QCOMPARE(f.dialogs.messages().value(0), QStringLiteral("禁手!"));
        QCOMPARE(f.doc.moveCount(), 10);

        // The black-star tool from the 打谱 menu by its keys, then Shift+Enter on the flower.
        Press(f, Qt::Key_D, Qt::AltModifier);
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QTest::keyClick(menu, Qt::Key_T);
        QMenu* tools = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QVERIFY(tools && tools != menu);
        // The first item is highlighted as the submenu opens: two down is the third.
        for (int i = 0; i < 2; ++i)
            QTest::keyClick(tools, Qt::Key_Down);
        QTest::keyClick(tools, Qt::Key_Return);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        QCOMPARE(f.view().rClickTool(), RClickTool::BlackStar);
        Press(f, Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(f.doc.displayBoard().at(7, 7), STONE_FLOWER_BLACKSTAR);
        QCOMPARE(f.doc.moveCount(), 10); // a tool adds no move

        // Escape: the arrows step through the record again, and the cursor is gone.
        Press(f, Qt::Key_Escape);
        QVERIFY(!f.view().isBoardCursorOn());
        QVERIFY(!f.commands().action(ID_BOARD_CURSOR)->isChecked());
        QVERIFY(!AccessibleText(&f.view(), QAccessible::Description).contains(u"光标"));
        Press(f, Qt::Key_Left);
        QCOMPARE(f.doc.curMove(), 9);
        Press(f, Qt::Key_Right);
        QCOMPARE(f.doc.curMove(), 10);
        QCOMPARE(f.doc.displayBoard().at(7, 7), STONE_FLOWER_BLACKSTAR); // replay lays the star
    }

    // The cursor stops at the edges, starts on the latest stone shown, and is drawn on screen
    // only.
    void cursorIsOnScreenOnly() {
        UiFixture f;
        QVERIFY(f.activate());
        f.play({{3, 17}});
        const QImage before = f.screen();
        const QImage picture = f.view().grabPicture();
        f.run(ID_BOARD_CURSOR);
        QCOMPARE(f.view().boardCursor(), std::optional<Cell>(Cell{3, 17}));
        Press(f, Qt::Key_Down, Qt::NoModifier, 5);
        Press(f, Qt::Key_Left, Qt::NoModifier, 5);
        QCOMPARE(f.view().boardCursor(), std::optional<Cell>(Cell{1, 19}));
        const QImage shown = f.screen();
        const QPoint corner = f.shownAt({1, 19});
        int changed = 0;
        for (int dy = -14; dy <= 14; ++dy)
            for (int dx = -14; dx <= 14; ++dx)
                changed +=
                    shown.pixel(corner + QPoint(dx, dy)) != before.pixel(corner + QPoint(dx, dy));
        QVERIFY(changed > 40);
        QCOMPARE(f.view().grabPicture(), picture);
        // The command leaves the mode as Escape does.
        f.run(ID_BOARD_CURSOR);
        QVERIFY(!f.view().boardCursor());
        QCOMPARE(f.screen(), before);
    }

    // Every picture of the toolbar, enabled or not, stands out on a dark palette, whether the
    // window opens in it or the palette changes while it is open; and as before on a light one.
    void toolBarPicturesOnAnyPalette_data() {
        QTest::addColumn<bool>("darkFirst");
        QTest::addColumn<bool>("darkAfter");
        QTest::newRow("opens dark") << true << true;
        QTest::newRow("turns dark") << false << true;
        QTest::newRow("turns light") << true << false;
    }
    void toolBarPicturesOnAnyPalette() {
        QFETCH(bool, darkFirst);
        QFETCH(bool, darkAfter);
        const QPalette light = QApplication::palette();
        if (darkFirst)
            QApplication::setPalette(DarkPalette());
        UiFixture f;
        QApplication::setPalette(darkAfter ? DarkPalette() : light);
        QCoreApplication::processEvents();
        const QImage strip =
            EmbeddedPictures::toolBar.image().convertToFormat(QImage::Format_ARGB32);
        int index = 0;
        int disabled = 0;
        for (QAction* action : f.frame->toolBar()->actions()) {
            if (action->isSeparator())
                continue;
            QWidget* button = f.frame->toolBar()->widgetForAction(action);
            const QImage shown = button->grab().toImage().convertToFormat(QImage::Format_RGB32);
            const QImage picture = strip.copy(16 * index++, 0, 16, 15);
            const double share = PictureContrast(shown, picture);
            disabled += !action->isEnabled();
            if (share < 0.3)
                QFAIL(qPrintable(QStringLiteral("%1 (%2): %3 of its ink stands out")
                                     .arg(action->toolTip())
                                     .arg(action->isEnabled() ? "enabled" : "disabled")
                                     .arg(share)));
        }
        QCOMPARE(index, 25);
        QVERIFY(disabled > 0); // the disabled look is measured too
        QApplication::setPalette(light);
    }
};

QTEST_MAIN(TestAccess)
#include "tst_access.moc"
