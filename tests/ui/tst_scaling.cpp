// The board in a window of any size and on a screen of any device pixel ratio (the tests run
// again under QT_SCALE_FACTOR 1.25, 1.5, 2 and 3): it fits the view, clicks reach the cells
// the board shows under the mouse, the next move's stone shows faintly under the mouse on
// screen only, and stone edges are drawn for the screen's pixels.
#include "uifixture.h"

#include "view/boardpainter.h"

#include <QMouseEvent>
#include <QToolBar>

#include <cmath>

namespace {

// The window resized so that its view gets about `size` (zero: the size it opens at).
void ResizeView(UiFixture& f, QSize size) {
    if (size.isEmpty())
        return;
    f.frame->resize(f.frame->size() + size - f.view().size());
    QTRY_VERIFY(f.view().size() == size || f.view().size() == f.view().minimumSizeHint());
}

// A real press and release at a point of the widget, which need not be a whole pixel.
void ClickAt(CClientView& view, QPointF point, Qt::MouseButton button) {
    const QPointF global = view.mapToGlobal(point);
    QMouseEvent press(QEvent::MouseButtonPress, point, global, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, point, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &release);
}

// The pointer moved over a point of the widget.
void MoveTo(CClientView& view, QPointF point) {
    QMouseEvent move(QEvent::MouseMove, point, view.mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &move);
}

int Luminance(QRgb p) { return (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114) / 1000; }

// The view as the screen shows it, in device pixels, once the pictures drawn for its scale are
// there.
QImage DeviceShot(const UiFixture& f) {
    f.view().grab(); // a paint at the present scale, which may have to wait for its pictures
    if (!QTest::qWaitFor([&f] { return !f.view().picturesPending(); }, 10000))
        qWarning("the pictures for the screen never came");
    return f.view().grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The device pixel of the screen shot where a view pixel lies.
QPoint DevicePixel(const UiFixture& f, QPointF viewPixel) {
    const QPointF p = f.view().widgetPointOf(viewPixel) * f.view().devicePixelRatioF();
    return QPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y())));
}

const QSize OPENING; // the size the window opens at
const QSize WIDE(1500, 820);
const QSize TALL(700, 1500);
const QSize SMALL(320, 330);

} // namespace

class TestScaling : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseTemporarySettings(); }
    void boardFitsTheView_data();
    void boardFitsTheView();
    void clicksReachTheCellShown_data();
    void clicksReachTheCellShown();
    void windowShrinksToHalf();
    void newScaleFirstShowsTheBoardAtHand();
    void windowFitsTheScreen_data();
    void windowFitsTheScreen();
    void hoverStoneOnScreenOnly();
    void hoverRepaintsWhatItChanges();
    void stoneEdgesAreSmooth();
    void toolBarButtonsForTheScreen();
};

void TestScaling::boardFitsTheView_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("opening") << OPENING;
    QTest::newRow("wide") << WIDE;
    QTest::newRow("tall") << TALL;
    QTest::newRow("small") << SMALL;
}

// As large as fits, centred across: the board's corners and the latest stone lie where the
// scale puts them, and nothing of the board is drawn beside the picture.
void TestScaling::boardFitsTheView() {
    QFETCH(QSize, size);
    UiFixture f;
    ResizeView(f, size);
    f.play({{10, 10}});
    QCOMPARE(f.doc.moves().front(), (Cell{10, 10}));
    const QSizeF picture = BoardPictureSize();
    const QSizeF view = f.view().size();
    const qreal scale = std::min(view.width() / picture.width(), view.height() / picture.height());
    QVERIFY(std::abs(f.view().boardScale() - std::max(0.5, scale)) < 1e-9);
    if (size.isEmpty()) {
        QCOMPARE(f.view().boardScale(), 1.0);
        QCOMPARE(f.view().widgetPointOf(QPointF(0, 0)), QPointF(0, 0));
    }
    const QPointF origin = f.view().widgetPointOf(QPointF(0, 0));
    const QPointF end = f.view().widgetPointOf(QPointF(picture.width(), picture.height()));
    QVERIFY(std::abs((view.width() - end.x()) - origin.x()) <= 1); // centred across
    QVERIFY(end.x() <= view.width() + 0.5 && end.y() <= view.height() + 0.5);

    // The pictures drawn for the screen's scale come soon after the first paint.
    QTRY_VERIFY(!f.view().picturesPending());
    const QImage shot = DeviceShot(f);
    QVERIFY(IsDark(shot.pixel(DevicePixel(f, QPointF(300, 300)))));  // the stone
    QVERIFY(!IsDark(shot.pixel(DevicePixel(f, QPointF(312, 318))))); // beside it
    // Its square: the outer ring of the cell's 30 x 30 pixels, as wide as a view pixel.
    const QPoint corner = DevicePixel(f, QPointF(285, 285));
    QVERIFY(IsRed(shot.pixel(corner)) || IsRed(shot.pixel(corner + QPoint(1, 1))));
    QVERIFY(!IsRed(shot.pixel(DevicePixel(f, QPointF(287.5, 287.5)))));
    QVERIFY(IsDark(shot.pixel(DevicePixel(f, QPointF(30, 200.5))))); // the first line
    if (origin.x() >= 2) {
        const QRgb background = f.view().palette().color(QPalette::Window).rgb();
        QCOMPARE(shot.pixel(0, shot.height() / 2), background);
    }
}

void TestScaling::clicksReachTheCellShown_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<Cell>("cell"); // off the board: column or row 0 or 20
    const struct {
        const char* name;
        QPoint pixel;
        Cell cell;
    } rows[] = {
        {"15 -> 1", {15, 15}, {1, 1}},
        {"584 -> 19", {584, 584}, {19, 19}},
        {"285 -> 10", {285, 285}, {10, 10}},
        {"x 14 is column 0", {14, 300}, {0, 10}},
        {"x 585 is column 20", {585, 300}, {20, 10}},
        {"y 14 is row 0", {300, 14}, {10, 0}},
    };
    for (const auto& [name, size] : {std::pair{"opening", OPENING}, std::pair{"wide", WIDE},
                                     std::pair{"tall", TALL}, std::pair{"small", SMALL}})
        for (const auto& r : rows)
            QTest::addRow("%s, %s", name, r.name) << size << r.pixel << r.cell;
}

// A click in the middle of a view pixel of the board as shown plays on the cell that pixel
// belongs to, or nothing off the board.
void TestScaling::clicksReachTheCellShown() {
    QFETCH(QSize, size);
    QFETCH(QPoint, pixel);
    QFETCH(Cell, cell);
    UiFixture f;
    ResizeView(f, size);
    const QPointF at = f.view().widgetPointOf(QPointF(pixel) + QPointF(0.5, 0.5));
    QCOMPARE(f.view().viewPixelAt(at), pixel);
    ClickAt(f.view(), at, Qt::LeftButton);
    if (IsOnBoard(cell)) {
        QCOMPARE(f.doc.curMove(), 1);
        QCOMPARE(f.doc.moves().front(), cell);
    } else {
        QCOMPARE(f.doc.curMove(), 0);
    }
}

// The window can be made half as large as it opens, no smaller, and the whole picture still
// shows.
void TestScaling::windowShrinksToHalf() {
    UiFixture f;
    const QSize opening = f.frame->size();
    f.frame->resize(opening / 3);
    QTRY_COMPARE(f.frame->size(), opening / 2);
    const QPointF end = f.view().widgetPointOf(QPointF(BoardPictureSize().width(), 600));
    QVERIFY(end.x() <= f.view().width() + 0.5 && end.y() <= f.view().height() + 0.5);
}

// The first paint at a new scale does not wait for the pictures drawn for it: it stretches the
// board as the last scale's pictures show it, stones and red square in their places, and the
// pictures for the scale follow.
void TestScaling::newScaleFirstShowsTheBoardAtHand() {
    UiFixture f;
    f.play({{10, 10}});
    DeviceShot(f);
    ResizeView(f, WIDE);
    const QImage first = f.view().grab().toImage().convertToFormat(QImage::Format_RGB32);
    QVERIFY(f.view().picturesPending());
    const QImage made = DeviceShot(f);
    QVERIFY(!f.view().picturesPending());
    QCOMPARE(first.size(), made.size());
    for (const QImage& shot : {first, made}) {
        QVERIFY(IsDark(shot.pixel(DevicePixel(f, QPointF(300, 300)))));  // the stone
        QVERIFY(!IsDark(shot.pixel(DevicePixel(f, QPointF(312, 318))))); // beside it
        QVERIFY(IsRed(shot.pixel(DevicePixel(f, QPointF(285.5, 300))))); // its square's edge
    }
}

void TestScaling::windowFitsTheScreen_data() {
    QTest::addColumn<QSize>("room");
    QTest::newRow("large screen") << QSize(1920, 1040);
    QTest::newRow("just enough") << QSize(800, 748);
    QTest::newRow("low screen") << QSize(1366, 600);
    QTest::newRow("narrow screen") << QSize(500, 1000);
    QTest::newRow("tiny screen") << QSize(200, 150);
}

// The window opens at its own size where that fits the screen's free area with a frame around
// it, and otherwise as large as fits, never below its minimum; the board fits the view.
void TestScaling::windowFitsTheScreen() {
    QFETCH(QSize, room);
    UiFixture f;
    const QSize opening = f.frame->size();
    f.frame->FitToScreen(QRect(QPoint(0, 0), room));
    const QSize frame(16, 48);
    const QSize expected = opening.boundedTo(room - frame).expandedTo(opening / 2);
    QTRY_COMPARE(f.frame->size(), expected);
    const QSizeF picture = BoardPictureSize();
    const QPointF end = f.view().widgetPointOf(QPointF(picture.width(), picture.height()));
    QVERIFY(end.x() <= f.view().width() + 0.5 && end.y() <= f.view().height() + 0.5);
    if (expected == opening)
        QCOMPARE(f.view().boardScale(), 1.0);
}

// Over an empty point the next move's stone shows faintly (black first, then white); not over
// a stone, not once the mouse has left, and never in the picture that is exported or copied.
void TestScaling::hoverStoneOnScreenOnly() {
    UiFixture f;
    const QPointF centre(CellCentre(5, 5));
    const QPoint device = DevicePixel(f, centre + QPointF(4.5, 4.5));
    const int board = Luminance(DeviceShot(f).pixel(device));
    auto hoverAt = [&f](Cell cell) {
        MoveTo(f.view(), f.view().widgetPointOf(CellCentre(cell.x, cell.y)));
        QCOMPARE(f.view().hoverCell(), std::optional<Cell>(cell));
    };

    hoverAt({5, 5});
    const int black = Luminance(DeviceShot(f).pixel(device));
    QVERIFY2(black < board - 40, qPrintable(QStringLiteral("%1 %2").arg(black).arg(board)));
    QCOMPARE(f.view().grabPicture().pixel(QPoint(154, 154)),
             RenderBoardPicture(f.doc, NumberMode::None, f.view().palette().color(QPalette::Window))
                 .pixel(QPoint(154, 154)));
    QVERIFY(Luminance(f.view().grabPicture().pixel(QPoint(154, 154))) > board - 10);

    f.play({{16, 16}}); // white plays next
    hoverAt({5, 5});
    const int white = Luminance(DeviceShot(f).pixel(device));
    QVERIFY2(white > black + 40, qPrintable(QStringLiteral("%1 %2").arg(white).arg(black)));

    MoveTo(f.view(), f.view().widgetPointOf(CellCentre(16, 16))); // nothing shows over a stone
    QCOMPARE(f.view().hoverCell(), std::optional<Cell>());
    QCOMPARE(Luminance(DeviceShot(f).pixel(device)), board);

    hoverAt({5, 5});
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&f.view(), &leave);
    QCOMPARE(f.view().hoverCell(), std::optional<Cell>());
    QCOMPARE(Luminance(DeviceShot(f).pixel(device)), board);
}

// The faint stone moving over the board repaints the points it leaves and comes to, whole,
// and little else, at every scale.
void TestScaling::hoverRepaintsWhatItChanges() {
    UiFixture f;
    f.frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(f.frame.get()));
    QTRY_VERIFY(!f.view().picturesPending());
    struct PaintedRegion : QObject {
        QRegion painted;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint)
                painted += static_cast<QPaintEvent*>(event)->region();
            return false;
        }
    } spy;
    f.view().installEventFilter(&spy);
    const auto shown = [&f](Cell cell) {
        const QRect square = CellSquare(cell.x, cell.y);
        return QRectF(f.view().widgetPointOf(square.topLeft()),
                      f.view().widgetPointOf(square.topLeft() + QPoint(30, 30)))
            .toAlignedRect();
    };
    std::optional<Cell> before;
    for (const Cell cell : {Cell{5, 5}, Cell{6, 5}, Cell{19, 19}, Cell{1, 1}, Cell{10, 11}}) {
        QCoreApplication::processEvents();
        spy.painted = QRegion();
        MoveTo(f.view(), f.view().widgetPointOf(CellCentre(cell.x, cell.y)));
        QTRY_VERIFY(!spy.painted.isEmpty());
        QVERIFY(spy.painted.contains(shown(cell)));
        if (before)
            QVERIFY((QRegion(shown(*before)) - spy.painted).isEmpty());
        int area = 0;
        for (const QRect& r : spy.painted)
            area += r.width() * r.height();
        const QRect square = shown(cell);
        QVERIFY(area <= 4 * (square.width() + 2) * (square.height() + 2));
        before = cell;
    }
}

// At two device pixels a view pixel and more, a stone's rim is drawn for the screen: pixels
// partly covered by the disc blend the stone into the board, where a stone of the board's own
// size enlarged would step from stone straight to board.
void TestScaling::stoneEdgesAreSmooth() {
    UiFixture f;
    const qreal ratio = f.view().devicePixelRatioF();
    if (ratio < 2)
        QSKIP("the screen has fewer than two device pixels a view pixel");
    f.play({{7, 7}, {13, 13}});
    const QImage shot = DeviceShot(f);
    const QPointF centre = QPointF(DevicePixel(f, CellCentre(7, 7)));
    const qreal radius = 14 * ratio; // the disc is 28 view pixels across
    int blended = 0;
    int ring = 0;
    for (int y = static_cast<int>(centre.y() - radius - 2); y <= centre.y() + radius + 2; ++y) {
        for (int x = static_cast<int>(centre.x() - radius - 2); x <= centre.x() + radius + 2; ++x) {
            const qreal d = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            if (std::abs(d - radius) > 0.5)
                continue;
            ++ring;
            const int l = Luminance(shot.pixel(x, y));
            blended += l > 75 && l < 150 ? 1 : 0;
        }
    }
    QVERIFY2(blended * 3 >= ring, qPrintable(QStringLiteral("%1 of %2").arg(blended).arg(ring)));
    // The board too is drawn for the screen, not enlarged smoothly: a grid line one view pixel
    // wide covers whole device pixels, black, with the wood right beside them.
    const int line = DevicePixel(f, QPointF(120, 45)).x();
    const int row = DevicePixel(f, QPointF(120, 45)).y();
    const int width = static_cast<int>(std::lround(ratio));
    for (int d = 0; d < width; ++d)
        QVERIFY2(Luminance(shot.pixel(line + d, row)) < 40, qPrintable(QString::number(d)));
    QVERIFY(Luminance(shot.pixel(line - 1, row)) > 120);
    QVERIFY(Luminance(shot.pixel(line + width, row)) > 120);
}

// At two device pixels a view pixel and more, the buttons show the pictures drawn at two or
// three times their size, whose diagonals are smoothed, not the small ones enlarged.
void TestScaling::toolBarButtonsForTheScreen() {
    UiFixture f;
    const qreal ratio = f.view().devicePixelRatioF();
    if (ratio < 2)
        QSKIP("the screen has fewer than two device pixels a view pixel");
    const int scale = ratio < 3 ? 2 : 3;
    auto* bar = f.frame->findChild<QToolBar*>();
    QVERIFY(bar);
    const QImage strip = QImage(QStringLiteral(TRIQ_RES_DIR "/toolbar@%1x.png").arg(scale))
                             .convertToFormat(QImage::Format_ARGB32);
    const QImage small =
        QImage(QStringLiteral(TRIQ_RES_DIR "/toolbar.png")).convertToFormat(QImage::Format_ARGB32);
    const QImage open = // the second button, the folder
        bar->actions()
            .at(1)
            ->icon()
            .pixmap(QSize(16, 15), scale)
            .toImage()
            .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(open.size(), QSize(16, 15) * scale);
    QCOMPARE(open, strip.copy(16 * scale, 0, 16 * scale, 15 * scale));
    QVERIFY(open != small.copy(16, 0, 16, 15).scaled(open.size()));
}

QTEST_MAIN(TestScaling)
#include "tst_scaling.moc"
