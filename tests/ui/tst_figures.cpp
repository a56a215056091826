// The printed game record: how a record is cut into figures, what each figure numbers, letters
// and notes (captures and replays on one point, inside a figure and across figures, runs of
// passes), the note texts, and the pages the 打印棋谱 command prints.
#include "filehelpers.h"
#include "uifixture.h"

#include "view/figurepainter.h"
#include "view/figureplan.h"

#include <QStandardPaths>

#include <vector>

using Ranges = std::vector<std::pair<int, int>>; // (first move, last move) of each figure
Q_DECLARE_METATYPE(FigureNote)
Q_DECLARE_METATYPE(Ranges)

namespace {

using triqtest::RunTool;

constexpr Cell PASS = PASS_CELL;

// Moves 1-10: white 2 is captured by 7 and the point is played again by 8 (which dies at once);
// 6, 9 and 10 pass. Moves 11-20: the starting white stone 4 is captured by 17, its point played
// by 18 (dying at once) and 19; 20 goes where 2 and 8 stood, which is empty at the start of
// that figure. Move 21 passes.
const MoveArray CAPTURES_AND_REPLAYS = {
    {9, 10},  {10, 10}, {11, 10}, {4, 4}, {10, 9},  PASS,     {10, 11},
    {10, 10}, PASS,     PASS,     {3, 4}, {16, 16}, {5, 4},   {16, 15},
    {4, 3},   {16, 14}, {4, 5},   {4, 4}, {4, 4},   {10, 10}, PASS,
};

// Distinct points row by row: every move can be played, none is ever played twice.
MoveArray DistinctMoves(int count) {
    MoveArray moves;
    for (int k = 0; k < count; ++k)
        moves.push_back(Cell{1 + k % BOARD_LINES, 1 + k / BOARD_LINES});
    return moves;
}

QString NotesOf(const Figure& figure) {
    QStringList notes;
    for (const FigureNote& note : figure.notes)
        notes << QString::fromStdString(FigureNoteText(note));
    return notes.join(u'|');
}

} // namespace

class TestFigures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseTemporarySettings(); }

    void split_data();
    void split();
    void numbersLettersAndNotes();
    void starMarksShapeTheFigures();
    void noteTexts_data();
    void noteTexts();
    void notesWrapToTheBoardWidth();
    void printedPages();
    void gameInformationAndCommentTexts();
    void printedInformationAndComments();
};

void TestFigures::split_data() {
    QTest::addColumn<int>("moves");
    QTest::addColumn<Ranges>("figures");
    QTest::newRow("an empty record has none") << 0 << Ranges{};
    QTest::newRow("one move") << 1 << Ranges{{1, 1}};
    QTest::newRow("exactly one figure") << 100 << Ranges{{1, 100}};
    QTest::newRow("one move over") << 101 << Ranges{{1, 100}, {101, 101}};
    QTest::newRow("three figures") << 237 << Ranges{{1, 100}, {101, 200}, {201, 237}};
}

void TestFigures::split() {
    QFETCH(int, moves);
    QFETCH(Ranges, figures);
    const std::vector<Figure> plan = PlanFigures(DistinctMoves(moves));
    Ranges ranges;
    for (const Figure& f : plan)
        ranges.emplace_back(f.firstMove, f.lastMove);
    QCOMPARE(ranges, figures);
    // The stones of the earlier figures stand unnumbered at the start of the next.
    if (plan.size() > 1) {
        const Figure& second = plan[1];
        QCOMPARE(second.start.at(DistinctMoves(100)[99]), FigureStoneValue(100));
        QCOMPARE(second.numbers.at(DistinctMoves(100)[99]), 0);
        QCOMPARE(second.numbers.at(DistinctMoves(101)[100]), 101);
    }
}

// A star mark is part of the record: a figure starting after it shows the starred string, or no
// stone where the mark captured it; planned from the moves alone, the plain flower stays.
void TestFigures::starMarksShapeTheFigures() {
    CClientDoc doc;
    doc.OnNewDocument();
    // Black closes in on the corner; the flower of move 9 fills it, the flower of move 10 stands
    // in the open.
    for (const Cell c : {Cell{2, 1}, Cell{19, 19}, Cell{1, 2}, Cell{19, 17}, Cell{10, 10},
                         Cell{17, 19}, Cell{10, 12}, Cell{15, 19}, Cell{1, 1}})
        QVERIFY(doc.PlayMoveAt(c.x, c.y));
    // Starred white, the corner flower is a string without a liberty and is taken at once.
    doc.RightClick(RClickTool::WhiteStar, 1, 1);
    QCOMPARE(doc.displayBoard().at(1, 1), STONE_EMPTY);
    QVERIFY(doc.PlayMoveAt(5, 5));
    doc.RightClick(RClickTool::BlackStar, 5, 5);
    QCOMPARE(doc.displayBoard().at(5, 5), STONE_FLOWER_BLACKSTAR);
    QVERIFY(doc.PlayMoveAt(7, 7));

    const std::vector<Figure> marked = PlanFigures(doc, 10);
    QCOMPARE(marked.size(), size_t(2));
    QCOMPARE(marked[1].start.at(1, 1), STONE_EMPTY);
    QCOMPARE(marked[1].start.at(5, 5), STONE_FLOWER_BLACKSTAR);
    // The whole start is the position replay shows after ten moves.
    doc.GoToMove(10);
    QCOMPARE(marked[1].start, doc.displayBoard());

    const std::vector<Figure> plain = PlanFigures(doc.moves(), 10);
    QCOMPARE(plain[1].start.at(1, 1), STONE_FLOWER);
    QCOMPARE(plain[1].start.at(5, 5), STONE_FLOWER);
}

void TestFigures::numbersLettersAndNotes() {
    const std::vector<Figure> plan = PlanFigures(CAPTURES_AND_REPLAYS, 10);
    QCOMPARE(plan.size(), size_t(3));

    const Figure& first = plan[0];
    QCOMPARE(first.start, Board{[] {
                 Board b;
                 ResetBoard(b);
                 return b;
             }()});
    QCOMPARE(NotesOf(first), QStringLiteral("6 虚着|8 = 2|9至10 虚着"));
    QCOMPARE(first.numbers.at({10, 10}), 2); // the first number on the point stays
    QCOMPARE(first.numbers.at({10, 11}), 7);
    QCOMPARE(first.letters, FigureGrid{});

    // Captures come from the game: white 4 stands at the start of the second figure, the point
    // of 2 and 8 is empty.
    const Figure& second = plan[1];
    QCOMPARE(second.start.at(4, 4), STONE_WHITE);
    QCOMPARE(second.start.at(10, 10), STONE_EMPTY);
    QCOMPARE(second.start.at(10, 11), STONE_BLACK);
    QCOMPARE(NotesOf(second), QStringLiteral("18 = A|19 = A"));
    QCOMPARE(second.letters.at({4, 4}), 1);
    QCOMPARE(second.numbers.at({4, 4}), 0);
    QCOMPARE(second.numbers.at({10, 10}), 20);
    QCOMPARE(second.numbers.at({4, 5}), 17);

    const Figure& third = plan[2];
    QCOMPARE(third.start.at(4, 4), STONE_FLOWER); // 19, the last stone there
    QCOMPARE(third.start.at(10, 10), STONE_FLOWER);
    QCOMPARE(third.start.at(4, 5), STONE_BLACK);
    QCOMPARE(NotesOf(third), QStringLiteral("21 虚着"));
    QCOMPARE(QString::fromStdString(FigureCaption(3, third)), QStringLiteral("第3谱（第21手）"));
    QCOMPARE(QString::fromStdString(FigureCaption(2, second)),
             QStringLiteral("第2谱（第11—20手）"));
}

void TestFigures::noteTexts_data() {
    using Kind = FigureNote::Kind;
    QTest::addColumn<FigureNote>("note");
    QTest::addColumn<QString>("text");
    QTest::newRow("same point") << FigureNote{Kind::SamePoint, 112, 112, 20} << "112 = 20";
    QTest::newRow("first letter") << FigureNote{Kind::BaseStone, 140, 140, 1} << "140 = A";
    QTest::newRow("last single letter") << FigureNote{Kind::BaseStone, 7, 7, 26} << "7 = Z";
    QTest::newRow("two letters") << FigureNote{Kind::BaseStone, 7, 7, 27} << "7 = AA";
    QTest::newRow("two letters, next") << FigureNote{Kind::BaseStone, 7, 7, 53} << "7 = BA";
    QTest::newRow("one pass") << FigureNote{Kind::Pass, 115, 115, 0} << "115 虚着";
    QTest::newRow("passes") << FigureNote{Kind::Pass, 103, 108, 0} << "103至108 虚着";
}

void TestFigures::noteTexts() {
    QFETCH(FigureNote, note);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(FigureNoteText(note)), text);
}

// Every other move a pass: fifty notes, which take several lines under the board.
void TestFigures::notesWrapToTheBoardWidth() {
    MoveArray moves = DistinctMoves(100);
    for (size_t i = 1; i < moves.size(); i += 2)
        moves[i] = PASS;
    const Figure figure = PlanFigures(moves).front();
    QCOMPARE(figure.notes.size(), size_t(50));
    const QStringList lines = FigureNoteLines(figure, 600);
    QVERIFY(lines.size() > 1);
    QCOMPARE(lines.join(QString()).count(QStringLiteral("虚着")), 50);
    QVERIFY(lines.constFirst().endsWith(QStringLiteral("，")));
    // The notes make the figure taller, line by line.
    const qreal bare = FigureHeight(PlanFigures(DistinctMoves(100)).front());
    QVERIFY(FigureHeight(figure) > bare + 20 * lines.size());
}

// The command prints through the print preview: 237 moves give three figures on two pages, the
// captions, numbers and notes as text (so the page is drawn, not a picture of it), and the
// board and stones as the view's own pictures.
void TestFigures::printedPages() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    const QString pdfimages = QStandardPaths::findExecutable(QStringLiteral("pdfimages"));
    if (pdftotext.isEmpty() || pdfinfo.isEmpty() || pdfimages.isEmpty())
        QSKIP("poppler-utils is not installed");

    UiFixture f;
    QVERIFY(!f.commands().isEnabled(ID_FILE_PRINT_FIGURES)); // nothing to print yet
    MoveArray moves = DistinctMoves(237);
    moves[114] = PASS;
    std::stringstream bytes;
    WriteRecord(bytes, moves);
    f.doc.ReadRecordFrom(bytes);
    QVERIFY(f.commands().isEnabled(ID_FILE_PRINT_FIGURES));

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("figures.pdf"));
    f.dialogs.setPrintToPdf(pdf);
    f.run(ID_FILE_PRINT_FIGURES);
    QCOMPARE(f.dialogs.previewCount(), 1);

    QVERIFY(RunTool(pdfinfo, {pdf}).contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))));
    const QString text = RunTool(pdftotext, {pdf, QStringLiteral("-")});
    for (const char* expected :
         {"第1谱（第1—100手）", "第2谱（第101—200手）", "第3谱（第201—237手）", "115 虚着", "237"})
        QVERIFY2(text.contains(QString::fromUtf8(expected)), expected);
    // The pictures are the board and the stones at their own sizes, never a whole page.
    const QStringList images = RunTool(pdfimages, {QStringLiteral("-list"), pdf}).split(u'\n');
    QVERIFY(images.size() > 3);
    for (const QString& line : images.mid(2)) {
        const QStringList fields = line.simplified().split(u' ');
        if (fields.size() > 4)
            QVERIFY2(fields[3].toInt() <= 600 && fields[4].toInt() <= 600, qPrintable(line));
    }
    // The record and the position on screen are left as they were.
    QCOMPARE(f.doc.curMove(), 0);
    QCOMPARE(f.doc.moveCount(), 237);
}

// The head names only what is given; each figure carries the comments on its own moves, the
// comment on the game (move 0) going with the head.
void TestFigures::gameInformationAndCommentTexts() {
    QCOMPARE(GameInfoLines({}, 600), QStringList());
    FigureTexts texts;
    texts.info = {"张三", "李四", "2026-12-18", "", "岚式杯", "黑胜", "第一局\n加赛"};
    texts.comments = {{0, "全局"}, {23, "妙手"}, {100, "end"}, {101, "next"}};
    const QStringList head = {"黑方：张三　　白方：李四",
                              "日期：2026-12-18　　赛事：岚式杯　　结果：黑胜", "备注：第一局",
                              "加赛", "注释：全局"};
    QCOMPARE(GameInfoLines(texts, 600), head);
    GameInfo whiteOnly;
    whiteOnly.white = "李四";
    QCOMPARE(GameInfoLines({whiteOnly, {}}, 600), QStringList{"白方：李四"});
    whiteOnly.note = "Windows\r\nlines";
    QCOMPARE(GameInfoLines({whiteOnly, {}}, 600),
             (QStringList{"白方：李四", "备注：Windows", "lines"}));

    const std::vector<Figure> figures = PlanFigures(DistinctMoves(150));
    QCOMPARE(FigureCommentLines(figures[0], texts, 600), (QStringList{"23：妙手", "100：end"}));
    QCOMPARE(FigureCommentLines(figures[1], texts, 600), QStringList{"101：next"});

    // A long comment goes on over several lines, each within the width, and makes the figure
    // taller.
    const QString longText = QString(120, u'长');
    texts.comments[50] = longText.toStdString();
    const QStringList lines = FigureCommentLines(figures[0], texts, 600);
    QVERIFY(lines.size() > 3);
    QCOMPARE(lines.join(QString()), QStringLiteral("23：妙手") + "50：" + longText + "100：end");
    QVERIFY(FigureHeight(figures[0], texts) > FigureHeight(figures[0]) + 20 * lines.size());
}

void TestFigures::printedInformationAndComments() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("poppler-utils is not installed");
    UiFixture f;
    std::stringstream bytes;
    WriteRecord(bytes, DistinctMoves(237));
    f.doc.ReadRecordFrom(bytes);
    f.doc.SetGameInfo({"张三", "李四", "", "", "", "白胜", ""});
    f.doc.SetComment(23, "妙手");
    f.doc.SetComment(215, "败着");

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("figures.pdf"));
    f.dialogs.setPrintToPdf(pdf);
    f.run(ID_FILE_PRINT_FIGURES);
    auto page = [&](int n) {
        return RunTool(pdftotext, {QStringLiteral("-f"), QString::number(n), QStringLiteral("-l"),
                                   QString::number(n), pdf, QStringLiteral("-")});
    };
    const QString first = page(1);
    const QString second = page(2);
    for (const char* expected : {"黑方：张三", "白方：李四", "结果：白胜", "23：妙手"})
        QVERIFY2(first.contains(QString::fromUtf8(expected)), expected);
    QVERIFY(first.indexOf(QStringLiteral("黑方")) < first.indexOf(QStringLiteral("第1谱")));
    QVERIFY(second.contains(QStringLiteral("215：败着")));
    QVERIFY(!second.contains(QStringLiteral("黑方")));
}

QTEST_MAIN(TestFigures)
#include "tst_figures.moc"
