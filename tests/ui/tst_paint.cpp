// The board picture as a view's painter puts it together (stones and numbers from the pictures
// it keeps between paints) against the same picture drawn piece by piece, at every scale of
// device pixels a view pixel: the same pixels but for the rounding of antialiased number edges,
// wherever the painter sits, for numbers that reach past the board, and after many different
// numbers have come and gone.
#include "record/clientdoc.h"
#include "rules/board.h"
#include "tests/support/fullboard.h"
#include "view/boardgeometry.h"
#include "view/boardpainter.h"
#include "view/boardpictures.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

using Setup = std::function<void(CClientDoc&)>;
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(NumberMode)

namespace {

using triqcheck::FillWithFlowers;

// A short game with black, white and flower stones, stars of both kinds, a capture, and the
// latest move on the board.
void MixedGame(CClientDoc& doc) {
    doc.OnNewDocument();
    for (int k = 0; k < 40; ++k)
        doc.PlayMoveAt(2 + (k * 7) % 17, 2 + (k * 5) % 17);
    for (int x = 1; x <= BOARD_LINES; ++x)
        for (int y = 1; y <= BOARD_LINES; ++y)
            if (doc.displayBoard().at(x, y) == STONE_FLOWER) {
                doc.RightClick((x + y) % 2 ? RClickTool::BlackStar : RClickTool::WhiteStar, x, y);
                break;
            }
    doc.PlayMoveAt(1, 1);
    doc.PlayMoveAt(2, 1);
    doc.PlayMoveAt(19, 19);
    doc.PlayMoveAt(1, 2);
}

// Numbers of six digits on the last column reach past the board into the strip beside it.
void LongNumbersAtTheEdge(CClientDoc& doc) {
    MoveArray moves(100000, PASS_CELL);
    for (int y = 1; y <= BOARD_LINES; y += 3)
        moves.push_back({19, y});
    moves.push_back({18, 10});
    doc.OnNewDocument();
    doc.RestoreRecord(std::move(moves), 1 << 30);
}

const QColor BACKGROUND(212, 208, 200);

// The picture's size at `scale` device pixels a view pixel.
QImage Blank(qreal scale = 1) {
    QImage image((QSizeF(BoardPictureSize()) * scale).toSize(), QImage::Format_RGB32);
    image.fill(BACKGROUND);
    return image;
}

// The screen's way: through a painter that keeps its pictures between paints.
QImage Composed(CBoardPainter& cache, const CClientDoc& doc, NumberMode mode, qreal scale = 1) {
    QImage image = Blank(scale);
    QPainter painter(&image);
    painter.scale(scale, scale);
    cache.paint(painter, doc, mode);
    return image;
}

// The board, then the caption and the numbers drawn as text.
QImage Drawn(const CClientDoc& doc, NumberMode mode, qreal scale = 1) {
    QImage image = Blank(scale);
    QPainter painter(&image);
    painter.scale(scale, scale);
    DrawBoard(painter, doc);
    DrawMoveNumbers(painter, doc, mode);
    return image;
}

// The board and its stones drawn one picture at a time, each at the device pixel where its view
// pixel starts, and the red square as four strips one view pixel wide: what the screen must
// show, without any picture kept between paints.
QImage OneByOne(const CClientDoc& doc, qreal scale = 1) {
    QImage image = Blank(scale);
    QPainter painter(&image);
    // Made once for each scale: drawing the larger pictures takes a while.
    static std::map<qreal, BoardPictures> made;
    if (!made.count(scale))
        made.emplace(scale, BoardPictures::forScale(scale));
    const BoardPictures& pictures = made.at(scale);
    auto at = [scale](int v) { return static_cast<int>(std::lround(v * scale)); };
    painter.drawImage(QPoint(0, 0), pictures.board);
    bool anyStone = false;
    for (int x = 1; x <= BOARD_LINES; ++x) {
        for (int y = 1; y <= BOARD_LINES; ++y) {
            const int32_t value = doc.displayBoard().at(x, y);
            anyStone = anyStone || value != STONE_EMPTY;
            const QRect square = CellSquare(x, y);
            if (const QImage* stone = pictures.stoneFor(value))
                painter.drawImage(QPoint(at(square.left()), at(square.top())), *stone);
        }
    }
    const int32_t c = doc.curMove();
    if (anyStone && c > 0 && c <= doc.moveCount()) {
        const Cell last = doc.moves()[static_cast<size_t>(c - 1)];
        if (IsOnBoard(last)) {
            const QRect square = CellSquare(last.x, last.y);
            const QRect r(QPoint(at(square.left()), at(square.top())),
                          QPoint(at(square.right() + 1) - 1, at(square.bottom() + 1) - 1));
            const int w = std::max(1, at(1));
            const QColor red(250, 0, 0);
            painter.fillRect(r.left(), r.top(), r.width(), w, red);
            painter.fillRect(r.left(), r.bottom() - w + 1, r.width(), w, red);
            painter.fillRect(r.left(), r.top(), w, r.height(), red);
            painter.fillRect(r.right() - w + 1, r.top(), w, r.height(), red);
        }
    }
    return image;
}

struct Difference {
    int pixels = 0;  // pixels that differ at all
    int largest = 0; // the largest difference of one channel
};

Difference Compare(const QImage& a, const QImage& b) {
    Difference d;
    if (a.size() != b.size())
        return {a.width() * a.height(), 255};
    for (int y = 0; y < a.height(); ++y) {
        const auto* lineA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* lineB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = lineA[x];
            const QRgb q = lineB[x];
            if (p == q)
                continue;
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            d.pixels += most > 0 ? 1 : 0;
            d.largest = std::max(d.largest, most);
        }
    }
    return d;
}

int CountNonBackground(const QImage& image, const QRect& area) {
    const QRgb background = BACKGROUND.rgb();
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) != background ? 1 : 0;
    return n;
}

} // namespace

class TestPaint : public QObject {
    Q_OBJECT
private slots:
    void composedMatchesDrawn_data();
    void composedMatchesDrawn();
    void paintedAtAnOffset();
    void numbersAreCentredOnTheirStones_data();
    void numbersAreCentredOnTheirStones();
    void manyDifferentNumbers();
    void everyPositionOfTwoRecordsInTurn_data();
    void everyPositionOfTwoRecordsInTurn();
    void partlyExposed();
};

void TestPaint::composedMatchesDrawn_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<NumberMode>("mode");
    QTest::addColumn<qreal>("scale");
    const struct {
        const char* name;
        Setup setup;
        NumberMode mode;
    } rows[] = {
        {"empty record", [](CClientDoc& d) { d.OnNewDocument(); }, NumberMode::All},
        {"full board, no numbers", [](CClientDoc& d) { FillWithFlowers(d); }, NumberMode::None},
        {"full board, all numbers", [](CClientDoc& d) { FillWithFlowers(d); }, NumberMode::All},
        {"mixed game, all numbers", MixedGame, NumberMode::All},
        {"mixed game, latest ten", MixedGame, NumberMode::LastTen},
        {"mixed game, latest one", MixedGame, NumberMode::LastOne},
        {"mixed game, latest 25", MixedGame, NumberMode::Last(25)},
        {"stepped back",
         [](CClientDoc& d) {
             MixedGame(d);
             d.BackTen();
         },
         NumberMode::All},
        {"six digits at the edge", LongNumbersAtTheEdge, NumberMode::All},
    };
    for (qreal scale : {1.0, 2.0, 3.0})
        for (const auto& r : rows)
            QTest::addRow("%s at %g", r.name, scale) << r.setup << r.mode << scale;
}

// Off the numbers the two are the same pixel for pixel; on them, a channel differs by at most 2.
void TestPaint::composedMatchesDrawn() {
    QFETCH(Setup, setup);
    QFETCH(NumberMode, mode);
    QFETCH(qreal, scale);
    CClientDoc doc;
    setup(doc);
    CBoardPainter cache;
    const QImage composed = Composed(cache, doc, mode, scale);
    const QImage drawn = Drawn(doc, mode, scale);
    const Difference d = Compare(composed, drawn);
    QVERIFY2(d.largest <= 2, qPrintable(QStringLiteral("a channel differs by %1").arg(d.largest)));
    if (mode == NumberMode::None || doc.curMove() == 0)
        QCOMPARE(d.pixels, 0);

    if (QByteArray(QTest::currentDataTag()).startsWith("six digits at the edge")) {
        // The six-digit numbers on column 19 are drawn smaller to stay on their stones: nothing
        // reaches past the board.
        const int board = static_cast<int>(BOARD_PIXELS * scale);
        const QRect strip(board, 0, composed.width() - board, board);
        QCOMPARE(CountNonBackground(drawn, strip), 0);
        QCOMPARE(CountNonBackground(composed, strip), 0);
    }
}

void TestPaint::numbersAreCentredOnTheirStones_data() {
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("kept"); // the window's kept pictures, or the text drawn (paper, SVG)
    for (qreal scale : {1.0, 2.0})
        for (bool kept : {true, false})
            QTest::addRow("%s at %g", kept ? "kept" : "drawn", scale) << scale << kept;
}

// The ink of a move number is centred on its stone, by the font's measure of it, for one, two,
// three and four digits; the longer ones are drawn smaller so that they stay inside the stone.
void TestPaint::numbersAreCentredOnTheirStones() {
    QFETCH(qreal, scale);
    QFETCH(bool, kept);
    const struct {
        int32_t n;
        Cell cell;
    } numbers[] = {{7, {4, 4}}, {42, {10, 10}}, {123, {16, 16}}, {1234, {4, 16}}};
    MoveArray moves(1234, PASS_CELL);
    for (const auto& [n, cell] : numbers)
        moves[static_cast<size_t>(n - 1)] = cell;
    CClientDoc doc;
    doc.OnNewDocument();
    doc.RestoreRecord(std::move(moves), 1234);
    CBoardPainter cache;
    const QImage image =
        kept ? Composed(cache, doc, NumberMode::All, scale) : Drawn(doc, NumberMode::All, scale);
    for (const auto& [n, cell] : numbers) {
        // The number's own colour: blue for even numbers, green for odd ones.
        const auto isInk = [even = n % 2 == 0](QRgb p) {
            return even ? qBlue(p) - std::max(qRed(p), qGreen(p)) > 100
                        : qGreen(p) - std::max(qRed(p), qBlue(p)) > 100;
        };
        const QPointF centre = QPointF(CellCentre(cell.x, cell.y)) * scale;
        const QRect square(CellSquare(cell.x, cell.y).topLeft() * scale,
                           CellSquare(cell.x, cell.y).size() * scale);
        double sumX = 0, sumY = 0;
        int count = 0, left = square.right(), right = square.left();
        for (int y = square.top(); y <= square.bottom(); ++y)
            for (int x = square.left(); x <= square.right(); ++x)
                if (isInk(image.pixel(x, y))) {
                    sumX += x + 0.5;
                    sumY += y + 0.5;
                    ++count;
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY2(count > 6 * scale * scale, qPrintable(QString::number(n)));
        const QPointF ink(sumX / count, sumY / count);
        const QString where = QStringLiteral("%1: ink at (%2, %3), stone at (%4, %5)")
                                  .arg(n)
                                  .arg(ink.x())
                                  .arg(ink.y())
                                  .arg(centre.x())
                                  .arg(centre.y());
        QVERIFY2(std::abs(ink.x() - centre.x()) <= 1.0 * scale, qPrintable(where));
        QVERIFY2(std::abs(ink.y() - centre.y()) <= 1.0 * scale, qPrintable(where));
        // Inside the stone's disc, 28 view pixels across.
        QVERIFY2(centre.x() - left <= 13 * scale && right + 1 - centre.x() <= 13 * scale,
                 qPrintable(where));
    }
}

// A painter moved by whole pixels, as a window's painter is, paints the same picture there.
void TestPaint::paintedAtAnOffset() {
    CClientDoc doc;
    MixedGame(doc);
    CBoardPainter cache;
    const QImage alone = Composed(cache, doc, NumberMode::All);
    QImage bigger(alone.size() + QSize(40, 30), QImage::Format_RGB32);
    bigger.fill(BACKGROUND);
    {
        QPainter painter(&bigger);
        painter.translate(17, 9);
        cache.paint(painter, doc, NumberMode::All);
    }
    const QImage moved = bigger.copy(QRect(QPoint(17, 9), alone.size()));
    QCOMPARE(Compare(moved, alone).pixels, 0);
}

// Boards whose numbers all differ, more of them than a painter keeps pictures of, painted in
// turn and then again: the pictures kept for numbers are replaced as new ones come, and a board
// painted again is painted the same.
void TestPaint::manyDifferentNumbers() {
    constexpr int BOARDS = 7; // 7 x 361 numbers
    CClientDoc docs[BOARDS];
    QImage first[BOARDS];
    CBoardPainter cache;
    for (int i = 0; i < BOARDS; ++i) {
        FillWithFlowers(docs[i], 1810 * i);
        first[i] = Composed(cache, docs[i], NumberMode::All);
        QVERIFY(Compare(first[i], Drawn(docs[i], NumberMode::All)).largest <= 2);
    }
    for (int i = BOARDS - 1; i >= 0; --i)
        QCOMPARE(Compare(Composed(cache, docs[i], NumberMode::All), first[i]).pixels, 0);
}

void TestPaint::everyPositionOfTwoRecordsInTurn_data() {
    QTest::addColumn<qreal>("scale");
    for (qreal scale : {1.0, 1.25, 1.5, 2.0, 3.0})
        QTest::addRow("%g", scale) << scale;
}

// Stepping through a game and back, a board painted after each step shows what drawing it one
// stone at a time shows, also while another record's board is painted in between by the same
// painter and while a third comes and goes, and after the painter has painted at another scale:
// the stones kept from earlier paints never show through.
void TestPaint::everyPositionOfTwoRecordsInTurn() {
    QFETCH(qreal, scale);
    CClientDoc game, full, other;
    MixedGame(game);
    FillWithFlowers(full);
    MixedGame(other);
    other.BackTen();
    CBoardPainter cache;
    Composed(cache, other, NumberMode::None, scale == 1 ? 2 : 1);
    // The board only: the caption under it is drawn as text either way.
    const int side = static_cast<int>(std::lround(BOARD_PIXELS * scale));
    const QRect board(0, 0, side, side);
    QString failure;
    auto check = [&](const CClientDoc& doc, const char* what) {
        const Difference d = Compare(Composed(cache, doc, NumberMode::None, scale).copy(board),
                                     OneByOne(doc, scale).copy(board));
        if (d.pixels != 0 && failure.isEmpty())
            failure = QStringLiteral("%1 at move %2: %3 pixels differ")
                          .arg(QLatin1String(what))
                          .arg(doc.curMove())
                          .arg(d.pixels);
    };
    int step = 0;
    auto paintInTurn = [&] {
        check(game, "the game");
        check(full, "the full board");
        if (++step % 7 == 0)
            check(other, "a third record");
    };
    paintInTurn();
    while (game.CanGoBack()) {
        game.BackOne();
        paintInTurn();
    }
    while (game.CanGoForward()) {
        game.ForwardOne();
        paintInTurn();
    }
    game.BackToStart();
    paintInTurn();
    game.ForwardToEnd();
    paintInTurn();
    QVERIFY2(failure.isEmpty(), qPrintable(failure));
}

// A paint clipped to part of the board, as when a window is partly uncovered, changes only
// what the clip lets through, and that as a whole paint would.
void TestPaint::partlyExposed() {
    CClientDoc doc;
    MixedGame(doc);
    CBoardPainter cache;
    const QImage whole = Composed(cache, doc, NumberMode::All);
    const QColor untouched(1, 2, 3);
    const QRect exposed(100, 140, 250, 90);
    for (bool region : {false, true}) {
        QImage image(BoardPictureSize(), QImage::Format_RGB32);
        image.fill(untouched);
        {
            QPainter painter(&image);
            if (region)
                painter.setClipRegion(QRegion(exposed) + QRegion(400, 500, 20, 20));
            else
                painter.setClipRect(exposed);
            cache.paint(painter, doc, NumberMode::All);
        }
        QCOMPARE(Compare(image.copy(exposed), whole.copy(exposed)).pixels, 0);
        QCOMPARE(image.pixel(exposed.left() - 1, exposed.top()), untouched.rgb());
        QCOMPARE(image.pixel(exposed.left(), exposed.bottom() + 1), untouched.rgb());
        QCOMPARE(image.pixel(exposed.right() + 1, exposed.bottom()), untouched.rgb());
    }
}

QTEST_MAIN(TestPaint)
#include "tst_paint.moc"
