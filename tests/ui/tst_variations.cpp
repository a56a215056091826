// Variations in the window: the letters over the other continuations (shown, clicked, switched
// off and remembered), the status bar's "变化 i/n", Up and Down from the board and from the 变化
// pane (and the board cursor keeping its arrows), the pane's rows, selection and clicks, the
// delete question, undo of each change, and the printed figures of the variations.
#include "filehelpers.h"
#include "uifixture.h"

#include "record/boardmarks.h"
#include "view/figurepainter.h"
#include "view/figureplan.h"
#include "window/recordpanes.h"
#include "window/variationpane.h"
#include "window/variationtreemodel.h"
#include "window/viewsettings.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTreeView>

#include <functional>

namespace {

using triqtest::RunTool;

// Moves 1 and 2 on spaced cells; from move 2 the game goes on three ways, in this order: 3 to
// 6 (the first line played), 3' and 4' (a second one), and 3'' (a third, the current line).
const Cell FIRST_LINE[] = {SpacedCell(0), SpacedCell(1), SpacedCell(2),
                           SpacedCell(3), SpacedCell(4), SpacedCell(5)};
const Cell SECOND[] = {SpacedCell(10), SpacedCell(11)};
const Cell THIRD = SpacedCell(12);

void PlayThreeWays(CClientDoc& doc) {
    for (const Cell c : FIRST_LINE)
        QVERIFY(doc.PlayMoveAt(c.x, c.y));
    doc.GoToMove(2);
    for (const Cell c : SECOND)
        QVERIFY(doc.PlayMoveAt(c.x, c.y));
    doc.GoToMove(2);
    QVERIFY(doc.PlayMoveAt(THIRD.x, THIRD.y));
}

std::vector<Cell> NextCells(const CClientDoc& doc) {
    std::vector<Cell> cells;
    for (const CClientDoc::NextMove& m : doc.NextMoves())
        cells.push_back(m.move);
    return cells;
}

// The pixels of one point's square as the screen shows it.
QImage PointOnScreen(const UiFixture& f, Cell c) {
    const QRect square = CellSquare(c.x, c.y);
    const QRect shown(f.view().widgetPointOf(square.topLeft()).toPoint(),
                      f.view().widgetPointOf(square.bottomRight()).toPoint());
    return f.screen().copy(shown);
}

QTreeView& Tree(const UiFixture& f) { return *f.frame->variationPane().treeView(); }

void ClickRow(const UiFixture& f, const QModelIndex& index, bool twice = false) {
    QTreeView& tree = Tree(f);
    tree.scrollTo(index);
    const QPoint at = tree.visualRect(index).center();
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // A double click as the window system delivers it: press, release, double click, release.
    if (twice) {
        QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(tree.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
}

} // namespace

class TestVariations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseTemporarySettings(); }
    void init() {
        StoreVariationPaneShown(false);
        StoreVariationLettersShown(true);
    }

    void lettersShownAndClicked();
    void lettersSwitchedOffAndRemembered();
    void statusBarNamesTheChoice();
    void upAndDownFromBoardAndPane();
    void boardCursorKeepsItsArrows();
    void paneRowsSelectionAndClicks();
    void paneIndentsOnlyVariations();
    void paneShownIsRemembered();
    void deleteAsksFirst();
    void everyChangeUndoes();
    void variationFigures();
    void printedVariationFigures();
};

// At the branch point the two other continuations' next moves carry A and B in white (move 3 is
// black: the letters are the next move's colour); a click on B goes into that continuation
// without adding a move to the tree.
void TestVariations::lettersShownAndClicked() {
    UiFixture f;
    PlayThreeWays(f.doc);
    f.doc.GoToMove(2);
    const std::vector<Cell> next = NextCells(f.doc);
    QCOMPARE(next.size(), size_t(3));
    const std::vector<VariationLetter> letters = VariationLetters(f.doc);
    QCOMPARE(letters.size(), size_t(2));
    QCOMPARE(letters[0].letter, std::string("A"));
    QCOMPARE(letters[1].letter, std::string("B"));
    for (const VariationLetter& l : letters) {
        QCOMPARE(l.stone, STONE_BLACK);
        QVERIFY(!(l.cell == f.doc.moves()[2])); // never on the current line's own next move
    }

    // On screen only: the lettered point differs from the exported picture's, and the picture
    // is the same as with the letters off.
    const QImage picture = f.view().grabPicture();
    const QImage lettered = PointOnScreen(f, letters[0].cell);
    f.run(ID_SHOW_VARIATIONS);
    QVERIFY(!f.view().state().variationsShown());
    QVERIFY(PointOnScreen(f, letters[0].cell) != lettered);
    QCOMPARE(f.view().grabPicture(), picture);
    f.run(ID_SHOW_VARIATIONS);
    QCOMPARE(PointOnScreen(f, letters[0].cell), lettered);

    const std::string treeBefore = f.doc.TreeText();
    const size_t rowsBefore = f.doc.TreeRows().size();
    f.play({letters[1].cell});
    QCOMPARE(f.doc.curMove(), 3);
    QCOMPARE(f.doc.moves()[2], letters[1].cell);
    QCOMPARE(f.doc.TreeRows().size(), rowsBefore);
    QVERIFY(f.doc.TreeText() != treeBefore); // the current line switched
    // No letters where the next move has no alternative.
    QVERIFY(VariationLetters(f.doc).empty());
}

void TestVariations::lettersSwitchedOffAndRemembered() {
    {
        UiFixture f;
        f.frame->UseStoredVariationLetters();
        QVERIFY(f.commands().action(ID_SHOW_VARIATIONS)->isChecked());
        f.run(ID_SHOW_VARIATIONS);
        QVERIFY(!f.commands().action(ID_SHOW_VARIATIONS)->isChecked());
        QVERIFY(!StoredVariationLettersShown());
    }
    UiFixture later;
    later.frame->UseStoredVariationLetters();
    QVERIFY(!later.view().state().variationsShown());
    QVERIFY(!later.commands().action(ID_SHOW_VARIATIONS)->isChecked());
}

void TestVariations::statusBarNamesTheChoice() {
    UiFixture f;
    PlayThreeWays(f.doc);
    f.doc.GoToMove(2);
    QVERIFY2(MovePaneText(f.doc).endsWith(QStringLiteral(" · 变化 3/3")),
             qPrintable(MovePaneText(f.doc)));
    f.doc.GoToMove(1); // a single continuation: nothing is said
    QVERIFY(!MovePaneText(f.doc).contains(QStringLiteral("变化")));
}

// Up and Down go through the siblings of the move shown, in their order: from the third (the
// current line) Up goes to the second and the first, Down comes back; the keys work from the
// board and from the pane once it is clicked into.
void TestVariations::upAndDownFromBoardAndPane() {
    UiFixture f;
    PlayThreeWays(f.doc);
    QCOMPARE(f.doc.curMove(), 3);
    QVERIFY(f.activate());
    f.view().setFocus();
    QCOMPARE(f.doc.ShownSiblingIndex(), 2);
    QTest::keyClick(f.frame.get(), Qt::Key_Up);
    QCOMPARE(f.doc.ShownSiblingIndex(), 1);
    QCOMPARE(f.doc.moves()[2], SECOND[0]);
    QCOMPARE(f.doc.curMove(), 3);

    f.run(ID_VARIATION_PANE);
    QTest::mouseClick(Tree(f).viewport(), Qt::LeftButton, Qt::NoModifier,
                      Tree(f).visualRect(Tree(f).currentIndex()).center());
    QVERIFY(Tree(f).hasFocus());
    QTest::keyClick(&Tree(f), Qt::Key_Up);
    QCOMPARE(f.doc.ShownSiblingIndex(), 0);
    QCOMPARE(f.doc.moves()[2], FIRST_LINE[2]);
    QTest::keyClick(&Tree(f), Qt::Key_Down);
    QCOMPARE(f.doc.ShownSiblingIndex(), 1);
    // Enter goes to the selected run's last move (3' and 4'), Left steps back from the pane too;
    // Escape gives the keys back to the board.
    QTest::keyClick(&Tree(f), Qt::Key_Return);
    QCOMPARE(f.doc.curMove(), 4);
    QTest::keyClick(&Tree(f), Qt::Key_Left);
    QCOMPARE(f.doc.curMove(), 3);
    QTest::keyClick(&Tree(f), Qt::Key_Escape);
    QVERIFY(f.view().hasFocus());
    QTest::keyClick(&f.view(), Qt::Key_Left);
    QCOMPARE(f.doc.curMove(), 2);
}

void TestVariations::boardCursorKeepsItsArrows() {
    UiFixture f;
    PlayThreeWays(f.doc);
    QVERIFY(f.activate());
    f.run(ID_BOARD_CURSOR);
    const Cell cursor = *f.view().boardCursor();
    const std::string tree = f.doc.TreeText();
    QTest::keyClick(&f.view(), Qt::Key_Up);
    QCOMPARE(f.view().boardCursor()->y, cursor.y - 1);
    QCOMPARE(f.doc.TreeText(), tree);
    QTest::keyClick(&f.view(), Qt::Key_Escape);
    QTest::keyClick(&f.view(), Qt::Key_Up);
    QVERIFY(f.doc.TreeText() != tree);
}

// The pane has no view or model before it is first shown. Its items are the document's rows: the
// first line from the start (moves 1 and 2, then 3 to 6) is the top level, the two other ways from
// move 2 hang under the run of moves 1 and 2; the current line is bold; the run holding the
// position shown is selected and follows stepping; a click goes to a run's first move, a double
// click to its last, switching the line.
void TestVariations::paneRowsSelectionAndClicks() {
    UiFixture f;
    PlayThreeWays(f.doc);
    const int width = f.frame->width();
    // Hidden from the start: no tree view or model yet, however the record changed.
    QVERIFY(f.frame->variationPane().isHidden());
    QVERIFY(!f.frame->variationPane().treeView());
    QVERIFY(!f.frame->findChild<QTreeView*>());
    QVERIFY(!f.frame->findChild<CVariationTreeModel*>());
    f.run(ID_VARIATION_PANE);
    QVERIFY(!f.frame->variationPane().isHidden());
    // Wide enough for the tree, which did not exist when the pane was asked for.
    QVERIFY(f.frame->width() - width >= Tree(f).minimumWidth());
    const CVariationTreeModel& model = *f.frame->variationPane().model();
    QCOMPARE(model.rowTotal(), static_cast<int32_t>(f.doc.TreeRows().size()));
    QCOMPARE(model.rowCount(), 2);
    const QModelIndex root = model.index(0, 0);
    const QModelIndex first = model.index(1, 0);
    QCOMPARE(model.rowCount(root), 2);
    QCOMPARE(model.rowCount(first), 0);
    const QModelIndex second = model.index(0, 0, root);
    const QModelIndex third = model.index(1, 0, root);
    QCOMPARE(second.parent(), root);
    QCOMPARE(root.data().toString(), QStringLiteral("1—2 黑") + PointLabel(FIRST_LINE[0], {}));
    QCOMPARE(first.data().toString(), QStringLiteral("3—6 黑") + PointLabel(FIRST_LINE[2], {}));
    QCOMPARE(second.data().toString(), QStringLiteral("3—4 黑") + PointLabel(SECOND[0], {}));
    QCOMPARE(third.data().toString(), QStringLiteral("3 黑") + PointLabel(THIRD, {}));
    QVERIFY(third.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(root.data(Qt::FontRole).value<QFont>().bold());
    QVERIFY(!first.data(Qt::FontRole).isValid());
    QCOMPARE(Tree(f).currentIndex(), third);

    f.doc.GoToMove(1);
    QCOMPARE(Tree(f).currentIndex(), root);
    f.doc.GoToMove(0);
    QVERIFY(Tree(f).selectionModel()->selectedIndexes().isEmpty());

    ClickRow(f, second);
    QCOMPARE(f.doc.curMove(), 3);
    QCOMPARE(f.doc.moves()[2], SECOND[0]);
    QCOMPARE(Tree(f).currentIndex(), second); // the same items, marked anew
    QVERIFY(second.data(Qt::FontRole).isValid());
    QVERIFY(!third.data(Qt::FontRole).isValid());
    ClickRow(f, first, true);
    QCOMPARE(f.doc.curMove(), 6);
    QCOMPARE(f.doc.moves()[5], FIRST_LINE[5]);
    QCOMPARE(Tree(f).currentIndex(), first);

    // The window gives its room back when the pane goes.
    f.run(ID_VARIATION_PANE);
    QCOMPARE(f.frame->width(), width);
}

// A line stays at its level however often it branches: the first line's runs are the top
// level, each variation hangs under the run it leaves, a variation of a variation one level
// deeper again, and another first move stands at the top level after the first line.
void TestVariations::paneIndentsOnlyVariations() {
    UiFixture f;
    auto play = [&](int k) { QVERIFY(f.doc.PlayMoveAt(SpacedCell(k).x, SpacedCell(k).y)); };
    for (int k = 0; k < 6; ++k)
        play(k); // 1 to 6
    f.doc.GoToMove(2);
    play(10); // 3'
    play(11); // 4'
    f.doc.GoToMove(3);
    play(12); // 4'' after 3'
    f.doc.BackToStart();
    while (f.doc.CanGoForward() && f.doc.curMove() < 4) { // back on the first line, to 4
        const std::vector<CClientDoc::NextMove> next = f.doc.NextMoves();
        const auto main = std::find_if(next.begin(), next.end(), [&](const auto& m) {
            return m.move == SpacedCell(f.doc.curMove());
        });
        QVERIFY(main != next.end());
        f.doc.EnterContinuation(static_cast<int32_t>(main - next.begin()));
    }
    play(13); // 5'

    f.run(ID_VARIATION_PANE);
    const CVariationTreeModel& model = *f.frame->variationPane().model();
    auto texts = [&](const QModelIndex& parent) {
        QStringList list;
        for (int i = 0; i < model.rowCount(parent); ++i)
            list << model.index(i, 0, parent).data().toString().section(u' ', 0, 0);
        return list;
    };
    QCOMPARE(texts({}), (QStringList{"1—2", "3—4", "5—6"}));
    const QModelIndex run12 = model.index(0, 0);
    QCOMPARE(texts(run12), (QStringList{"3", "4"}));
    QCOMPARE(texts(model.index(0, 0, run12)), QStringList{"4"});
    QCOMPARE(texts(model.index(1, 0)), QStringList{"5"});
    QCOMPARE(model.rowTotal(), static_cast<int32_t>(f.doc.TreeRows().size()));

    // Another first move: a line of its own from the start, after the first line's runs.
    f.doc.BackToStart();
    play(14);
    QCOMPARE(texts({}), (QStringList{"1—2", "3—4", "5—6", "1"}));
    QCOMPARE(Tree(f).currentIndex(), model.index(3, 0));
}

void TestVariations::paneShownIsRemembered() {
    {
        UiFixture f;
        QVERIFY(!f.commands().action(ID_VARIATION_PANE)->isChecked());
        f.run(ID_VARIATION_PANE);
        QVERIFY(f.commands().action(ID_VARIATION_PANE)->isChecked());
    }
    UiFixture later;
    QVERIFY(!later.frame->variationPane().isHidden());
    // Filled when shown, also with a record read while it was not.
    CClientDoc& doc = later.doc;
    PlayThreeWays(doc);
    QCOMPARE(later.frame->variationPane().model()->rowTotal(),
             static_cast<int32_t>(doc.TreeRows().size()));
}

// 删除此变化 removes the continuation at the next move: one of a single move at once, one of
// several moves only after the question (否 keeps it); undo brings each back.
void TestVariations::deleteAsksFirst() {
    UiFixture f;
    PlayThreeWays(f.doc);
    f.doc.GoToMove(2);
    const std::string whole = f.doc.TreeText();
    QVERIFY(f.commands().isEnabled(ID_DELETE_VARIATION));
    f.run(ID_DELETE_VARIATION); // 3'', a single move
    QVERIFY(f.dialogs.yesNoQuestions().isEmpty());
    QCOMPARE(f.doc.NextMoves().size(), size_t(2));
    QCOMPARE(f.doc.curMove(), 2);

    // The line goes on with the first of the others: 3 to 6.
    QCOMPARE(f.doc.NextContinuationMoves(), 4);
    f.dialogs.queueYesNoAnswer(false);
    f.run(ID_DELETE_VARIATION);
    QCOMPARE(f.dialogs.yesNoQuestions().size(), 1);
    const QString question = f.dialogs.yesNoQuestions().constFirst();
    QVERIFY2(question.contains(QStringLiteral("4 手")), qPrintable(question));
    QCOMPARE(f.doc.NextMoves().size(), size_t(2));
    f.dialogs.queueYesNoAnswer(true);
    f.run(ID_DELETE_VARIATION);
    QCOMPARE(f.dialogs.yesNoQuestions().size(), 2);
    QCOMPARE(NextCells(f.doc), std::vector<Cell>{SECOND[0]});

    f.run(ID_EDIT_UNDO);
    QCOMPARE(f.doc.NextMoves().size(), size_t(2));
    f.run(ID_EDIT_UNDO);
    QCOMPARE(f.doc.TreeText(), whole);
}

// Each change of the tree made from the window (a switch by Up, 设为第一变化, a letter clicked,
// 删除此变化, a click in the pane) marks the record modified and is one undo step: undo gives
// back the tree and the line before it, redo the one after.
void TestVariations::everyChangeUndoes() {
    UiFixture f;
    PlayThreeWays(f.doc);
    QVERIFY(f.activate());
    f.view().setFocus();
    f.run(ID_VARIATION_PANE);
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    const Change changes[] = {
        {"Up", [&] { QTest::keyClick(f.frame.get(), Qt::Key_Up); }},
        {"设为第一变化",
         [&] {
             f.doc.GoToMove(2);
             f.run(ID_VARIATION_FIRST);
         }},
        {"letter",
         [&] {
             f.doc.GoToMove(2);
             f.play({VariationLetters(f.doc).front().cell});
         }},
        {"删除此变化",
         [&] {
             f.doc.GoToMove(2);
             f.run(ID_DELETE_VARIATION);
         }},
        {"pane",
         [&] {
             const CVariationTreeModel& model = *f.frame->variationPane().model();
             const QModelIndex root = model.index(0, 0);
             for (const QModelIndex& item :
                  {model.index(1, 0), model.index(0, 0, root), model.index(1, 0, root)})
                 if (!item.data(Qt::FontRole).isValid()) {
                     ClickRow(f, item);
                     return;
                 }
         }},
    };
    for (const Change& change : changes) {
        f.doc.SetModifiedFlag(false);
        const std::string tree = f.doc.TreeText();
        const MoveArray line = f.doc.moves();
        change.make();
        QVERIFY2(f.doc.TreeText() != tree, change.name);
        QVERIFY2(f.doc.IsModified(), change.name);
        const std::string after = f.doc.TreeText();
        const MoveArray afterLine = f.doc.moves();
        f.run(ID_EDIT_UNDO);
        QVERIFY2(f.doc.TreeText() == tree && f.doc.moves() == line, change.name);
        f.run(ID_EDIT_REDO);
        QVERIFY2(f.doc.TreeText() == after && f.doc.moves() == afterLine, change.name);
    }
}

// Each variation is planned from its branch point: the moves before it stand unnumbered, its
// own are numbered, its comments go with it; one longer than a figure goes on in more figures,
// whose start has the variation's own star mark.
void TestVariations::variationFigures() {
    CClientDoc doc;
    doc.OnNewDocument();
    QVERIFY(PlanVariationFigures(doc).empty());
    PlayThreeWays(doc);
    doc.GoToMove(3);
    doc.PreviousVariation(); // the second line
    doc.ForwardOne();
    doc.SetComment(4, "变化中的注释");
    doc.GoToMove(3);
    doc.NextVariation(); // back to the third: the first and the second lines are variations
    QCOMPARE(doc.moves()[2], THIRD);
    QVERIFY(doc.comments().find(4) == doc.comments().end());

    const std::vector<Figure> figures = PlanVariationFigures(doc);
    QCOMPARE(figures.size(), size_t(2));
    QCOMPARE(figures[0].variation, 1);
    QCOMPARE(figures[1].variation, 2);
    const auto second = std::find_if(figures.begin(), figures.end(), [](const Figure& fig) {
        return fig.numbers.at(SECOND[0]) == 3;
    });
    QVERIFY(second != figures.end());
    const Figure& first = second == figures.begin() ? figures[1] : figures[0];
    QCOMPARE(first.firstMove, 3);
    QCOMPARE(first.lastMove, 6);
    QCOMPARE(first.start.at(FIRST_LINE[0]), STONE_BLACK);
    QCOMPARE(first.start.at(FIRST_LINE[1]), STONE_WHITE);
    QCOMPARE(first.numbers.at(FIRST_LINE[0]), 0);
    QCOMPARE(first.numbers.at(FIRST_LINE[5]), 6);
    QCOMPARE(first.numbers.at(THIRD), 0);
    QCOMPARE(second->lastMove, 4);
    QCOMPARE(second->comments, (std::map<int32_t, std::string>{{4, "变化中的注释"}}));
    QVERIFY(first.comments.empty());
    QCOMPARE(QString::fromStdString(FigureCaption(7, first)),
             QStringLiteral("变化图 %1：第3手起").arg(first.variation));
    QCOMPARE(FigureCommentLines(*second, {}, 600), QStringList{"4：变化中的注释"});

    // Ten moves with a black star on the flower of move 9, made at move 10; then the line is
    // left at move 5 for another: the old one's figures of five moves show the star from move 11.
    CClientDoc starred;
    starred.OnNewDocument();
    for (int k = 0; k < 11; ++k) {
        QVERIFY(starred.PlayMoveAt(SpacedCell(k).x, SpacedCell(k).y));
        if (k == 9)
            starred.RightClick(RClickTool::BlackStar, SpacedCell(8).x, SpacedCell(8).y);
    }
    starred.GoToMove(5);
    QVERIFY(starred.PlayMoveAt(SpacedCell(20).x, SpacedCell(20).y));
    const std::vector<Figure> parts = PlanVariationFigures(starred, 5);
    QCOMPARE(parts.size(), size_t(2));
    QCOMPARE(parts[0].firstMove, 6);
    QCOMPARE(parts[1].firstMove, 11);
    QVERIFY(!parts[0].continued && parts[1].continued);
    QCOMPARE(parts[1].start.at(SpacedCell(8)), STONE_FLOWER_BLACKSTAR);
    QCOMPARE(QString::fromStdString(FigureCaption(2, parts[1])),
             QStringLiteral("变化图 1（续）：第11手起"));
}

// 打印棋谱 and --figures-pdf print the record's figures, then one for each variation.
void TestVariations::printedVariationFigures() {
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("poppler-utils is not installed");
    UiFixture f;
    PlayThreeWays(f.doc);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("figures.pdf"));
    f.dialogs.setPrintToPdf(pdf);
    f.run(ID_FILE_PRINT_FIGURES);
    const QString expected[] = {QStringLiteral("第1谱（第1—3手）"),
                                QStringLiteral("变化图 1：第3手起"),
                                QStringLiteral("变化图 2：第3手起")};
    const QString printed = RunTool(pdftotext, {pdf, QStringLiteral("-")});
    for (const QString& text : expected)
        QVERIFY2(printed.contains(text), qPrintable(text));

    const QString record = dir.filePath(QStringLiteral("three.tqp"));
    f.dialogs.queueSaveFileName(record);
    f.run(ID_FILE_SAVE_AS);
    const QString headless = dir.filePath(QStringLiteral("headless.pdf"));
    QProcess triq;
    triq.start(QStringLiteral(TRIQ_BINARY), {QStringLiteral("--figures-pdf"), headless, record});
    QVERIFY(triq.waitForFinished(30000));
    QCOMPARE(triq.exitCode(), 0);
    const QString text = RunTool(pdftotext, {headless, QStringLiteral("-")});
    for (const QString& line : expected)
        QVERIFY2(text.contains(line), qPrintable(line));
}

QTEST_MAIN(TestVariations)
#include "tst_variations.moc"
