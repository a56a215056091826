/*
 * Checks the text form of a game record against the record in memory and against the .tqp bytes.
 * Fixed samples pin the exact text written and the messages for faulty lines. The later tests go
 * through CClientDoc, whose single read call takes both forms, and compare contents, replayed
 * positions and written bytes. The generated rounds carry the same idea further: a .tqp is opened,
 * turned into text, opened again and written, and the bytes must not change. The small helpers put
 * the reader's own message into the failure output.
 */
#include "record/dumptext.h"
#include "record/textrecord.h"
#include "recordbytes.h"
#include "testboard.h"

#include <fstream>
#include <iterator>
#include <random>

using namespace triqtest;

namespace {

// The expectation is not fatal, so after a refused text the caller still gets whatever the reader
// left in the record, and its own comparison fails as well.
RecordContents Parse(const std::string& text) {
    RecordContents record;
    std::string error;
    EXPECT_TRUE(ReadTextRecord(text, &record, &error)) << error;
    return record;
}

// The reverse of Parse: the text must be refused, and the reader's message is returned for
// comparison. If the text is accepted, the text itself is printed.
std::string ParseError(const std::string& text) {
    RecordContents record;
    std::string error;
    EXPECT_FALSE(ReadTextRecord(text, &record, &error)) << text;
    return error;
}

// The string may hold zero bytes, so .tqp contents and text go through the same stream and the
// document has to tell them apart.
RecordReadResult Open(CClientDoc& doc, const std::string& bytes) {
    std::istringstream in(bytes);
    return doc.ReadRecordFrom(in);
}

// Eleven moves: every colour, a point on each edge, both kinds of pass; information, comments
// (one with a line break, a backslash and a byte that is not UTF-8) and star marks.
RecordContents Sample() {
    // Must stay in step with SAMPLE_TEXT. Colours are not stored here but follow from the move
    // number: 1 to 8 alternate black and white, 9 and 10 are flowers, and 11 is black again.
    RecordContents r;
    r.moves = {{1, 1},  {19, 19}, {10, 10}, {4, 16}, PASS_CELL,          {16, 4},
               {1, 19}, {19, 1},  {10, 9},  {11, 9}, PASS_TO_EIGHTH_CELL};
    r.extras.info.black = "张三";
    r.extras.info.white = "李四";
    r.extras.info.note = "第一局：a:b";
    // Keyed by move number, with 0 for the whole game, which the text puts in the 评论 line of the
    // heading. The later # in the comment on move 3 must stay part of it, since only the first one
    // on a line opens a comment.
    r.extras.comments = {{0, "整局\n第二行"}, {3, "天元 # 不是注释"}, {10, "a\\b\x01\xff"}};
    // Marks made at move 11 first, then at move 10.
    r.extras.annotations.AddAnnotation(11, {{{11, 9}}, {STONE_FLOWER}});
    // Added after the mark of move 11 although its move comes earlier. The move lines cannot show
    // that order, so the text needs the line 星序：11 10.
    r.extras.annotations.AddAnnotation(
        10, {{{10, 9}, {11, 9}}, {STONE_FLOWER_BLACKSTAR, STONE_FLOWER_BLACKSTAR}});
    // The length 3 keeps the trailing zero byte, which a plain literal would lose. In the text the
    // content is hexadecimal, 616200, and the blank and the control byte of the type are escaped.
    r.extras.unknownChunks = {{{'X', 'T', ' ', '\x01'}, std::string("ab\0", 3)}};
    return r;
}

const char* const SAMPLE_TEXT = "Triq 文本棋谱\n"
                                "黑方：张三\n"
                                "白方：李四\n"
                                "备注：第一局：a:b\n"
                                "评论：整局\\n第二行\n"
                                "星序：11 10\n"
                                "附加块：XT\\x20\\x01 616200\n"
                                "\n"
                                "1 黑 I九 1,1\n"
                                "2 白 九I 19,19\n"
                                "3 黑 OO 10,10 # 天元 # 不是注释\n"
                                "4 白 FF 4,16\n"
                                "5 黑 虚着\n"
                                "6 白 六六 16,4\n"
                                "7 黑 II 1,19\n"
                                "8 白 九九 19,1\n"
                                "9 花 O一 10,9\n"
                                "10 花 一一 11,9 星 黑10,9 黑11,9 # a\\\\b\\x01\\xFF\n"
                                "11 黑 虚着到尾数第8手 星 花11,9\n";

} // namespace

TEST(TextRecord, EveryKindOfMoveIsWrittenAsDescribedAndReadBack) {
    // The exact text is compared first, so that a writer and a reader sharing the same mistake
    // cannot pass by agreeing with each other.
    EXPECT_EQ(WriteTextRecord(Sample()), SAMPLE_TEXT);
    EXPECT_EQ(Parse(SAMPLE_TEXT), Sample());
}

TEST(TextRecord, HandWrittenVariantsAreRead) {
    // A byte order mark, CRLF line ends, blank lines, an ASCII colon, 华 for the ninth move, a
    // point in one notation only, blanks around the words.
    const std::string text = "\xEF\xBB\xBFTriq 文本棋谱\r\n黑方: 甲\r\n\r\n"
                             "1 黑 4,4\r\n  2   白  三D \r\n3 黑 I九\n4 白 4,5\n5 黑 5,5\n"
                             "6 白 6,6\n7 黑 7,7\n8 白 8,8\n9 华 9,9\n";
    const RecordContents r = Parse(text);
    // The value is everything after the colon, so the blank there is kept, unlike the blanks
    // around the words of a move line.
    EXPECT_EQ(r.extras.info.black, " 甲");
    // Move 2 was given only as 三D: 三 is the third column right of 10, so 13, and D the fourth row
    // below 10, so 14.
    const MoveArray expected{{4, 4}, {13, 14}, {1, 1}, {4, 5}, {5, 5},
                             {6, 6}, {7, 7},   {8, 8}, {9, 9}};
    EXPECT_EQ(r.moves, expected);
}

TEST(TextRecord, AFaultyLineIsNamedWithWhatWasExpected) {
    const std::string head = "Triq 文本棋谱\n\n1 黑 F六 4,4\n";
    const struct {
        std::string text;
        std::string error;
    } cases[] = {
        {"", "第 1 行：应为“Triq 文本棋谱”"},
        {"三色棋谱\n1 黑 4,4\n", "第 1 行：应为“Triq 文本棋谱”"},
        {"Triq 文本棋谱\n棋手：甲\n",
         "第 2 行：未知的键“棋手”；应为黑方、白方、日期、地点、赛事、结果、"
         "备注或评论"},
        {"Triq 文本棋谱\n黑方 甲\n", "第 2 行：应为“键：值”"},
        {"Triq 文本棋谱\n黑方：甲\n黑方：乙\n", "第 3 行：“黑方”已经给出过一次"},
        {head + "2 白 Z九 26,1\n", "第 4 行：应为第 2 手的着点（如 F六 4,4）或“虚着”，而不是“Z九”"},
        {head + "3 白 4,5\n", "第 4 行：应为第 2 手，而不是“3”"},
        {head + "2 黑 4,5\n", "第 4 行：应为第 2 手的颜色“白”，而不是“黑”"},
        {head + "2 白 F六 4,5\n", "第 4 行：F六 与 4,5 不是同一点"},
        {head + "2 白 0,5\n", "第 4 行：应为第 2 手的着点"},
        {head + "2 白 4,5 好手\n", "第 4 行：应为“星”、“#”或行尾，而不是“好手”"},
        {head + "2 白 4,5 星 黑4,5\n(2) 星 黑3,3\n", "第 5 行：第 2 手的星和评论应写在它那一行"},
        {"Triq 文本棋谱\n星序：3 1\n\n1 黑 4,4 星\n", "第 2 行：“星序”应把有星的每一手各列一次"},
        {"Triq 文本棋谱\n附加块：XTR 00\n", "第 2 行：“附加块”应为四个字节的类型和十六进制的内容"},
        {"Triq 文本棋谱\n附加块：NOTE 00\n", "第 2 行：“附加块”不能是 NOTE"},
        {head + "2 白 4,5 星 红4,5\n",
         "第 4 行：应为星的记号（黑x,y、白x,y 或 花x,y），而不是“红4,5”"},
        {head + "2 白 4,5 # a\\qb\n", "第 4 行：反斜杠后应为 \\、n、r 或 xHH"},
        {head + "黑方：甲\n", "第 4 行：应为第 2 手；棋局信息只能写在着手之前"},
        {head + "(1) # x\n", "第 4 行：第 1 手的星和评论应写在它那一行"},
        {head + "(5)\n", "第 4 行：应为“星”或“#”"},
        {head + "(5) # x\n2 白 4,5\n", "第 5 行：应为“(手数)”行"},
    };
    for (const auto& c : cases) {
        const std::string error = ParseError(c.text);
        // Only the start of the message is compared, so a case may leave out the ending, as the
        // one for 0,5 does.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << c.text;
    }
}

TEST(TextRecord, NotesBeyondTheRecordAreKept) {
    RecordContents r;
    // With a single move, the notes on 7 and 9 have no move line to stand on, and neither has the
    // star at 0, before the first move.
    r.moves = {{4, 4}};
    r.extras.comments = {{1, "一"}, {7, "后来被剪掉的一手"}};
    r.extras.annotations.AddAnnotation(0, {{{3, 3}}, {STONE_FLOWER_WHITESTAR}});
    r.extras.annotations.AddAnnotation(9, {{{5, 5}}, {STONE_FLOWER}});
    // An annotation without marks still counts: it is written as a bare 星 on the line of move 1
    // and must come back as an empty annotation, not vanish.
    r.extras.annotations.AddAnnotation(1, {});
    const std::string text = WriteTextRecord(r);
    // The leading line break ties the match to the start of a line. The bracketed lines follow the
    // moves in ascending number, whether they hold stars or a comment.
    EXPECT_NE(text.find("\n1 黑 F六 4,4 星 # 一\n(0) 星 白3,3\n(7) # 后来被剪掉的一手\n(9) 星 "
                        "花5,5\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(Parse(text), r);
}

TEST(TextRecord, TheDocumentOpensTheTextFormAndReportsItsFaults) {
    CClientDoc doc;
    doc.OnNewDocument();
    const RecordReadResult ok = Open(doc, SAMPLE_TEXT);
    ASSERT_TRUE(ok.ok()) << ok.textError;
    // Opening is not a change, and the record is shown from before its first move.
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(doc.curMove(), 0);
    EXPECT_EQ(doc.Contents(), Sample());
    EXPECT_EQ(doc.TextRecord(), SAMPLE_TEXT);
    // Replay lays the stars made at move 10: both flowers turn black-starred.
    doc.GoToMove(10);
    // Replay stops at 10 on purpose, because move 11 has a mark of its own that sets 11,9 to a
    // plain flower.
    EXPECT_EQ(doc.displayBoard().at(10, 9), STONE_FLOWER_BLACKSTAR);
    EXPECT_EQ(doc.displayBoard().at(11, 9), STONE_FLOWER_BLACKSTAR);

    const RecordReadResult bad = Open(doc, "Triq 文本棋谱\n\n1 白 4,4\n");
    EXPECT_EQ(bad.status, RecordReadResult::Status::BadText);
    EXPECT_EQ(bad.textError, "第 3 行：应为第 1 手的颜色“黑”，而不是“白”");
    // The eleven moves opened before do not survive the failed read; the document is left without
    // moves.
    EXPECT_EQ(doc.moveCount(), 0);

    // A .tqp file is still read through the same call, its first bytes included.
    const std::string golden("\x02\x00\x04\x00\x00\x00\x04\x00\x00\x00\x10\x00\x00\x00\x10\x00"
                             "\x00\x00",
                             18);
    ASSERT_TRUE(Open(doc, golden).ok());
    EXPECT_EQ(doc.moves(), (MoveArray{{4, 4}, {16, 16}}));
    EXPECT_TRUE(Open(doc, std::string()).ok());
    // Input that is not the text form is judged as .tqp, so the fault is BadFormat and not
    // BadText. Empty input, just above, is accepted.
    EXPECT_EQ(Open(doc, std::string("\x01", 1)).status, RecordReadResult::Status::BadFormat);
}

TEST(TextRecord, TheSampleFileWithEveryExtraComesBackByteForByte) {
    // Binary mode matters, since a translated line end would change the bytes compared at the end.
    std::ifstream in(std::string(TRIQ_TEST_DATA) + "/notes.tqp", std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    // Also stops the test if the file could not be opened, because the string is then empty.
    ASSERT_EQ(bytes.size(), 212u);
    CClientDoc doc;
    ASSERT_TRUE(Open(doc, bytes).ok());
    const std::string text = doc.TextRecord();
    EXPECT_NE(text.find("附加块：XTRA 616263\n"), std::string::npos) << text;
    // 星 stands here in both roles: before the # it introduces the marks, after it it is the text
    // of the comment.
    EXPECT_NE(text.find("\n9 花 OO 10,10 星 黑10,10 # 星\n"), std::string::npos) << text;
    CClientDoc back;
    ASSERT_TRUE(Open(back, text).ok());
    EXPECT_EQ(Written(back), bytes);
}

// Generated records, written as .tqp, opened, turned into text and back: the same bytes, and the
// text opened replays as the .tqp does.
TEST(TextRecord, TqpToTextToTqpGivesTheSameBytes) {
    // The fixed seed makes a failing round repeat on the next run.
    std::mt19937 random(20261218);
    // Gives 0 to n - 1. n must be above zero, so callers add one to a count or first check that a
    // list is not empty.
    auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    auto text = [&] {
        std::string s;
        const int n = below(12);
        for (int i = 0; i < n; ++i) {
            static const char* const pieces[] = {"a",    "花", "\n",  "\\",      " ",
                                                 "#",    "：", "\r",  "\t",      "\xff",
                                                 "\x7f", "星", "\\n", "\xe4\xb8"};
            // The pieces are those that could upset the text form: line breaks, the comment and
            // star signs, a full-width colon, broken UTF-8, and a backslash followed by n, which
            // must not come back as a line break. The 14 has to match the number of pieces.
            s += pieces[below(14)];
        }
        // An empty string would mean no comment at all, so one is replaced.
        return s.empty() ? std::string("x") : s;
    };
    for (int round = 0; round < 300; ++round) {
        CClientDoc doc;
        doc.OnNewDocument();
        // Counts attempts, not moves: a point may be refused, and a pass to the eighth may add
        // several moves or none.
        const int moves = below(4) == 0 ? 0 : below(120);
        for (int i = 0; i < moves; ++i) {
            const int kind = below(30);
            if (kind == 0)
                doc.OnPass();
            else if (kind == 1)
                doc.OnPassToEighth();
            else
                doc.PlayMoveAt(1 + below(19), 1 + below(19));
            // Stepping back makes marks out of order, and moves played then cut the record.
            if (below(12) == 0)
                doc.GoToMove(below(doc.moveCount() + 1));
            // A star on one of the flowers on the board, now and then.
            std::vector<Cell> flowers;
            for (int x = 1; x <= BOARD_LINES; ++x)
                for (int y = 1; y <= BOARD_LINES; ++y)
                    if (IsFlower(doc.displayBoard().at(x, y)))
                        flowers.push_back({x, y});
            if (!flowers.empty() && below(4) == 0) {
                static const RClickTool tools[] = {RClickTool::BlackStar, RClickTool::WhiteStar,
                                                   RClickTool::Restore};
                const Cell c = flowers[static_cast<size_t>(below(int(flowers.size())))];
                doc.RightClick(tools[below(3)], c.x, c.y);
            }
        }
        // Numbers run from 0 to two past the last move, so some comments are aimed beyond the
        // record.
        for (int i = below(4); i > 0; --i)
            doc.SetComment(below(doc.moveCount() + 3), text());
        if (below(2) == 0)
            doc.SetGameInfo({text(), "", below(2) ? text() : "", "", "", text(), text()});
        // Another line of the tree becomes current: the notes of the old one go off it.
        if (const std::vector<CClientDoc::TreeRow> rows = doc.TreeRows(); !rows.empty())
            for (int i = below(3); i > 0; --i)
                doc.GoToTreeNode(rows[static_cast<size_t>(below(int(rows.size())))].node, 0);

        // Chunks of types this program does not know travel with the record too.
        RecordExtras extras = doc.Extras();
        // One round in six gets one or two chunks. They are added to a copy of the extras, which
        // is why the file is written from the moves and that copy and not by the document.
        for (int i = below(6) == 0 ? 1 + below(2) : 0; i > 0; --i)
            extras.unknownChunks.push_back(
                {{'X', char('A' + below(3)), ' ', char(below(256))}, text()});
        std::ostringstream written;
        ASSERT_TRUE(WriteRecord(written, doc.moves(), extras));
        const std::string tqp = written.str();
        CClientDoc opened;
        ASSERT_TRUE(Open(opened, tqp).ok());
        const std::string asText = opened.TextRecord();
        CClientDoc fromText;
        const RecordReadResult read = Open(fromText, asText);
        ASSERT_TRUE(read.ok()) << read.textError << "\n" << asText;
        EXPECT_EQ(Written(fromText), tqp) << asText;
        // Separates the causes: if this fails too, the .tqp reading or writing is at fault and not
        // the text form.
        EXPECT_EQ(Written(opened), tqp);
        EXPECT_EQ(fromText.Contents(), opened.Contents());
        // Both documents are brought to the last move so that the dumps are taken after a full
        // replay.
        opened.ForwardToEnd();
        fromText.ForwardToEnd();
        EXPECT_EQ(DumpText(fromText), DumpText(opened));
    }
}

// The desktop and the web viewer take the same names for the text form.
TEST(TextRecord, TextRecordNamesEndInTxtInAnyCase) {
    // Only the last ending counts, so a.tqp.txt is a text name while game.txt.tqp below is not,
    // and a bare .txt is enough.
    for (const char* name : {"game.txt", "game.TXT", "game.Txt", ".txt", "a.tqp.txt"})
        EXPECT_TRUE(IsTextRecordName(name)) << name;
    for (const char* name : {"game.tqp", "game.txt.tqp", "txt", "game.tx", ""})
        EXPECT_FALSE(IsTextRecordName(name)) << name;
}
