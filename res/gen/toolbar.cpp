// toolbar.png and toolbar_extra.png: 16x15 pixel-art buttons in the classic
// sixteen-colour palette, laid side by side.

#include "art.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

namespace art {
namespace {

using Rows = std::span<const std::string_view>;
using RowList = std::initializer_list<std::string_view>;

// Maps one letter of the pixel art to an opaque colour. Case matters: 'g' is light grey while 'G'
// is dark green, and 'L' is the bright green. The '.' of the drawings has no entry here, because
// paintRows skips it before asking for a colour; any letter not listed ends the program through
// qFatal, so a typing slip in a drawing shows up as soon as the button is built.
QRgb paletteColour(char c) {
    switch (c) {
    case 'k':
        return qRgb(0, 0, 0);
    case 'm':
        return qRgb(128, 0, 0);
    case 'G':
        return qRgb(0, 128, 0);
    case 'o':
        return qRgb(128, 128, 0);
    case 'n':
        return qRgb(0, 0, 128);
    case 't':
        return qRgb(0, 128, 128);
    case 'd':
        return qRgb(128, 128, 128);
    case 'g':
        return qRgb(192, 192, 192);
    case 'r':
        return qRgb(255, 0, 0);
    case 'L':
        return qRgb(0, 255, 0);
    case 'y':
        return qRgb(255, 255, 0);
    case 'b':
        return qRgb(0, 0, 255);
    case 'c':
        return qRgb(0, 255, 255);
    case 'w':
        return qRgb(255, 255, 255);
    default:
        qFatal("unknown palette letter '%c'", c);
    }
}

// The fill is needed because a new QImage holds uninitialised pixels. The drawing helpers set just
// the pixels they colour, so whatever they leave alone stays fully transparent.
QImage blankTool() {
    QImage img(TOOL_WIDTH, TOOL_HEIGHT, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
}

// Paints rows of palette letters at (dx, dy); '.' leaves the pixel as it is.
void paintRows(QImage& img, Rows rows, int dx = 0, int dy = 0) {
    // The letter at position i of row j lands on (dx + i, dy + j). Rows may differ in length, and
    // a later call paints over an earlier one wherever it has a letter other than '.'.
    int y = dy;
    for (std::string_view row : rows) {
        int x = dx;
        for (char c : row) {
            if (c != '.') {
                // Checked for painted letters alone, so a pattern may hang over the edge as long
                // as the overhanging part is dots.
                if (!img.rect().contains(x, y))
                    qFatal("pixel art runs off the button at (%d, %d)", x, y);
                img.setPixel(x, y, paletteColour(c));
            }
            ++x;
        }
        ++y;
    }
}

// A whole button from exactly 15 rows of 16 letters.
QImage fromRows(const char* name, RowList list) {
    // The span merely refers to the caller's list, which lives until the call to fromRows has
    // ended, so it must not be kept any longer. The name is used for nothing but the error
    // messages.
    const Rows rows(list.begin(), list.size());
    if (rows.size() != TOOL_HEIGHT)
        qFatal("%s: %d rows instead of %d", name, int(rows.size()), TOOL_HEIGHT);
    // Every row's length is checked before anything is painted. A row that is too short would pass
    // paintRows unnoticed and just leave transparent pixels at its right end; here it stops the
    // program with the row's number, counted from 0.
    int i = 0;
    for (std::string_view row : rows) {
        if (row.size() != TOOL_WIDTH)
            qFatal("%s: row %d has %d letters", name, i, int(row.size()));
        ++i;
    }
    QImage img = blankTool();
    paintRows(img, rows);
    return img;
}

// Circles are centred on pixel (7, 7); pixels whose centre lies within the
// given radii are painted.
constexpr double MID_X = 7.5, MID_Y = 7.5;

// Adding 0.5 measures from the middle of the pixel instead of its corner. Pixel (7, 7) is
// therefore at distance 0, (13, 7) at 6 and (15, 7) at 8.
double distFromMid(int x, int y) { return std::hypot(x + 0.5 - MID_X, y + 0.5 - MID_Y); }

// The outer limit is included and the inner one is not, so a ring and a disc sharing a radius meet
// without a gap or an overlap. There is no blending: a pixel gets the full colour or stays as it
// was. With an outer radius of 6.6 the shape covers columns and rows 1 to 13, since a centre 6
// pixels away is in and one 7 away is out.
void ring(QImage& img, double outer, double inner, QRgb colour) {
    for (int y = 0; y < TOOL_HEIGHT; ++y)
        for (int x = 0; x < TOOL_WIDTH; ++x) {
            const double d = distFromMid(x, y);
            if (d <= outer && d > inner)
                img.setPixel(x, y, colour);
        }
}

// The inner radius is negative because ring leaves out distances equal to it: with 0 the middle
// pixel, whose distance is exactly 0, would stay unpainted.
void disc(QImage& img, double radius, QRgb colour) { ring(img, radius, -1.0, colour); }

// Flips left to right and leaves the rows in place, so column x goes to 15 - x. As the button is
// 16 wide, a shape centred on column 7 comes out centred on column 8.
QImage mirrored(const QImage& img) { return img.mirrored(true, false); }

// Triangles for the move buttons: tip column, nine rows tall, pointing left.
void leftTriangle(QImage& img, int tip) {
    // The row through the tip, row 7, has five pixels, and each row further from it starts one
    // column later, down to a single pixel in rows 3 and 11. The right side is thus a straight
    // edge at column tip + 4, so a second triangle placed at tip + 5 touches this one without
    // overlapping. The tip must lie between 0 and 11 for the shape to fit the button.
    for (int dy = -4; dy <= 4; ++dy)
        for (int x = tip + std::abs(dy); x <= tip + 4; ++x)
            img.setPixel(x, 7 + dy, paletteColour('k'));
}

// Two columns wide, x0 and x0 + 1, and over the same rows 3 to 11 as leftTriangle, so that bar and
// triangles line up at top and bottom.
void bar(QImage& img, int x0) {
    for (int y = 3; y <= 11; ++y)
        for (int x = x0; x <= x0 + 1; ++x)
            img.setPixel(x, y, paletteColour('k'));
}

// The bar takes columns 2 and 3, the triangles columns 4 to 8 and 9 to 13. That leaves two free
// columns on either side, so the mirrored button fills the same columns 2 to 13.
QImage toStart() {
    QImage img = blankTool();
    bar(img, 2);
    leftTriangle(img, 4);
    leftTriangle(img, 9);
    return img;
}

// The triangles fill columns 3 to 7 and 8 to 12, which again leaves equal margins, so the mirrored
// version does not shift.
QImage backTen() {
    QImage img = blankTool();
    leftTriangle(img, 3);
    leftTriangle(img, 8);
    return img;
}

// Five columns cannot be centred in sixteen: this triangle fills columns 5 to 9, and its mirror
// image columns 6 to 10.
QImage backOne() {
    QImage img = blankTool();
    leftTriangle(img, 5);
    return img;
}

// Seven rows of 15 letters, so not a whole button: it has to go through paintRows, as fromRows
// would reject its size.
constexpr std::string_view LEFT_ARROW[] = {
    "....r..........", "...rr..........", "..rrrrrrrrrrrr.", ".rrrrrrrrrrrrr.",
    "..rrrrrrrrrrrr.", "...rr..........", "....r..........",
};

constexpr std::string_view DOT[] = {
    ".kk.",
    "kkkk",
    "kkkk",
    ".kk.",
};

// The arrow fills rows 1 to 7 and the dots rows 10 to 13, with two empty rows between. The dots
// are four wide and start five columns apart, at 1, 6 and 11, so one empty column separates them
// and the last ends at column 14.
QImage deleteString() {
    QImage img = blankTool();
    paintRows(img, LEFT_ARROW, 0, 1);
    for (int x : {1, 6, 11})
        paintRows(img, DOT, x, 10);
    return img;
}

// The same arrow as in deleteString with one dot, which sits where the middle one of the three
// does there. Moving either part in one of the two functions means moving it in the other to keep
// the pair alike.
QImage deleteStone() {
    QImage img = blankTool();
    paintRows(img, LEFT_ARROW, 0, 1);
    paintRows(img, DOT, 6, 10);
    return img;
}

// The space between the ring and the inner disc is left transparent, not painted white, so the
// button's background shows through it. The disc of radius 2.6 comes out as a 5 x 5 square without
// its corners: offset (2, 1) is 2.24 away and in, (2, 2) is 2.83 away and out.
QImage blackStarTool() {
    QImage img = blankTool();
    ring(img, 6.6, 5.2, paletteColour('k'));
    disc(img, 2.6, paletteColour('k'));
    return img;
}

QImage whiteStarTool() {
    QImage img = blankTool();
    disc(img, 6.6, paletteColour('k'));
    disc(img, 5.6, paletteColour('d'));
    disc(img, 3.6, paletteColour('k'));
    disc(img, 2.6, paletteColour('w'));
    return img;
}

// Draws the flower stone with the same division that the large stones use, by asking flowerPartAt
// for each pixel, so a change to the swirl there changes this button too. Each pixel is sampled
// once at its middle and gets one of three flat palette colours, with no shading.
QImage restoreTool() {
    QImage img = blankTool();
    for (int y = 0; y < TOOL_HEIGHT; ++y)
        for (int x = 0; x < TOOL_WIDTH; ++x) {
            const double d = distFromMid(x, y);
            if (d > 6.6)
                continue;
            // Black is the starting value because pixels between 5.6 and 6.6 skip the lookup below
            // and keep it, which forms the rim.
            QRgb c = paletteColour('k');
            if (d <= 5.6) {
                // Dividing by 5.6 turns pixel offsets into the unit disc that flowerPartAt works
                // in. Pixel (11, 7) gives u = 4 / 5.6 = 0.71 and v = 0; the swirl there is about
                // 12.7 degrees, so the angle becomes -12.7, which lies between -60 and 40 and
                // yields white. The middle pixel gives (0, 0), where the full twist of 1.9 radians
                // leads to black.
                const double u = (x + 0.5 - MID_X) / 5.6, v = (y + 0.5 - MID_Y) / 5.6;
                switch (flowerPartAt(u, v)) {
                case FlowerPart::Black:
                    c = paletteColour('k');
                    break;
                case FlowerPart::Grey:
                    c = paletteColour('d');
                    break;
                case FlowerPart::White:
                    c = paletteColour('w');
                    break;
                }
            }
            img.setPixel(x, y, c);
        }
    return img;
}

// Two thin rings with a transparent gap between them. The 3 x 3 square at (6, 6) covers columns
// and rows 6 to 8, so it is centred on pixel (7, 7) like the rings.
QImage clearStars() {
    QImage img = blankTool();
    ring(img, 6.6, 5.6, paletteColour('n'));
    ring(img, 4.6, 3.6, paletteColour('n'));
    constexpr std::string_view square[] = {"kkk", "kkk", "kkk"};
    paintRows(img, square, 6, 6);
    return img;
}

// The 5 x 5 letter placed at (5, 5) has its middle on pixel (7, 7). Its corners are 2.83 from
// there, well inside the ring's inner radius of 5.5, so the two do not touch.
QImage captureMode() {
    QImage img = blankTool();
    ring(img, 6.6, 5.5, paletteColour('k'));
    constexpr std::string_view letterH[] = {
        "k...k", "k...k", "kkkkk", "k...k", "k...k",
    };
    paintRows(img, letterH, 5, 5);
    return img;
}

// Kept apart from the list that uses it because it is needed twice there, once as drawn and once
// mirrored.
QImage undoArrow() {
    return fromRows("undo", {
                                "................",
                                "................",
                                "....n...........",
                                "...nn...........",
                                "..nnnnnnnnn.....",
                                ".nnnnnnnnnnn....",
                                "..nnnnnnnnnnn...",
                                "...nn......nnn..",
                                "....n.......nn..",
                                "............nn..",
                                "............nn..",
                                "...........nn...",
                                ".........nnn....",
                                "................",
                                "................",
                            });
}

// Builds the main buttons at their basic size. Their position in this vector is their position in
// the picture: entry i starts at column 16 * i, so the 25 entries make a strip 400 pixels wide.
// Inserting, removing or swapping an entry shifts the buttons after it, and whatever picks buttons
// by position has to follow.
std::vector<QImage> toolbarButtons() {
    std::vector<QImage> b;
    // Paper is drawn with 'w' and not with '.', so that it is opaque white whatever colour lies
    // behind the button.
    b.push_back(fromRows("new", {
                                    "................",
                                    "...kkkkkkk......",
                                    "...kwwwwwkk.....",
                                    "...kwwwwwkwk....",
                                    "...kwwwwwkwwk...",
                                    "...kwwwwwkkkkk..",
                                    "...kwwwwwwwwwk..",
                                    "...kwwwwwwwwwk..",
                                    "...kwwwwwwwwwk..",
                                    "...kwwwwwwwwwk..",
                                    "...kwwwwwwwwwk..",
                                    "...kwwwwwwwwwk..",
                                    "...kwwwwwwwwwk..",
                                    "...kkkkkkkkkkk..",
                                    "................",
                                }));
    b.push_back(fromRows("open", {
                                     "................",
                                     "................",
                                     "..kkkk..........",
                                     ".kooook.........",
                                     ".koooookkkkkkk..",
                                     ".koooooooooook..",
                                     ".kooookkkkkkkkkk",
                                     ".koookywywywywyk",
                                     ".kookyyyyyyyyyk.",
                                     ".kookyyyyyyyyyk.",
                                     ".kokyyyyyyyyyk..",
                                     ".kokyyyyyyyyyk..",
                                     ".kkyyyyyyyyyk...",
                                     ".kkkkkkkkkkkk...",
                                     "................",
                                 }));
    b.push_back(fromRows("save", {
                                     "................",
                                     ".kkkkkkkkkkkkkk.",
                                     ".knkwwwwwwwwknk.",
                                     ".knkwwwwwwwwknk.",
                                     ".knkwddddddwknk.",
                                     ".knkwwwwwwwwknk.",
                                     ".knkwddddddwknk.",
                                     ".knkwwwwwwwwknk.",
                                     ".knnkkkkkkkknnk.",
                                     ".knnnnnnnnnnnnk.",
                                     ".knnkkkkkkkknnk.",
                                     ".knnkggkkgggknk.",
                                     ".knnkggkkgggknk.",
                                     "..kkkkkkkkkkkkk.",
                                     "................",
                                 }));
    b.push_back(fromRows("cut", {
                                    "................",
                                    "....k.....k.....",
                                    "....k.....k.....",
                                    "....kk...kk.....",
                                    ".....k...k......",
                                    ".....kk.kk......",
                                    "......kkk.......",
                                    ".......k........",
                                    "......nkn.......",
                                    "....nnn.nnn.....",
                                    "...n..n.n..n....",
                                    "...n..n.n..n....",
                                    "...n..n.n..n....",
                                    "....nn...nn.....",
                                    "................",
                                }));
    // Both sheets are drawn in a single grid, with the front one starting at column 6 of row 4.
    // Its letters stand in place of the back sheet's there, so no painting order is involved.
    b.push_back(fromRows("copy", {
                                     "kkkkkkk.........",
                                     "kwwwwwkk........",
                                     "kwnnnwkwk.......",
                                     "kwwwwwkkkk......",
                                     "kwnnnnkkkkkkk...",
                                     "kwwwwwkwwwwwkk..",
                                     "kwnnnnkwnnnwkwk.",
                                     "kwwwwwkwwwwwkkkk",
                                     "kwnnnnkwnnnnnnwk",
                                     "kkkkkkkwwwwwwwwk",
                                     "......kwnnnnnnwk",
                                     "......kwwwwwwwwk",
                                     "......kwnnnnnnwk",
                                     "......kwwwwwwwwk",
                                     "......kkkkkkkkkk",
                                 }));
    b.push_back(fromRows("paste", {
                                      "....kkkkk.......",
                                      ".kkkkgggkkkk....",
                                      "koookkkkkoook...",
                                      "koooooooooook...",
                                      "koooooooooook...",
                                      "kooooookkkkkkkk.",
                                      "kooooookwwwwwwk.",
                                      "kooooookwnnnnwk.",
                                      "kooooookwwwwwwk.",
                                      "kooooookwnnnnwk.",
                                      "kooooookwwwwwwk.",
                                      "kooooookwnnnwwk.",
                                      "kooooookwwwwwwk.",
                                      ".kkkkkkkkkkkkkk.",
                                      "................",
                                  }));
    // The six move buttons run outwards in both directions: start, ten, one, then the mirror
    // images in reverse order. Deriving the right half from the left keeps the pairs identical in
    // shape when a left one is redrawn.
    b.push_back(toStart());
    b.push_back(backTen());
    b.push_back(backOne());
    b.push_back(mirrored(backOne()));
    b.push_back(mirrored(backTen()));
    b.push_back(mirrored(toStart()));
    // This and the next three drawings use strokes two pixels thick and the same rows 2 to 12, so
    // their characters stand at one height side by side.
    b.push_back(fromRows("numbers off", {
                                            "................",
                                            "................",
                                            "......kkkk......",
                                            ".....kk..kk.....",
                                            "....kk....kk....",
                                            "....kk....kk....",
                                            "....kk....kk....",
                                            "....kk....kk....",
                                            "....kk....kk....",
                                            "....kk....kk....",
                                            "....kk....kk....",
                                            ".....kk..kk.....",
                                            "......kkkk......",
                                            "................",
                                            "................",
                                        }));
    b.push_back(fromRows("last number", {
                                            "................",
                                            "................",
                                            ".......kk.......",
                                            "......kkk.......",
                                            ".....kkkk.......",
                                            ".......kk.......",
                                            ".......kk.......",
                                            ".......kk.......",
                                            ".......kk.......",
                                            ".......kk.......",
                                            ".......kk.......",
                                            ".......kk.......",
                                            ".....kkkkkk.....",
                                            "................",
                                            "................",
                                        }));
    b.push_back(fromRows("last ten numbers", {
                                                 "................",
                                                 "................",
                                                 "...kk....kkkk...",
                                                 "..kkk...kk..kk..",
                                                 ".kkkk...kk..kk..",
                                                 "...kk...kk..kk..",
                                                 "...kk...kk..kk..",
                                                 "...kk...kk..kk..",
                                                 "...kk...kk..kk..",
                                                 "...kk...kk..kk..",
                                                 "...kk...kk..kk..",
                                                 "...kk...kk..kk..",
                                                 ".kkkkkk..kkkk...",
                                                 "................",
                                                 "................",
                                             }));
    b.push_back(fromRows("all numbers", {
                                            "................",
                                            "................",
                                            "...kk.....kk....",
                                            "...kkk....kk....",
                                            "...kkkk...kk....",
                                            "...kk.kk..kk....",
                                            "...kk.kk..kk....",
                                            "...kk..kk.kk....",
                                            "...kk..kk.kk....",
                                            "...kk...kkkk....",
                                            "...kk....kkk....",
                                            "...kk.....kk....",
                                            "...kk.....kk....",
                                            "................",
                                            "................",
                                        }));
    // Four letters of three columns with single columns between them take 15 of the 16 columns,
    // which leaves column 15 empty.
    b.push_back(fromRows("pass", {
                                     "................",
                                     "................",
                                     "................",
                                     "................",
                                     "................",
                                     "kkk.kkk.kkk.kkk.",
                                     "k.k.k.k.k...k...",
                                     "kkk.kkk.kkk.kkk.",
                                     "k...k.k...k...k.",
                                     "k...k.k.kkk.kkk.",
                                     "................",
                                     "................",
                                     "................",
                                     "................",
                                     "................",
                                 }));
    b.push_back(fromRows("pass to eighth", {
                                               "................",
                                               "................",
                                               "................",
                                               "................",
                                               "k...k.......nn..",
                                               "k...k......n..n.",
                                               ".k.k..k..k.n..n.",
                                               "..k...k..k..nn..",
                                               ".k.k..k..k.n..n.",
                                               "k...k.k..k.n..n.",
                                               "k...k..kkk..nn..",
                                               "................",
                                               "................",
                                               "................",
                                               "................",
                                           }));
    // The buttons from here to the end are composed by the functions above, each starting from its
    // own blank image.
    b.push_back(deleteString());
    b.push_back(blackStarTool());
    b.push_back(whiteStarTool());
    b.push_back(restoreTool());
    b.push_back(clearStars());
    b.push_back(deleteStone());
    b.push_back(captureMode());
    return b;
}

// A second list, turned into a picture of its own by toolbarExtra. Here too the order of the
// entries fixes their place: five buttons, 80 pixels in all.
std::vector<QImage> extraButtons() {
    std::vector<QImage> b;
    b.push_back(undoArrow());
    b.push_back(mirrored(undoArrow()));
    // The arrow's tip at column 6 touches the box, which starts at column 7. Both are symmetrical
    // about row 7.
    b.push_back(fromRows("go to move", {
                                           "................",
                                           "................",
                                           ".......kkkkkkkkk",
                                           ".......kwwwwwwwk",
                                           "...r...kwwwwwwwk",
                                           "...rr..kwwnwnwwk",
                                           "rrrrrr.kwnnnnnwk",
                                           "rrrrrrrkwwnwnwwk",
                                           "rrrrrr.kwnnnnnwk",
                                           "...rr..kwwnwnwwk",
                                           "...r...kwwwwwwwk",
                                           ".......kwwwwwwwk",
                                           ".......kkkkkkkkk",
                                           "................",
                                           "................",
                                       }));
    b.push_back(fromRows("export picture", {
                                               "................",
                                               ".kkkkkkkkkkkkkk.",
                                               ".kccccccccccyck.",
                                               ".kccccccccyyyyk.",
                                               ".kccccccccyyyyk.",
                                               ".kcccccccccyyck.",
                                               ".kcccGcccccccck.",
                                               ".kccGGGccccccck.",
                                               ".kcGGGGGccccLck.",
                                               ".kGGGGGGGcLLLLk.",
                                               ".kGGGGGGLLLLLLk.",
                                               ".kGGGGGLLLLLLLk.",
                                               ".kGGGGLLLLLLLLk.",
                                               ".kkkkkkkkkkkkkk.",
                                               "................",
                                           }));
    b.push_back(fromRows("print", {
                                      "................",
                                      "....kkkkkkkk....",
                                      "....kwwwwwwk....",
                                      "....kwnnnnwk....",
                                      "....kwwwwwwk....",
                                      "..kkkkkkkkkkkk..",
                                      ".kwwwwwwwwwwwwk.",
                                      ".kggggggggggggk.",
                                      ".kggggggggggLLk.",
                                      ".kddddddddddddk.",
                                      ".kkkkkkkkkkkkkk.",
                                      "...kwwwwwwwwk...",
                                      "...kwnnnnnnwk...",
                                      "...kkkkkkkkkk...",
                                      "................",
                                  }));
    return b;
}

// Joins buttons of the basic size. They are drawn unscaled at steps of TOOL_WIDTH, so larger
// images would run into their neighbours; that is why toolbar lays out the enlarged ones itself.
QImage strip(const std::vector<QImage>& buttons) {
    QImage img(TOOL_WIDTH * int(buttons.size()), TOOL_HEIGHT, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    // Source mode copies each pixel together with its alpha instead of blending it with what is
    // underneath, so transparent parts arrive as transparent.
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        p.drawImage(int(i) * TOOL_WIDTH, 0, buttons[i]);
    return img;
}

// One button enlarged two or three times with the Scale2x / Scale3x rules: a pixel becomes a
// block of 2 x 2 or 3 x 3, and where the pixels around it meet on a diagonal, the block's
// corners take their colour, so that slopes and curves are smoothed rather than stepped. The
// button's edge counts as the pixel itself.
QImage enlarged(const QImage& button, int scale) {
    // The scale must be 2 or 3: anything but 2 takes the three-times rules, and the block buffer
    // has nine entries. Every output pixel is a copy of an input pixel, so no colours outside the
    // button's own appear. Reading from the button and writing to a separate image keeps blocks
    // already smoothed from affecting the next ones.
    const int w = button.width(), h = button.height();
    // Clamping repeats the border outwards, so at x = 0 the left neighbour is the pixel itself and
    // the upper-left one equals the one above.
    auto at = [&](int x, int y) {
        return button.pixel(std::clamp(x, 0, w - 1), std::clamp(y, 0, h - 1));
    };
    QImage img(w * scale, h * scale, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The nine pixels are named row by row with the current one, e, in the middle; hh is
            // the one below, as h is already the height. Comparisons include alpha, so transparent
            // counts as a colour and outlines against it are smoothed as well.
            const QRgb a = at(x - 1, y - 1), b = at(x, y - 1), c = at(x + 1, y - 1);
            const QRgb d = at(x - 1, y), e = at(x, y), f = at(x + 1, y);
            const QRgb g = at(x - 1, y + 1), hh = at(x, y + 1), i = at(x + 1, y + 1);
            QRgb out[9];
            if (scale == 2) {
                // A corner takes its two neighbours' colour if they match and each differs from
                // the neighbour opposite it. With black to the left and above and transparent
                // pixels at e, right and below, out[0] turns black and the other three stay
                // transparent. The two inequalities protect thin shapes: if left, above and below
                // are all black, neither left corner is filled.
                out[0] = d == b && d != hh && b != f ? d : e;
                out[1] = b == f && b != d && f != hh ? f : e;
                out[2] = d == hh && d != b && hh != f ? d : e;
                out[3] = hh == f && hh != d && f != b ? f : e;
            } else {
                // Each flag says that the corner between its two neighbours is to be filled, by
                // the same test as for scale 2: db is upper left, bf upper right, dh lower left
                // and hf lower right.
                const bool db = d == b && b != f && d != hh, bf = b == f && b != d && f != hh;
                const bool dh = d == hh && d != b && hh != f, hf = hh == f && d != hh && b != f;
                out[0] = db ? d : e;
                // The middle of a side follows a filled corner just where the slope goes on past
                // it. If left, above and upper right are black and the rest transparent, db holds
                // and e differs from c, so the two left pixels of the block's top row turn black;
                // if the upper right were transparent too, the corner alone would.
                out[1] = (db && e != c) || (bf && e != a) ? b : e;
                out[2] = bf ? f : e;
                out[3] = (db && e != g) || (dh && e != a) ? d : e;
                out[4] = e;
                out[5] = (bf && e != i) || (hf && e != c) ? f : e;
                out[6] = dh ? d : e;
                out[7] = (dh && e != i) || (hf && e != g) ? hh : e;
                out[8] = hf ? f : e;
            }
            // The block is stored row by row with a row length of scale, so scale 2 reads entries
            // 0 to 3. At scale 3, pixel (5, 2) fills columns 15 to 17 and rows 6 to 8.
            for (int j = 0; j < scale; ++j)
                for (int k = 0; k < scale; ++k)
                    img.setPixel(x * scale + k, y * scale + j, out[j * scale + k]);
        }
    }
    return img;
}

} // namespace

// Returns the whole main strip at the given scale. Scale 1 has to leave early: enlarged would
// apply its three-times rules and keep just the first entry of each block, which may be a
// neighbour's colour.
QImage toolbar(int scale) {
    if (scale == 1)
        return strip(toolbarButtons());
    // The buttons are enlarged one by one before they are joined. Enlarging the finished strip
    // would make the last column of one button and the first of the next count as neighbours, and
    // their colours would leak across the border.
    std::vector<QImage> buttons;
    for (const QImage& button : toolbarButtons())
        buttons.push_back(enlarged(button, scale));
    // Laid out as in strip, but with cells of 16 * scale by 15 * scale: at scale 2, button 3
    // starts at column 96.
    QImage img(TOOL_WIDTH * scale * int(buttons.size()), TOOL_HEIGHT * scale,
               QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        p.drawImage(int(i) * TOOL_WIDTH * scale, 0, buttons[i]);
    return img;
}

// Made at the basic size alone, so it needs no scale and goes straight through strip.
QImage toolbarExtra() { return strip(extraButtons()); }

} // namespace art
