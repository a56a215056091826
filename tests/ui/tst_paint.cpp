// The board picture as a screen paint puts it together (stones and numbers laid into the board
// from cached pictures) against the same picture drawn piece by piece with text, as on paper:
// the same pixels but for the rounding of antialiased number edges, wherever the painter sits,
// for numbers that reach past the board, and after many different numbers have come and gone.
#include "record/clientdoc.h"
#include "rules/board.h"
#include "view/boardgeometry.h"
#include "view/boardpainter.h"
#include "view/boardpictures.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <functional>

using Setup = std::function<void(CClientDoc&)>;
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(NumberMode)

namespace {

// Flowers are never captured, so a board fills with them: passes up to each flower pair.
// With `before` passes first, the numbers grow by that much.
void FillWithFlowers(CClientDoc& doc, int before = 0) {
    doc.OnNewDocument();
    for (int i = 0; i < before; ++i)
        doc.OnPass();
    for (int x = 1; x <= BOARD_LINES; ++x) {
        for (int y = 1; y <= BOARD_LINES; ++y) {
            if (doc.curMove() % 10 < 8)
                doc.OnPassToEighth();
            doc.PlayMoveAt(x, y);
        }
    }
}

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

QImage Blank() {
    QImage image(BoardPictureSize(), QImage::Format_RGB32);
    image.fill(QColor(212, 208, 200));
    return image;
}

// The screen's way: everything through DrawBoardPicture.
QImage Composed(const CClientDoc& doc, NumberMode mode) {
    QImage image = Blank();
    QPainter painter(&image);
    DrawBoardPicture(painter, doc, mode);
    return image;
}

// The board, then the caption and the numbers drawn as text.
QImage Drawn(const CClientDoc& doc, NumberMode mode) {
    QImage image = Blank();
    QPainter painter(&image);
    DrawBoard(painter, doc);
    DrawMoveNumbers(painter, doc, mode);
    return image;
}

// The board and its stones drawn one picture at a time with the painter, and the red square
// as a line: what the screen must show, without any picture kept between paints.
QImage OneByOne(const CClientDoc& doc) {
    QImage image = Blank();
    QPainter painter(&image);
    const BoardPictures& pictures = BoardPictures::get();
    painter.drawImage(QPoint(0, 0), pictures.board);
    bool anyStone = false;
    for (int x = 1; x <= BOARD_LINES; ++x) {
        for (int y = 1; y <= BOARD_LINES; ++y) {
            const int32_t value = doc.displayBoard().at(x, y);
            anyStone = anyStone || value != STONE_EMPTY;
            if (const QImage* stone = pictures.stoneFor(value))
                painter.drawImage(CellSquare(x, y).topLeft(), *stone);
        }
    }
    const int32_t c = doc.curMove();
    if (anyStone && c > 0 && c <= doc.moveCount()) {
        const Cell last = doc.moves()[static_cast<size_t>(c - 1)];
        if (IsOnBoard(last)) {
            painter.setPen(QPen(QColor(250, 0, 0), 1));
            painter.drawRect(CellSquare(last.x, last.y).adjusted(0, 0, -1, -1));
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
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            const int most = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                                       std::abs(qBlue(p) - qBlue(q))});
            d.pixels += most > 0 ? 1 : 0;
            d.largest = std::max(d.largest, most);
        }
    }
    return d;
}

int CountNonBackground(const QImage& image, const QRect& area) {
    const QRgb background = Blank().pixel(0, 0);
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
    void manyDifferentNumbers();
    void everyPositionOfTwoRecordsInTurn();
    void partlyExposed();
};

void TestPaint::composedMatchesDrawn_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<NumberMode>("mode");
    QTest::newRow("empty record") << Setup([](CClientDoc& d) { d.OnNewDocument(); })
                                  << NumberMode::All;
    QTest::newRow("full board, no numbers")
        << Setup([](CClientDoc& d) { FillWithFlowers(d); }) << NumberMode::None;
    QTest::newRow("full board, all numbers")
        << Setup([](CClientDoc& d) { FillWithFlowers(d); }) << NumberMode::All;
    QTest::newRow("mixed game, all numbers") << Setup(MixedGame) << NumberMode::All;
    QTest::newRow("mixed game, latest ten") << Setup(MixedGame) << NumberMode::LastTen;
    QTest::newRow("mixed game, latest one") << Setup(MixedGame) << NumberMode::LastOne;
    QTest::newRow("stepped back") << Setup([](CClientDoc& d) {
        MixedGame(d);
        d.BackTen();
    }) << NumberMode::All;
    QTest::newRow("numbers past the board") << Setup(LongNumbersAtTheEdge) << NumberMode::All;
}

// Off the numbers the two are the same pixel for pixel; on them, a channel differs by at most 2.
void TestPaint::composedMatchesDrawn() {
    QFETCH(Setup, setup);
    QFETCH(NumberMode, mode);
    CClientDoc doc;
    setup(doc);
    const QImage composed = Composed(doc, mode);
    const QImage drawn = Drawn(doc, mode);
    const Difference d = Compare(composed, drawn);
    QVERIFY2(d.largest <= 2, qPrintable(QStringLiteral("a channel differs by %1").arg(d.largest)));
    if (mode == NumberMode::None || doc.curMove() == 0)
        QCOMPARE(d.pixels, 0);

    if (QTest::currentDataTag() == QByteArray("numbers past the board")) {
        // The six-digit numbers on column 19 show to the right of the board too.
        const QRect strip(BOARD_PIXELS, 0, composed.width() - BOARD_PIXELS, BOARD_PIXELS);
        QVERIFY(CountNonBackground(drawn, strip) > 20);
        QCOMPARE(Compare(composed.copy(strip), drawn.copy(strip)).pixels, 0);
    }
}

// A painter moved by whole pixels, as a window's painter is, paints the same picture there.
void TestPaint::paintedAtAnOffset() {
    CClientDoc doc;
    MixedGame(doc);
    const QImage alone = Composed(doc, NumberMode::All);
    QImage bigger(alone.size() + QSize(40, 30), QImage::Format_RGB32);
    bigger.fill(QColor(212, 208, 200));
    {
        QPainter painter(&bigger);
        painter.translate(17, 9);
        DrawBoardPicture(painter, doc, NumberMode::All);
    }
    const QImage moved = bigger.copy(QRect(QPoint(17, 9), alone.size()));
    QCOMPARE(Compare(moved, alone).pixels, 0);
}

// Boards whose numbers all differ, painted in turn and then again: the pictures kept for
// numbers are replaced as new ones come, and a board painted again is painted the same.
void TestPaint::manyDifferentNumbers() {
    constexpr int BOARDS = 5; // 5 x 361 numbers
    CClientDoc docs[BOARDS];
    QImage first[BOARDS];
    for (int i = 0; i < BOARDS; ++i) {
        FillWithFlowers(docs[i], 1810 * i);
        first[i] = Composed(docs[i], NumberMode::All);
        QVERIFY(Compare(first[i], Drawn(docs[i], NumberMode::All)).largest <= 2);
    }
    for (int i = BOARDS - 1; i >= 0; --i)
        QCOMPARE(Compare(Composed(docs[i], NumberMode::All), first[i]).pixels, 0);
}

// Stepping through a game and back, a board painted after each step shows what drawing it one
// stone at a time shows, also while another record's board is painted in between and while a
// third comes and goes: the stones kept from earlier paints never show through.
void TestPaint::everyPositionOfTwoRecordsInTurn() {
    CClientDoc game, full, other;
    MixedGame(game);
    FillWithFlowers(full);
    MixedGame(other);
    other.BackTen();
    // The board only: the caption under it is drawn as text either way.
    const QRect board(0, 0, BOARD_PIXELS, BOARD_PIXELS);
    QString failure;
    auto check = [&](const CClientDoc& doc, const char* what) {
        const Difference d =
            Compare(Composed(doc, NumberMode::None).copy(board), OneByOne(doc).copy(board));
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
    const QImage whole = Composed(doc, NumberMode::All);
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
            DrawBoardPicture(painter, doc, NumberMode::All);
        }
        QCOMPARE(Compare(image.copy(exposed), whole.copy(exposed)).pixels, 0);
        QCOMPARE(image.pixel(exposed.left() - 1, exposed.top()), untouched.rgb());
        QCOMPARE(image.pixel(exposed.left(), exposed.bottom() + 1), untouched.rgb());
        QCOMPARE(image.pixel(exposed.right() + 1, exposed.bottom()), untouched.rgb());
    }
}

QTEST_MAIN(TestPaint)
#include "tst_paint.moc"
