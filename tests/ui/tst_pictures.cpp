// The board as a picture: 导出图片 writes what the view shows as PNG or SVG, 复制 puts the same
// picture on the clipboard, and triq --export writes it without a window.
#include "uifixture.h"

#include "app/thumbnail.h"
#include "view/boardpainter.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>

#include <cmath>
#include <fstream>

namespace {

const QString THREE_MOVES = QStringLiteral(TRIQ_TEST_DATA "/three-moves.tqp");

// The part of the view the picture covers, as the screen shows it.
QImage Shown(const UiFixture& f) { return f.screen().copy(QRect(QPoint(), BoardPictureSize())); }

QImage Rgb32(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// Pixels whose colour differs by more than `tolerance` in some channel.
int DifferentPixels(const QImage& a, const QImage& b, int tolerance) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            if (std::abs(qRed(p) - qRed(q)) > tolerance ||
                std::abs(qGreen(p) - qGreen(q)) > tolerance ||
                std::abs(qBlue(p) - qBlue(q)) > tolerance)
                ++count;
        }
    }
    return count;
}

// A few moves with a capture, shown with the numbers of the mode.
void PlayAndShow(UiFixture& f, CommandId numbers) {
    f.play({{1, 1}, {2, 1}, {2, 2}, {10, 10}, {3, 1}, {16, 16}, {4, 16}, {16, 4}, {9, 9}});
    f.run(numbers);
}

struct Run {
    int status = -1;
    QString err;
};

// The program with no display and no platform chosen, settings in a folder of its own.
Run Triq(const QStringList& args, const QString& config) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    static QTemporaryDir runtime; // private to its user, as the runtime folder must be
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TRIQ_BINARY), args);
    Run run;
    if (!process.waitForStarted(10000) || !process.waitForFinished(20000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        UseTemporarySettings();
        ClearRecentFileSettings();
    }

    void pngIsTheViewsPicture_data();
    void pngIsTheViewsPicture();
    void svgDrawsTheSamePicture();
    void exportAsksAndReports();
    void copyPutsThePictureOnTheClipboard();
    void commandLineExport_data();
    void commandLineExport();
    void exportAtTwiceIsDrawnForItsSize();
    void commandLineExportRefuses_data();
    void commandLineExportRefuses();
    void thumbnailWithinItsTime();
    void thumbnailShowsTheSteppedEnd();

private:
    QTemporaryDir m_dir;
};

void TestPictures::pngIsTheViewsPicture_data() {
    QTest::addColumn<CommandId>("numbers");
    QTest::newRow("no numbers") << ID_HIDE_NUMBERS;
    QTest::newRow("the last move") << ID_SHOW_LAST_ONE;
    QTest::newRow("the last ten") << ID_SHOW_LAST_TEN;
    QTest::newRow("all numbers") << ID_SHOW_ALL_NUMBERS;
}

void TestPictures::pngIsTheViewsPicture() {
    QFETCH(CommandId, numbers);
    UiFixture f;
    PlayAndShow(f, numbers);
    f.run(ID_BACK_ONE);
    const QString path = m_dir.filePath(QStringLiteral("board.png"));
    f.dialogs.queuePictureFileName(path);
    f.run(ID_FILE_EXPORT_PICTURE);
    QCOMPARE(f.dialogs.messages(), QStringList());
    const QImage written(path, "PNG");
    QCOMPARE(written.size(), BoardPictureSize());
    QCOMPARE(Rgb32(written), Shown(f));
}

// The SVG holds the same drawing: rendered, it matches the screen but for the edges of the
// text, which another renderer smooths a little differently.
void TestPictures::svgDrawsTheSamePicture() {
    UiFixture f;
    PlayAndShow(f, ID_SHOW_ALL_NUMBERS);
    const QString path = m_dir.filePath(QStringLiteral("board.svg"));
    f.dialogs.queuePictureFileName(path);
    f.run(ID_FILE_EXPORT_PICTURE);
    QSvgRenderer svg(path);
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBox(), QRect(QPoint(), BoardPictureSize()));
    QImage rendered(BoardPictureSize(), QImage::Format_RGB32);
    rendered.fill(Qt::white);
    QPainter painter(&rendered);
    svg.render(&painter);
    painter.end();
    const QImage shown = Shown(f);
    // A stone, beside its number.
    const QPoint stone = CellCentre(9, 9) + QPoint(-10, 0);
    QCOMPARE(rendered.pixel(stone), shown.pixel(stone));
    // The last-move square, smoothed over its pixel.
    const QRgb square = rendered.pixel(CellSquare(9, 9).topLeft());
    QVERIFY(qRed(square) > 200 && qGreen(square) < 100 && qBlue(square) < 100);
    const int different = DifferentPixels(rendered, shown, 48);
    QVERIFY2(different < shown.width() * shown.height() / 200,
             qPrintable(QString::number(different)));
}

void TestPictures::exportAsksAndReports() {
    UiFixture f;
    f.play({{4, 4}});
    f.run(ID_FILE_EXPORT_PICTURE); // cancelled
    QCOMPARE(f.dialogs.proposedPictureNames(), QStringList{QStringLiteral("Triq.png")});
    QVERIFY(f.frame->files().saveFileAs(m_dir.filePath(QStringLiteral("game.tqp"))));
    f.run(ID_FILE_EXPORT_PICTURE);
    // Beside the record's file, in its folder.
    QCOMPARE(f.dialogs.proposedPictureNames().last(), m_dir.filePath(QStringLiteral("game.png")));

    f.dialogs.queuePictureFileName(m_dir.filePath(QStringLiteral("board.jpg")));
    f.dialogs.queuePictureFileName(m_dir.filePath(QStringLiteral("missing/board.png")));
    f.run(ID_FILE_EXPORT_PICTURE);
    f.run(ID_FILE_EXPORT_PICTURE);
    QCOMPARE(f.dialogs.messages(),
             (QStringList{QStringLiteral("图片文件名须以 .png 或 .svg 结尾。"),
                          QStringLiteral("导出图片失败。")}));
    QCOMPARE(f.dialogs.details(), QStringList{QStringLiteral("文件夹不存在")});
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("board.jpg"))));
    QVERIFY(!f.doc.IsModified()); // a picture is no change of the record
}

void TestPictures::copyPutsThePictureOnTheClipboard() {
    UiFixture f;
    QVERIFY(f.activate());
    PlayAndShow(f, ID_SHOW_LAST_TEN);
    QClipboard* clipboard = QGuiApplication::clipboard();
    for (const char* key : {"Ctrl+C", "Ctrl+Ins"}) {
        clipboard->clear();
        QVERIFY(f.commands().action(ID_EDIT_COPY)->isEnabled());
        QTest::keySequence(f.frame.get(), QKeySequence(QString::fromLatin1(key)));
        QCOMPARE(Rgb32(clipboard->image()), Shown(f));
        f.run(ID_BACK_ONE); // the next copy shows another position
    }
}

void TestPictures::commandLineExport_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("move");
    QTest::addColumn<CommandId>("numbers");
    QTest::addColumn<QString>("name");

    QTest::newRow("the end, no numbers") << QStringList{} << 3 << ID_HIDE_NUMBERS << "a.png";
    QTest::newRow("move 2, all numbers")
        << QStringList{"--move", "2", "--numbers", "all"} << 2 << ID_SHOW_ALL_NUMBERS << "b.png";
    QTest::newRow("the start") << QStringList{"--move", "0"} << 0 << ID_HIDE_NUMBERS << "c.png";
    QTest::newRow("numbers before the picture")
        << QStringList{"--numbers", "last"} << 3 << ID_SHOW_LAST_ONE << "d.PNG";
    QTest::newRow("the last ten as SVG")
        << QStringList{"--numbers", "ten"} << 3 << ID_SHOW_LAST_TEN << "e.svg";
}

// The picture is the window's: the record opened, gone to the move, the numbers shown.
void TestPictures::commandLineExport() {
    QFETCH(QStringList, options);
    QFETCH(int, move);
    QFETCH(CommandId, numbers);
    QFETCH(QString, name);
    const QString out = m_dir.filePath(name);
    QTemporaryDir config;
    const Run run =
        Triq(QStringList{"--export", out} + options + QStringList{THREE_MOVES}, config.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QVERIFY(QDir(config.path()).isEmpty()); // the recent-file list is left alone

    UiFixture f;
    QVERIFY(f.frame->files().openFile(THREE_MOVES));
    f.doc.GoToMove(move);
    f.run(numbers);
    if (name.endsWith(QLatin1String(".svg"))) {
        QSvgRenderer svg(out);
        QCOMPARE(svg.viewBox(), QRect(QPoint(), BoardPictureSize()));
    } else {
        QCOMPARE(Rgb32(QImage(out, "PNG")), Shown(f));
    }
}

// --scale 2 and 3 write the same picture at two and three times the size, drawn for it: the
// board, the stones and the numbers are not the picture of the board's own size enlarged,
// whose every pixel would be a block of equal pixels (or, enlarged smoothly, whose lines would
// blur); a stone's rim blends into the board.
void TestPictures::exportAtTwiceIsDrawnForItsSize() {
    QTemporaryDir config;
    const QString one = m_dir.filePath(QStringLiteral("one.png"));
    QCOMPARE(Triq({"--export", one, "--numbers", "all", THREE_MOVES}, config.path()).status, 0);
    const QImage small = Rgb32(QImage(one, "PNG"));
    CClientDoc doc;
    std::ifstream in(THREE_MOVES.toStdString(), std::ios::binary);
    QVERIFY(doc.ReadRecordFrom(in).ok());
    const Cell first = doc.moves().front();
    for (int scale : {2, 3}) {
        const QString out = m_dir.filePath(QStringLiteral("x%1.png").arg(scale));
        QCOMPARE(Triq({"--export", out, "--numbers", "all", "--scale", QString::number(scale),
                       THREE_MOVES},
                      config.path())
                     .status,
                 0);
        const QImage large = Rgb32(QImage(out, "PNG"));
        QCOMPARE(large.size(), BoardPictureSize() * scale);
        const QImage enlarged =
            small.scaled(large.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // The same picture: each block of scale x scale pixels averages to about the pixel of
        // the small one.
        const QImage averaged =
            large.scaled(small.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        QVERIFY(DifferentPixels(averaged, small, 60) < small.width() * small.height() / 50);
        // The first stone's rim: pixels between the stone's and the board's colours, where the
        // enlarged picture has none.
        const QPointF centre = QPointF(CellCentre(first.x, first.y)) * scale;
        auto rimBlends = [&](const QImage& image) {
            int blended = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const qreal d = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
                    if (std::abs(d - 14 * scale) > 0.5)
                        continue;
                    const QRgb p = image.pixel(x, y);
                    const int l = (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114) / 1000;
                    blended += l > 75 && l < 150 ? 1 : 0;
                }
            }
            return blended;
        };
        // Drawn for the size, not enlarged smoothly either: a grid line one view pixel wide
        // covers `scale` whole pixels, black, with the wood right beside them.
        auto lum = [](QRgb p) { return (qRed(p) * 299 + qGreen(p) * 587 + qBlue(p) * 114) / 1000; };
        const int line = CellCentre(4, 1).x() * scale;
        const int row = 45 * scale;
        for (int d = 0; d < scale; ++d)
            QVERIFY2(lum(large.pixel(line + d, row)) < 40, qPrintable(QString::number(d)));
        QVERIFY(lum(large.pixel(line - 1, row)) > 120);
        QVERIFY(lum(large.pixel(line + scale, row)) > 120);
        QVERIFY2(
            rimBlends(large) > 3 * rimBlends(enlarged) + 10,
            qPrintable(
                QStringLiteral("%1 against %2").arg(rimBlends(large)).arg(rimBlends(enlarged))));
    }
}

void TestPictures::commandLineExportRefuses_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");

    const QString out = QStringLiteral("OUT/x.png");
    QTest::newRow("another kind of picture")
        << QStringList{"--export", "OUT/x.bmp", THREE_MOVES} << 2 << "须以 .png 或 .svg 结尾";
    QTest::newRow("no picture named") << QStringList{"--export"} << 2 << "--export 后面缺少参数";
    QTest::newRow("no record") << QStringList{"--export", out} << 2 << "--export 需要一个棋谱文件";
    QTest::newRow("a move that is no number")
        << QStringList{"--export", out, "--move", "two", THREE_MOVES} << 2 << "手数：two";
    QTest::newRow("a move before the start")
        << QStringList{"--export", out, "--move", "-1", THREE_MOVES} << 2 << "手数：-1";
    QTest::newRow("a move beyond the record")
        << QStringList{"--export", out, "--move", "4", THREE_MOVES} << 2 << "只有 3 手";
    QTest::newRow("an unknown numbers mode")
        << QStringList{"--export", out, "--numbers", "some", THREE_MOVES} << 2
        << "none、last、ten 或 all：some";
    QTest::newRow("a scale of 4") << QStringList{"--export", out, "--scale", "4", THREE_MOVES} << 2
                                  << "1、2 或 3：4";
    QTest::newRow("--scale without --export")
        << QStringList{"--scale", "2", THREE_MOVES} << 2 << "--scale 只能与 --export 一起使用";
    QTest::newRow("--move without --export") << QStringList{"--move", "2", THREE_MOVES} << 2
                                             << "--move 只能与 --export 或 --print-pdf 一起使用";
    QTest::newRow("--export with --print")
        << QStringList{"--print", "--export", out, THREE_MOVES} << 2 << "--print 与 --export";
    QTest::newRow("a missing record")
        << QStringList{"--export", out, "OUT/none.tqp"} << 1 << "打开文档失败";
    QTest::newRow("a file that is no record")
        << QStringList{"--export", out, "OUT/bad.tqp"} << 1 << "非预期的文件格式";
    QTest::newRow("a folder that does not exist")
        << QStringList{"--export", "OUT/none/x.png", THREE_MOVES} << 1 << "无法写入图片";
}

void TestPictures::commandLineExportRefuses() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, says);
    QTemporaryDir dir;
    QFile bad(dir.filePath(QStringLiteral("bad.tqp")));
    QVERIFY(bad.open(QIODevice::WriteOnly) && bad.write("\x03", 1) == 1);
    bad.close();
    for (QString& arg : args)
        arg.replace(QLatin1String("OUT"), dir.path());
    const Run run = Triq(args, dir.path());
    QCOMPARE(run.status, status);
    QVERIFY2(run.err.startsWith(QLatin1String("triq: ")) && run.err.contains(says),
             qPrintable(run.err));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("x.png"))));
}

// A thumbnail that cannot be finished in its time is given up: status 1, a message, no file.
// (Whether a long record fits the time is measured in bench/thumbnail_bench.cpp.)
void TestPictures::thumbnailWithinItsTime() {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("thumb.png"));
    QString messages;
    QTextStream err(&messages);
    QCOMPARE(WriteRecordThumbnail(THREE_MOVES, out, 64, err, std::chrono::milliseconds(0)), 1);
    err.flush();
    QCOMPARE(messages, QStringLiteral("triq: 缩略图未能在 0 毫秒内完成：%1\n").arg(THREE_MOVES));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
    QCOMPARE(WriteRecordThumbnail(THREE_MOVES, out, 64, err), 0);
    QCOMPARE(QImage(out).size(), QSize(64, 64));
}

// The thumbnail shows the end that stepping there shows: a record whose star mark captured a
// flower string, at the board's own size, is the board of the stepped end pixel for pixel.
void TestPictures::thumbnailShowsTheSteppedEnd() {
    QTemporaryDir dir;
    const QString record = dir.filePath(QStringLiteral("stars.tqp"));
    CClientDoc doc;
    doc.OnNewDocument();
    // Black at (2, 1) and (1, 2), the flower of move 9 in the corner between them.
    const Cell moves[] = {{2, 1},   {10, 10}, {1, 2}, {11, 11}, {12, 12}, {13, 13},
                          {14, 14}, {15, 15}, {1, 1}, {16, 16}, {4, 4},   {5, 5}};
    for (const Cell c : moves)
        QVERIFY(doc.PlayMoveAt(c.x, c.y));
    doc.GoToMove(9);
    doc.RightClick(RClickTool::WhiteStar, 1, 1); // a white string without a liberty: captured
    QCOMPARE(doc.displayBoard().at(1, 1), STONE_EMPTY);
    {
        std::ofstream out(record.toStdString(), std::ios::binary);
        QVERIFY(doc.WriteRecordTo(out));
    }
    doc.BackToStart();
    while (doc.CanGoForward())
        doc.ForwardOne();
    QCOMPARE(doc.displayBoard().at(1, 1), STONE_EMPTY);
    QImage stepped(BOARD_PIXELS, BOARD_PIXELS, QImage::Format_RGB32);
    stepped.fill(Qt::white);
    {
        QPainter painter(&stepped);
        DrawBoard(painter, doc);
    }
    const QString out = dir.filePath(QStringLiteral("thumb.png"));
    QString messages;
    QTextStream err(&messages);
    QCOMPARE(WriteRecordThumbnail(record, out, BOARD_PIXELS, err), 0);
    QCOMPARE(Rgb32(QImage(out)), stepped);
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
