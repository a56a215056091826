// The board view: the pictures it draws with, pixel-to-cell mapping of both buttons, the refused
// move, the right-click tools, and what a paint shows (stones through their disc, the red square,
// the caption, the move numbers) on screen and on a printed page.
#include "uifixture.h"

#include "res/embeddedpictures.h"
#include "res/programicon.h"
#include "view/boardpictures.h"

#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTextLayout>

#include <functional>
#include <set>

using Setup = std::function<void(UiFixture&)>;
// addColumn() and QFETCH pass table values through Qt's meta-type system, so the types used as
// test columns are declared to it here.
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Cell)
Q_DECLARE_METATYPE(const EmbeddedPicture*)

struct ToolStep {
    CommandId tool; // 0: keep the tool
    // Column 0 lies off the board, so {0, 0} stands for no click: the step then just picks its
    // tool, as rightClickTools() tests click.x before it clicks.
    Cell click;     // right-clicked cell
};
Q_DECLARE_METATYPE(QList<ToolStep>)
Q_DECLARE_METATYPE(std::set<int>)

namespace {

// Black (4,4) and (4,5) form one string; moves 9 and 10 a flower string (10,10)-(10,11).
void PlayStringsAndFlowers(UiFixture& f) {
    // Colour and kind follow from the place in this list. Moves 1 and 3 give black its string, 2
    // and 4 put white far away, and 5 to 8 are corner stones that fill the count up to the flower
    // moves 9 and 10. Inserting or reordering a move changes the stones the tables below expect.
    f.play({{4, 4},
            {16, 16},
            {4, 5},
            {16, 4},
            {1, 19},
            {19, 1},
            {1, 1},
            {19, 19},
            {10, 10},
            {10, 11}});
}

void PlaySpaced(UiFixture& f, int count) {
    // On a new record move n therefore lies on SpacedCell(n - 1), which is how numbers() finds a
    // move's cell again.
    for (int k = 0; k < count; ++k)
        f.play({SpacedCell(k)});
}

// This test and the green one exclude each other, since each demands under 70 of the other's main
// channel. Pixels at a digit's edge, blended half with a white stone, reach about 127 in red and
// are not counted, so the tests ask for a minimum of coloured pixels and not for an exact number.
bool IsNumberBlue(QRgb p) { return qBlue(p) > 170 && qRed(p) < 70 && qGreen(p) < 70; }
bool IsNumberGreen(QRgb p) { return qGreen(p) > 150 && qRed(p) < 70 && qBlue(p) < 70; }

int CountPixels(const QImage& image, const QRect& area, bool (*test)(QRgb)) {
    int n = 0;
    // Clipping keeps pixel() inside the image; an area wholly outside it counts 0. QRect's
    // bottom() and right() are the last pixels that belong to the rectangle, hence the <= in both
    // loops.
    const QRect r = area.intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    return n;
}

QList<QPoint> RingOf(const QRect& square) {
    QList<QPoint> ring;
    for (int x = square.left(); x <= square.right(); ++x)
        ring << QPoint(x, square.top()) << QPoint(x, square.bottom());
    // The corners are already in the list from the two rows, so the columns start one pixel lower
    // and end one higher. Every point thus occurs once, and a 30 by 30 square gives 60 + 56 = 116
    // points; lastMoveSquare() compares that size with a pixel count, which a duplicate would
    // upset.
    for (int y = square.top() + 1; y < square.bottom(); ++y)
        ring << QPoint(square.left(), y) << QPoint(square.right(), y);
    return ring;
}

} // namespace

// A slot ending in _data fills the table for the slot of the same name, which QtTest then runs
// once for each row. The tests that need a window build a UiFixture of their own, so they share no
// record or view and do not depend on their order.
class TestView : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls this once before the first test, so the settings are switched before a fixture
    // is built.
    void initTestCase() { UseTemporarySettings(); }

    void embeddedPicturesAreTheirPngFiles_data();
    void embeddedPicturesAreTheirPngFiles();
    void programIconIsItsPngFiles();
    void clickMapsPixelToCell_data();
    void clickMapsPixelToCell();
    void occupiedPointIsRefused();
    void rightClickTools_data();
    void rightClickTools();
    void toolAndModeOutliveTheRecord();
    void stonesAreDrawnThroughTheirDisc_data();
    void stonesAreDrawnThroughTheirDisc();
    void lastMoveSquare_data();
    void lastMoveSquare();
    void caption_data();
    void caption();
    void numbers_data();
    void numbers();
    void capturedCellShowsOnlyItsNewestNumber();
    void printedPageShowsTheBoard_data();
    void printedPageShowsTheBoard();
    void cancelledPrintPrintsNothing();
};

void TestView::embeddedPicturesAreTheirPngFiles_data() {
    QTest::addColumn<const EmbeddedPicture*>("picture");
    namespace E = EmbeddedPictures;
    // The source path serves as the row's name as well, so a failure tells which PNG differs. A
    // newly embedded picture has to be added to this list to be compared.
    for (const EmbeddedPicture* p : {&E::board, &E::blackStone, &E::whiteStone, &E::flowerStone,
                                     &E::flowerBlackStar, &E::flowerWhiteStar, &E::toolBar})
        QTest::newRow(p->source) << p;
}

// The pixels the build embedded are those of the PNG file, converted as they are drawn, and the
// picture is taken without a copy.
void TestView::embeddedPicturesAreTheirPngFiles() {
    QFETCH(const EmbeddedPicture*, picture);
    const QImage png(QStringLiteral(TRIQ_RES_DIR "/") + QLatin1String(picture->source));
    // A path that cannot be read gives a null image; stopping here reports that rather than a
    // confusing difference in format.
    QVERIFY(!png.isNull());
    const QImage embedded = picture->image();
    // Pictures with transparency are expected premultiplied and opaque ones as plain RGB32. The
    // PNG is converted to the same format below, because images of different formats do not
    // compare equal.
    QCOMPARE(embedded.format(),
             png.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    QCOMPARE(embedded, png.convertToFormat(embedded.format()));
    // Equal addresses, not just equal pixels: the QImage reads the embedded array directly, so
    // that array has to outlive the images made from it.
    QCOMPARE(embedded.constBits(), reinterpret_cast<const uchar*>(picture->pixels));
}

// The program's icon offers the three sizes of res/icons, each the picture of its PNG file
// (embedded as it is), and a size between them drawn from the next larger one.
void TestView::programIconIsItsPngFiles() {
    const QIcon icon = ProgramIcon();
    // The comparison covers the order too: the icon has to list its sizes from small to large.
    QCOMPARE(icon.availableSizes(), (QList<QSize>{{32, 32}, {64, 64}, {256, 256}}));
    for (const EmbeddedFile* file :
         {&EmbeddedFiles::icon32, &EmbeddedFiles::icon64, &EmbeddedFiles::icon256}) {
        QFile png(QStringLiteral(TRIQ_RES_DIR "/") + QLatin1String(file->source));
        QVERIFY(png.open(QIODevice::ReadOnly));
        QCOMPARE(file->data(), png.readAll());
        const QImage picture(png.fileName());
        // The second argument is the device pixel ratio. With 1 the pixmap has exactly the PNG's
        // pixel size, whatever the scale of the screen the test runs on.
        const QImage drawn = icon.pixmap(picture.size(), 1).toImage();
        QCOMPARE(drawn.convertToFormat(QImage::Format_ARGB32),
                 picture.convertToFormat(QImage::Format_ARGB32));
    }
    // No PNG of 48 pixels exists to compare with, so this checks the size of the result and not
    // its pixels.
    QCOMPARE(icon.pixmap(QSize(48, 48), 1).size(), QSize(48, 48));
}

// The rows sit on both sides of the board's edges. They fit cells 30 pixels wide that begin at
// pixel 15, that is column = (x + 15) / 30 in whole numbers: 15 gives 1, 285 gives 10, 584 gives
// 19, while 14 gives 0 and 585 gives 20, both off the board.
void TestView::clickMapsPixelToCell_data() {
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<Cell>("near"); // the on-board cell the pixel belongs to or borders
    QTest::addColumn<bool>("onBoard");
    const struct {
        const char* name;
        QPoint pixel;
        Cell near;
        bool onBoard;
    } rows[] = {
        {"15 -> 1", {15, 15}, {1, 1}, true},
        {"584 -> 19", {584, 584}, {19, 19}, true},
        {"285 -> 10", {285, 285}, {10, 10}, true},
        {"x 14 is column 0", {14, 300}, {1, 10}, false},
        {"x 585 is column 20", {585, 300}, {19, 10}, false},
        {"y 14 is row 0", {300, 14}, {10, 1}, false},
        {"y 585 is row 20", {300, 585}, {10, 19}, false},
    };
    // The same seven pixels are tried with both buttons, which makes fourteen tests and holds the
    // two to one mapping.
    for (const auto& r : rows) {
        QTest::addRow("left %s", r.name) << Qt::LeftButton << r.pixel << r.near << r.onBoard;
        QTest::addRow("right %s", r.name) << Qt::RightButton << r.pixel << r.near << r.onBoard;
    }
}

// The left button plays on the mapped cell; the right button (delete-stone tool) removes the
// stone there. Off the board, neither does anything.
void TestView::clickMapsPixelToCell() {
    QFETCH(Qt::MouseButton, button);
    QFETCH(QPoint, pixel);
    QFETCH(Cell, near);
    QFETCH(bool, onBoard);
    UiFixture f;
    // The stone is placed through the document and not by a click, so the right-button rows do not
    // depend on the left-button mapping. For the off-board rows it stands on the bordering cell,
    // where a click wrongly rounded onto the board would remove it.
    if (button == Qt::RightButton) {
        f.doc.PlayMoveAt(near.x, near.y);
        f.run(ID_RCLICK_DELETE_STONE);
    }
    QTest::mouseClick(&f.view(), button, Qt::NoModifier, pixel);

    if (button == Qt::LeftButton) {
        QCOMPARE(f.doc.curMove(), onBoard ? 1 : 0);
        if (onBoard)
            QCOMPARE(f.doc.moves().front(), near);
    } else {
        // 'X' is the black stone of move 1, still there after a click off the board; '.' is the
        // point once the stone is deleted.
        QCOMPARE(f.displayAt(near.x, near.y), onBoard ? '.' : 'X');
    }
    // A click off the board is ignored silently, unlike a move on an occupied point, which brings
    // up a message.
    QVERIFY(f.dialogs.messages().isEmpty());
}

void TestView::occupiedPointIsRefused() {
    UiFixture f;
    // The second move repeats the first point. One message has to appear, and both the current
    // position and the record's length stay at 1, so the refused move leaves no trace in either.
    f.play({{10, 10}, {10, 10}});
    QCOMPARE(f.dialogs.messages(), QStringList{QStringLiteral("禁手!")});
    QCOMPARE(f.doc.curMove(), 1);
    QCOMPARE(f.doc.moveCount(), 1);
}

void TestView::rightClickTools_data() {
    QTest::addColumn<QList<ToolStep>>("steps");
    QTest::addColumn<QString>("display"); // at (4,4) (4,5) (10,10) (10,11)
    // The same four cells as the rules see them. A flower string given a star still shows as B or
    // W on the display board, but counts as black X or white O here; in the other rows both boards
    // agree.
    QTest::addColumn<QString>("rule");
    QTest::addColumn<RClickTool>("toolAfter");

    QTest::newRow("no tool picked edits nothing") << QList<ToolStep>{{0, {4, 4}}} << "XXFF"
                                                  << "XXFF" << RClickTool::None;
    QTest::newRow("delete string") << QList<ToolStep>{{ID_RCLICK_DELETE_STRING, {4, 4}}} << "..FF"
                                   << "..FF" << RClickTool::DeleteString;
    QTest::newRow("delete stone") << QList<ToolStep>{{ID_RCLICK_DELETE_STONE, {4, 4}}} << ".XFF"
                                  << ".XFF" << RClickTool::DeleteStone;
    // Deleting a single stone leaves its neighbour in the string: (10, 10) remains a flower.
    QTest::newRow("delete one flower")
        << QList<ToolStep>{{ID_RCLICK_DELETE_STONE, {10, 11}}} << "XXF."
        << "XXF." << RClickTool::DeleteStone;
    // The click falls on one stone of the string, yet both change: a star applies to the whole
    // string. The next two rows click the other end, or star at one end and restore at the other.
    QTest::newRow("black star") << QList<ToolStep>{{ID_RCLICK_BLACK_STAR, {10, 10}}} << "XXBB"
                                << "XXXX" << RClickTool::BlackStar;
    QTest::newRow("white star") << QList<ToolStep>{{ID_RCLICK_WHITE_STAR, {10, 11}}} << "XXWW"
                                << "XXOO" << RClickTool::WhiteStar;
    QTest::newRow("restore a starred string")
        << QList<ToolStep>{{ID_RCLICK_BLACK_STAR, {10, 10}}, {ID_RCLICK_RESTORE, {10, 11}}}
        << "XXFF"
        << "XXFF" << RClickTool::Restore;
    // The click {0, 0} leaves the first tool picked but unused, so the result shows that picking
    // the second one replaced it.
    QTest::newRow("the tool picked last is the one on")
        << QList<ToolStep>{{ID_RCLICK_DELETE_STRING, {0, 0}}, {ID_RCLICK_BLACK_STAR, {10, 10}}}
        << "XXBB"
        << "XXXX" << RClickTool::BlackStar;
    QTest::newRow("picking the same tool again changes nothing")
        << QList<ToolStep>{{ID_RCLICK_BLACK_STAR, {0, 0}}, {ID_RCLICK_BLACK_STAR, {10, 10}}}
        << "XXBB"
        << "XXXX" << RClickTool::BlackStar;
    QTest::newRow("an empty point edits nothing")
        << QList<ToolStep>{{ID_RCLICK_DELETE_STRING, {12, 12}}} << "XXFF"
        << "XXFF" << RClickTool::DeleteString;
}

void TestView::rightClickTools() {
    QFETCH(QList<ToolStep>, steps);
    QFETCH(QString, display);
    QFETCH(QString, rule);
    QFETCH(RClickTool, toolAfter);
    UiFixture f;
    PlayStringsAndFlowers(f);
    // Taken after the setup and compared at the end: editing stones with the right button changes
    // the boards but adds no move to the record and takes none away.
    const int moves = f.doc.moveCount();
    for (const ToolStep& step : steps) {
        if (step.tool)
            f.run(step.tool);
        if (step.click.x)
            f.rightClick(step.click);
    }
    // The order has to match that of the letters in the table's display and rule strings.
    const Cell watched[] = {{4, 4}, {4, 5}, {10, 10}, {10, 11}};
    QString shownDisplay;
    QString shownRule;
    for (Cell c : watched) {
        shownDisplay += QLatin1Char(f.displayAt(c.x, c.y));
        shownRule += QLatin1Char(f.ruleAt(c.x, c.y));
    }
    QCOMPARE(shownDisplay, display);
    QCOMPARE(shownRule, rule);
    QCOMPARE(f.view().rClickTool(), toolAfter);
    QCOMPARE(f.doc.moveCount(), moves);
    QVERIFY(f.dialogs.messages().isEmpty());
}

// The view's choices start empty and are kept across new and opened records.
void TestView::toolAndModeOutliveTheRecord() {
    UiFixture f;
    QCOMPARE(f.view().rClickTool(), RClickTool::None);
    QCOMPARE(f.view().numberMode(), NumberMode::None);
    // Both choices are moved off their defaults first; otherwise a reset by the new or the opened
    // record would go unnoticed.
    f.run(ID_RCLICK_WHITE_STAR);
    f.run(ID_SHOW_ALL_NUMBERS);
    // Gives newRecord() a move to clear, so that the count of 0 below shows the record was really
    // replaced.
    f.play({{3, 3}});
    f.frame->files().newRecord();
    QCOMPARE(f.doc.moveCount(), 0);
    QVERIFY(f.frame->files().openFile(QStringLiteral(TRIQ_TEST_DATA "/three-moves.tqp")));
    QCOMPARE(f.view().rClickTool(), RClickTool::WhiteStar);
    QCOMPARE(f.view().numberMode(), NumberMode::All);
}

void TestView::stonesAreDrawnThroughTheirDisc_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Cell>("cell");
    QTest::addColumn<int>("tone"); // -1 dark, 1 light, 0 not checked

    QTest::newRow("black") << Setup([](UiFixture& f) { f.play({{4, 4}}); }) << Cell{4, 4} << -1;
    QTest::newRow("white") << Setup([](UiFixture& f) {
        f.play({{4, 4}, {16, 16}});
    }) << Cell{16, 16} << 1;
    // A flower is neither expected dark nor light, so tone 0 leaves just the comparison with its
    // picture.
    QTest::newRow("flower") << Setup(PlayStringsAndFlowers) << Cell{10, 10} << 0;
    // The star is put on by clicking (10, 10) while the checked cell is (10, 11), so the row also
    // shows that the other stone of the string is redrawn.
    QTest::newRow("black star") << Setup([](UiFixture& f) {
        PlayStringsAndFlowers(f);
        f.run(ID_RCLICK_BLACK_STAR);
        f.rightClick({10, 10});
    }) << Cell{10, 11} << -1;
    QTest::newRow("white star") << Setup([](UiFixture& f) {
        PlayStringsAndFlowers(f);
        f.run(ID_RCLICK_WHITE_STAR);
        f.rightClick({10, 10});
    }) << Cell{10, 11} << 1;
}

// Inside the disc the screen shows the stone picture, outside it the board.
void TestView::stonesAreDrawnThroughTheirDisc() {
    QFETCH(Setup, setup);
    QFETCH(Cell, cell);
    QFETCH(int, tone);
    UiFixture f;
    setup(f);
    const QImage shot = f.screen();
    const QImage* stone = BoardPictures::get().stoneFor(f.doc.displayBoard().at(cell));
    // stoneFor() returns a pointer; a null one, meaning no picture for what the cell holds, has to
    // stop the test before it is read below.
    QVERIFY(stone);
    const QImage board = BoardPictures::get().board.convertToFormat(QImage::Format_RGB32);
    const QPoint corner = CellSquare(cell.x, cell.y).topLeft();

    const QRgb centre = shot.pixel(CellCentre(cell.x, cell.y));
    // Pixel (15, 15) of the stone picture lies at the cell's centre. The conversion to RGB32 gives
    // it full alpha, so the two values can be compared directly.
    QCOMPARE(centre, stone->convertToFormat(QImage::Format_RGB32).pixel(15, 15));
    if (tone < 0)
        QVERIFY(IsDark(centre));
    if (tone > 0)
        QVERIFY(IsLight(centre));
    // The corner just inside the red ring lies outside the disc.
    const QPoint outside = corner + QPoint(2, 2);
    // Offset (2, 2) is 13 pixels from the centre both ways, about 18.4 in a straight line, more
    // than the 15 of half a cell. The board picture is read at the same coordinates as the screen,
    // since it is drawn from the view's top left corner.
    QCOMPARE(shot.pixel(outside), board.pixel(outside));
}

void TestView::lastMoveSquare_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<Cell>("square"); // (0, 0): none

    QTest::newRow("empty board") << Setup([](UiFixture&) {}) << Cell{0, 0};
    QTest::newRow("the only stone") << Setup([](UiFixture& f) { f.play({{4, 4}}); }) << Cell{4, 4};
    QTest::newRow("the latest of two") << Setup([](UiFixture& f) {
        f.play({{4, 4}, {16, 16}});
    }) << Cell{16, 16};
    // The pass is then the latest move, and it has no cell to mark; the square does not fall back
    // to the stone before it.
    QTest::newRow("none after a pass") << Setup([](UiFixture& f) {
        f.play({{4, 4}});
        f.run(ID_PASS);
    }) << Cell{0, 0};
    // Three moves less one step leaves move 2 as the current one, so the square follows the
    // position shown and not the end of the record.
    QTest::newRow("stepped back inside the record") << Setup([](UiFixture& f) {
        f.play({{4, 4}, {16, 16}, {4, 16}});
        f.run(ID_BACK_ONE);
    }) << Cell{16, 16};
    QTest::newRow("none at the start of the record") << Setup([](UiFixture& f) {
        f.play({{4, 4}, {16, 16}});
        f.run(ID_BACK_TO_START);
    }) << Cell{0, 0};
    // The square belongs to the move and not to the stone: removing a stone by hand does not
    // change the record, so the cell stays marked although it is empty.
    QTest::newRow("kept when the latest stone was removed by hand") << Setup([](UiFixture& f) {
        f.play({{4, 4}, {16, 16}});
        f.run(ID_RCLICK_DELETE_STONE);
        f.rightClick({16, 16});
    }) << Cell{16, 16};
}

// The square is exactly the outermost pixel ring of the latest move's cell, and nothing else on
// the board is that red.
void TestView::lastMoveSquare() {
    QFETCH(Setup, setup);
    QFETCH(Cell, square);
    UiFixture f;
    setup(f);
    const QImage shot = f.screen();
    // Counted over the whole board but not the caption area below it.
    const int red = CountPixels(shot, QRect(0, 0, BOARD_PIXELS, BOARD_PIXELS), IsRed);
    if (square.x == 0) {
        QCOMPARE(red, 0);
        return;
    }
    const QList<QPoint> ring = RingOf(CellSquare(square.x, square.y));
    for (const QPoint& p : ring)
        QVERIFY2(IsRed(shot.pixel(p)),
                 qPrintable(QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y())));
    // Together with the loop above this proves both halves: every ring pixel is red, and as the
    // total equals the ring's size, no red pixel lies elsewhere.
    QCOMPARE(red, ring.size());
}

void TestView::caption_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("text"); // empty: no caption

    QTest::newRow("none before the first move") << Setup([](UiFixture&) {}) << QString();
    // The two numbers count from the centre point, columns to the right and rows upwards. For (4,
    // 4) that is 4 - 10 = -6 and 10 - 4 = 6, written -66; for (13, 7) below it is 3 and 3, written
    // 33.
    QTest::newRow("black 1 at (4, 4)") << Setup([](UiFixture& f) {
        f.play({{4, 4}});
    }) << QStringLiteral("黑1.-66");
    QTest::newRow("move 25 at (13, 7)") << Setup([](UiFixture& f) {
        PlaySpaced(f, 24);
        f.play({{13, 7}});
    }) << QStringLiteral("黑25.33");
    // Passes show coordinates beyond the board, whose own run from -9 to 9. Move 26 is even and so
    // white's; the colour comes from the move number.
    QTest::newRow("a pass as move 26") << Setup([](UiFixture& f) {
        PlaySpaced(f, 25);
        f.run(ID_PASS);
    }) << QStringLiteral("白26.11-10");
    // One command after a single stone brings the record to move 8, and the caption names that
    // last pass.
    QTest::newRow("pass to the eighth") << Setup([](UiFixture& f) {
        f.play({{4, 4}});
        f.run(ID_PASS_TO_EIGHTH);
    }) << QStringLiteral("白8.11-11");
    QTest::newRow("none after stepping back to the start") << Setup([](UiFixture& f) {
        f.play({{4, 4}});
        f.run(ID_BACK_TO_START);
    }) << QString();
}

// The caption area shows exactly the expected text, black on a white strip as wide as the widest
// caption, in a font that has the Chinese glyphs.
void TestView::caption() {
    QFETCH(Setup, setup);
    QFETCH(QString, text);
    UiFixture f;
    setup(f);
    const QImage shot = f.screen();
    const QFont font = BoardTextFont();
    const QFontMetrics metrics(font);
    const QString name = text.left(1);
    // The sample holds the longest number, 361 for 19 times 19 points, and the longest
    // coordinates, so the white strip keeps one width however short the current caption is.
    const QRect strip(
        CAPTION_ORIGIN,
        QSize(metrics.horizontalAdvance(name + QStringLiteral("361.-11-11")), metrics.height()));

    QImage expected(shot.size(), QImage::Format_RGB32);
    // Without a caption the expected image stays at the window's background colour: not even the
    // white strip is drawn then.
    expected.fill(f.view().palette().color(QPalette::Window));
    if (!text.isEmpty()) {
        QPainter p(&expected);
        p.fillRect(strip, Qt::white);
        p.setFont(font);
        p.setPen(Qt::black);
        // drawText() takes the baseline and not the top of the text, so the ascent is added to
        // bring the letters down into the strip.
        p.drawText(CAPTION_ORIGIN + QPoint(0, metrics.ascent()), text);
    }
    // Everything below the board over the full width, so ink or white outside the strip fails the
    // test as well.
    const QRect area(0, BOARD_PIXELS, shot.width(), shot.height() - BOARD_PIXELS);
    QCOMPARE(shot.copy(area), expected.copy(area));

    if (!text.isEmpty()) {
        QVERIFY(CountPixels(shot, strip, IsDark) > 10);
        // The pixel comparison cannot notice a missing character, since the expected image is
        // drawn with the same font and would show the same empty box. Glyph index 0 is what a font
        // uses for a character it lacks, so the laid-out text is searched for it.
        QTextLayout layout(text, font);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        for (const QGlyphRun& run : layout.glyphRuns())
            QVERIFY2(!run.glyphIndexes().contains(0), "a glyph of the caption is missing");
    }
}

void TestView::numbers_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<std::set<int>>("numbered");
    auto range = [](int from, int to) {
        std::set<int> s;
        for (int n = from; n <= to; ++n)
            s.insert(n);
        return s;
    };
    // The lambda captures count and mode by value because the setup runs later, in numbers(), when
    // this function has returned and its locals are gone.
    auto spaced = [](int count, CommandId mode) {
        return Setup([count, mode](UiFixture& f) {
            PlaySpaced(f, count);
            f.run(mode);
        });
    };
    QTest::newRow("none by default")
        << Setup([](UiFixture& f) { PlaySpaced(f, 25); }) << std::set<int>{};
    QTest::newRow("hidden") << spaced(25, ID_HIDE_NUMBERS) << std::set<int>{};
    QTest::newRow("latest one") << spaced(25, ID_SHOW_LAST_ONE) << std::set<int>{25};
    // The range includes both ends: ten numbers ending at 25 begin at 25 - 10 + 1 = 16. With three
    // moves, in the next row, it stops at 1.
    QTest::newRow("latest ten of 25") << spaced(25, ID_SHOW_LAST_TEN) << range(16, 25);
    QTest::newRow("latest ten of 3") << spaced(3, ID_SHOW_LAST_TEN) << range(1, 3);
    QTest::newRow("all") << spaced(25, ID_SHOW_ALL_NUMBERS) << range(1, 25);
    QTest::newRow("latest N, N chosen as 7") << Setup([](UiFixture& f) {
        PlaySpaced(f, 25);
        // The answer has to be queued before the command runs, because the command asks for N
        // while it is running.
        f.dialogs.queueLastNumberCount(7);
        f.run(ID_SHOW_LAST_N);
    }) << range(19, 25);
    QTest::newRow("latest N, N chosen as 30 of 25") << Setup([](UiFixture& f) {
        PlaySpaced(f, 25);
        f.dialogs.queueLastNumberCount(30);
        f.run(ID_SHOW_LAST_N);
    }) << range(1, 25);
    // 25 moves less 10 and then 3 single steps leaves 12 as the current move; later moves stay in
    // the record but show no number.
    QTest::newRow("all, stepped back to 12") << Setup([](UiFixture& f) {
        PlaySpaced(f, 25);
        f.run(ID_SHOW_ALL_NUMBERS);
        f.run(ID_BACK_TEN);
        for (int i = 0; i < 3; ++i)
            f.run(ID_BACK_ONE);
    }) << range(1, 12);
    // The pass is move 25 and uses up one of the ten places, though it has no cell to carry a
    // number. That leaves the nine stones 16 to 24.
    QTest::newRow("latest ten ending in a pass") << Setup([](UiFixture& f) {
        PlaySpaced(f, 24);
        f.run(ID_PASS);
        f.run(ID_SHOW_LAST_TEN);
    }) << range(16, 24);
    QTest::newRow("all, at the start") << Setup([](UiFixture& f) {
        PlaySpaced(f, 25);
        f.run(ID_SHOW_ALL_NUMBERS);
        f.run(ID_BACK_TO_START);
    }) << std::set<int>{};
    QTest::newRow("mode switched back to none") << Setup([](UiFixture& f) {
        PlaySpaced(f, 25);
        f.run(ID_SHOW_ALL_NUMBERS);
        f.run(ID_HIDE_NUMBERS);
    }) << std::set<int>{};
}

// Move n's cell shows its number in blue when n is even, in green when odd (so the flower moves
// 9 and 10 are green and blue), and the cells of unnumbered moves show neither colour.
void TestView::numbers() {
    QFETCH(Setup, setup);
    QFETCH(std::set<int>, numbered);
    UiFixture f;
    setup(f);
    const QImage shot = f.screen();
    // The loop covers 25 cells even when a row played fewer moves; the cells left empty then have
    // to be free of both colours.
    for (int n = 1; n <= 25; ++n) {
        const Cell c = SpacedCell(n - 1);
        const QRect square = CellSquare(c.x, c.y);
        const int blue = CountPixels(shot, square, IsNumberBlue);
        const int green = CountPixels(shot, square, IsNumberGreen);
        const QByteArray what = "move " + QByteArray::number(n);
        if (numbered.count(n)) {
            // The colour the move should have needs more than 3 pixels and the other one none, so
            // a number in the wrong colour fails even if some of it is right.
            QVERIFY2((n % 2 == 0 ? blue : green) > 3, what + " has no number");
            QVERIFY2((n % 2 == 0 ? green : blue) == 0, what + " has the wrong colour");
        } else {
            QVERIFY2(blue == 0 && green == 0, what + " is numbered");
        }
    }
}

// Move 11 (black, green number) is captured on (1, 1) by moves 12 and 14; move 20 (a flower,
// blue number) is then played there. All numbers on: the cell shows 20 only.
void TestView::capturedCellShowsOnlyItsNewestNumber() {
    UiFixture f;
    // Ten moves on spaced cells 6 to 15, so that the next move is number 11 and black's.
    for (int k = 0; k < 10; ++k)
        f.play({SpacedCell(k + 6)});
    // Moves 11 to 14: black in the corner, white beside it, black far off at (19, 19), and white
    // on the corner stone's last free neighbour, which captures it.
    f.play({{1, 1}, {2, 1}, {19, 19}, {1, 2}});
    QCOMPARE(f.displayAt(1, 1), '.');
    // Moves 15 to 19 on cells not used before bring the count to where the move on (1, 1) is
    // number 20, a flower.
    for (int k = 0; k < 5; ++k)
        f.play({SpacedCell(k + 16)});
    f.play({{1, 1}});
    QCOMPARE(f.doc.curMove(), 20);
    QCOMPARE(f.displayAt(1, 1), 'F');
    f.run(ID_SHOW_ALL_NUMBERS);
    const QImage shot = f.screen();
    QVERIFY(CountPixels(shot, CellSquare(1, 1), IsNumberBlue) > 3);
    // Move 11 is still in the record with the same cell; a single green pixel would mean its
    // number was drawn under the new one.
    QCOMPARE(CountPixels(shot, CellSquare(1, 1), IsNumberGreen), 0);
}

void TestView::printedPageShowsTheBoard_data() {
    QTest::addColumn<CommandId>("command");
    QTest::newRow("print") << ID_FILE_PRINT;
    QTest::newRow("print without dialog") << ID_FILE_PRINT_DIRECT;
    QTest::newRow("print preview") << ID_FILE_PRINT_PREVIEW;
}

// One page, most of it wooden board, with the stones and the red square on it.
void TestView::printedPageShowsTheBoard() {
    QFETCH(CommandId, command);
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (pdftoppm.isEmpty())
        QSKIP("pdftoppm (poppler-utils) is needed to look at the printed page");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    UiFixture f;
    // Set before the command runs, so that the three ways of printing end in this PDF file and can
    // share one check.
    f.dialogs.setPrintToPdf(pdf);
    f.play({{4, 4}, {16, 16}, {10, 10}});
    f.run(ID_SHOW_ALL_NUMBERS);
    f.run(command);
    QVERIFY(QFile::exists(pdf));

    QProcess raster;
    raster.start(pdftoppm, {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), pdf,
                            dir.filePath(QStringLiteral("page"))});
    QVERIFY(raster.waitForFinished(20000));
    QCOMPARE(raster.exitCode(), 0);
    // pdftoppm writes one numbered picture for each page, so a second file would mean that the
    // board spilled over onto another page.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("page-2.png"))));
    const QImage page(dir.filePath(QStringLiteral("page-1.png")));
    QVERIFY(!page.isNull());

    // White paper does not pass for wood, as its green and blue are both too high. The ranges are
    // wide because the board is scaled on its way to the page, which blends neighbouring colours.
    auto isWood = [](QRgb p) {
        return qRed(p) > 200 && qGreen(p) > 150 && qGreen(p) < 215 && qBlue(p) < 160;
    };
    int wood = 0, dark = 0, red = 0;
    for (int y = 0; y < page.height(); ++y) {
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            wood += isWood(p) ? 1 : 0;
            dark += IsDark(p) ? 1 : 0;
            red += (qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80) ? 1 : 0;
        }
    }
    const int all = page.width() * page.height();
    // Even a quarter of the page is enough here, which leaves room for margins, the stones and the
    // paper's shape.
    QVERIFY2(wood > all / 4, "the page shows no board");
    QVERIFY(dark > 0);
    QVERIFY2(red > 0, "the last-move square is missing");
}

void TestView::cancelledPrintPrintsNothing() {
    UiFixture f;
    f.play({{4, 4}});
    // The fixture's dialogs were given no PDF path, unlike in the test above. Both ways of
    // printing then return false without a message, and the record keeps its move and its modified
    // mark.
    QVERIFY(!f.frame->printJobs().print());
    QVERIFY(!f.frame->printJobs().printDirect());
    QVERIFY(f.dialogs.messages().isEmpty());
    QCOMPARE(f.doc.moveCount(), 1);
    QVERIFY(f.doc.IsModified());
}

// Supplies main() with the application object that widgets need. The moc file included after it
// holds the meta-object code of TestView, needed because the class is declared in a .cpp file.
QTEST_MAIN(TestView)
#include "tst_view.moc"
