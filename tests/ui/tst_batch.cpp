// The batch mode of the real program, run without any display: every command, the dump format,
// messages, disabled commands, the file commands, and exit status 2 naming the bad line.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <utility>

namespace {

// Outcome of one run of the program. The status stays -1 if the process never started, ran past
// its time limit or crashed, so comparing it with 0, 1 or 2 fails in those cases too.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

using Stones = std::map<std::pair<int, int>, char>; // (x, y) -> dump character

// Draws one board as 19 lines of 19 characters, with y as the line and x as the column. {{16, 4},
// 'O'} thus becomes 15 dots, O and three dots on the fourth line. A point not in the map is a dot,
// and a key outside 1 to 19 is never looked up.
QString Rows(const Stones& stones) {
    QString rows;
    for (int y = 1; y <= 19; ++y) {
        for (int x = 1; x <= 19; ++x) {
            const auto it = stones.find({x, y});
            rows += QLatin1Char(it == stones.end() ? '.' : it->second);
        }
        rows += u'\n';
    }
    return rows;
}

// The dump of a record whose display and rule boards agree.
QString Dump(int c, int n, const QString& latest, bool modified, const QString& title,
             const Stones& stones = {}) {
    QString text = QStringLiteral("move %1 of %2\n").arg(c).arg(n);
    // An empty latest drops the whole line, which is what the program prints at move 0.
    if (!latest.isEmpty())
        text += QStringLiteral("latest ") + latest + u'\n';
    text += QStringLiteral("modified ") + (modified ? "yes" : "no") + u'\n';
    text += QStringLiteral("title ") + title + u'\n';
    text += QStringLiteral("display\n") + Rows(stones) + QStringLiteral("rule\n") + Rows(stones);
    return text + QStringLiteral("end\n");
}

} // namespace

class TestBatch : public QObject {
    Q_OBJECT
private slots:
    void dumpFormat();
    void commands_data();
    void commands();
    void exportedPicture();
    void fileOnTheCommandLine();
    void badInput_data();
    void badInput();
    void badBytes_data();
    void badBytes();
    void helpAndVersion();

private:
    // Puts the real directory into the script and encodes it as UTF-8. Nothing is replaced in
    // args, so callers give full paths there, and a list of their own must name --batch again if
    // they want it.
    Run batch(const QString& script, QStringList args = {QStringLiteral("--batch")}) {
        return batchBytes(inDir(script).toUtf8(), args);
    }
    Run batchBytes(const QByteArray& script, QStringList args = {QStringLiteral("--batch")});
    // Takes a copy because replace() works in place. Each "DIR" in the text is replaced, so these
    // capitals must not occur in a script for another purpose.
    QString inDir(QString text) const { return text.replace(QLatin1String("DIR"), m_dir.path()); }
    // Shared by all tests of the object, so a file saved in one row is still there in the next.
    QTemporaryDir m_dir;
    // The program's XDG_CONFIG_HOME, kept apart from m_dir so that settings do not mix with the
    // files the scripts write.
    QTemporaryDir m_config;
};

// No DISPLAY and no platform chosen: the batch mode must find its own way.
Run TestBatch::batchBytes(const QByteArray& script, QStringList args) {
    QProcess process;
    // Starts from the inherited environment, so library and search paths still reach the program,
    // and changes just the entries below.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TRIQ_BINARY), args);
    Run run;
    // Both early returns leave status at -1; the QProcess destructor kills a program that is still
    // running.
    if (!process.waitForStarted(10000))
        return run;
    process.write(script);
    // The end of input tells the program that the script is over. With the channel left open, a
    // program reading to the end would wait until the time limit below.
    process.closeWriteChannel();
    // There is no event loop here, so this wait also sends what is left of the script and collects
    // the output. That matters for the scripts of about 1 MB.
    if (!process.waitForFinished(20000))
        return run;
    // An exit code means something only after a normal exit, so a crash is reported as -1.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

void TestBatch::dumpFormat() {
    // No right-click tool is picked, so the right click on (16, 4) must leave the stone there and
    // the count at 2.
    const Run run = batch(QStringLiteral("dump\nclick 4 4\nclick 16 4\nrclick 16 4\ndump\n"));
    QCOMPARE(run.status, 0);
    // The latest line counts from the centre point (10, 10), with up as positive: (16, 4) gives 16
    // - 10 = 6 and 10 - 4 = 6.
    QCOMPARE(run.out, Dump(0, 0, {}, false, QStringLiteral("Triq")) +
                          Dump(2, 2, QStringLiteral("白 6 6"), true, QStringLiteral("Triq"),
                               {{{4, 4}, 'X'}, {{16, 4}, 'O'}}));
}

// Each row pairs a script with the complete standard output expected from it. A row that expects
// nothing therefore also proves that no message was printed.
void TestBatch::commands_data() {
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("out");
    QFile damaged(m_dir.filePath(QStringLiteral("damaged.tqp")));
    // One byte and nothing after it, for the row that opens damaged.tqp below.
    QVERIFY(damaged.open(QIODevice::WriteOnly) && damaged.write("\x03", 1) == 1);
    // Closing flushes the byte to disk, where the other process can read it.
    damaged.close();

    const Stones black44 = {{{4, 4}, 'X'}};
    // The second click hits an occupied point. The refusal is a message on standard output and not
    // an error, so the status is still 0.
    QTest::newRow("a refused click") << "click 10 10\nclick 10 10\n"
                                     << "message 禁手!\n";
    // 0 and 20 are the first values outside 1 to 19. Such clicks are well-formed input: they are
    // ignored without a message and do not even mark the record as modified.
    QTest::newRow("clicks off the board")
        << "click 0 10\nclick 20 10\nclick 10 -3\nclick -100000 100000\ndump\n"
        << Dump(0, 0, {}, false, "Triq");
    // The stone leaves both boards but its move stays in the record, hence 1 of 1 with the latest
    // line still naming (4, 4) as -6 6.
    QTest::newRow("right click with a tool")
        << "click 4 4\ncommand ID_RCLICK_DELETE_STONE\nrclick 4 4\ndump\n"
        << Dump(1, 1, "黑 -6 6", true, "Triq");
    // The command adds a move without a stone. Points on the board run from -9 to 9 in the latest
    // line, so 11 -10 lies outside it.
    QTest::newRow("a command by number") << "command 32785\ndump\n"
                                         << Dump(1, 1, "黑 11 -10", true, "Triq");
    // One stone and seven passes make eight moves. Forward ten finds just eight and stops at the
    // end.
    QTest::newRow("pass to the eighth, back to the start, forward ten")
        << "click 4 4\ncommand ID_PASS_TO_EIGHTH\ncommand ID_BACK_TO_START\n"
           "command ID_FORWARD_TEN\ndump\n"
        << Dump(8, 8, "白 11 -11", true, "Triq", black44);
    // Eight stones alternate between X and O, and the ninth, in the centre, shows as F. After the
    // star is cleared the dump must show a plain F again, with the steps back and forward leaving
    // no trace.
    QTest::newRow("black star on a flower string")
        << "click 1 1\nclick 19 1\nclick 1 19\nclick 19 19\nclick 1 3\nclick 19 3\n"
           "click 1 17\nclick 19 17\nclick 10 10\ncommand ID_RCLICK_BLACK_STAR\nrclick 10 10\n"
           "command ID_SHOW_ALL_NUMBERS\ncommand ID_BACK_ONE\ncommand ID_FORWARD_ONE\n"
           "command ID_CLEAR_STARS\ndump\n"
        << Dump(9, 9, "华 0 0", true, "Triq",
                {{{1, 1}, 'X'},
                 {{19, 1}, 'O'},
                 {{1, 19}, 'X'},
                 {{19, 19}, 'O'},
                 {{1, 3}, 'X'},
                 {{19, 3}, 'O'},
                 {{1, 17}, 'X'},
                 {{19, 17}, 'O'},
                 {{10, 10}, 'F'}});
    // A disabled command is reported in the words of the script, so 32776 comes back as a number.
    // The script goes on after it.
    QTest::newRow("disabled commands, named as given")
        << "command ID_BACK_ONE\ncommand 32776\ncommand ID_EDIT_UNDO\n"
           "command ID_SWITCH_CAPTURE_MODE\ncommand ID_FILE_SAVE\n"
        << "disabled ID_BACK_ONE\ndisabled 32776\ndisabled ID_EDIT_UNDO\n"
           "disabled ID_SWITCH_CAPTURE_MODE\ndisabled ID_FILE_SAVE\n";
    // Stepping back is no undo step. The first undo takes back 6 6 and returns to move 1 of 2; two
    // more remove 5 5 and 4 4, and the fourth finds nothing left and is reported as disabled. One
    // redo then brings back 4 4 alone.
    QTest::newRow("undo and redo")
        << "click 4 4\nclick 5 5\ncommand ID_BACK_ONE\nclick 6 6\ncommand ID_EDIT_UNDO\ndump\n"
           "command ID_EDIT_UNDO\ncommand ID_EDIT_UNDO\ncommand ID_EDIT_UNDO\ndump\n"
           "command ID_EDIT_REDO\ndump\n"
        << Dump(1, 2, "黑 -6 6", true, "Triq", black44) + "disabled ID_EDIT_UNDO\n" +
               Dump(0, 0, {}, false, "Triq") + Dump(1, 1, "黑 -6 6", true, "Triq", black44);
    // Playing inside the record branches it; the variation commands switch, delete and undo.
    QTest::newRow("variations and the tree")
        << "click 4 4\nclick 5 5\ncommand ID_BACK_ONE\nclick 6 6\ntree\n"
           "command ID_PREV_VARIATION\ntree\ncommand ID_BACK_ONE\ncommand ID_NEXT_VARIATION\n"
           "command ID_DELETE_VARIATION\ntree\ncommand ID_EDIT_UNDO\ntree\ncommand "
           "ID_VARIATION_FIRST\n"
           "command ID_FORWARD_ONE\ncommand ID_NEXT_VARIATION\ncommand ID_BACK_ONE\n"
           "command ID_VARIATION_FIRST\ntree\nnew\ntree\n"
        << "0 1 4,4 *\n1 2 5,5\n1 2 6,6 *\nend\n"
           "0 1 4,4 *\n1 2 5,5 *\n1 2 6,6\nend\n"
           "disabled ID_NEXT_VARIATION\n"
           "0 1-2 4,4 *\nend\n"
           "0 1 4,4 *\n1 2 5,5 *\n1 2 6,6\nend\n"
           "disabled ID_VARIATION_FIRST\n"
           "0 1 4,4 *\n1 2 6,6 *\n1 2 5,5\nend\n"
           "end\n";
    QTest::newRow("comments and blank lines") << "# a comment\n\n   \n  # indented\nclick 4 4\n"
                                              << "";
    QTest::newRow("new answers the question with No") << "click 4 4\nnew\ndump\n"
                                                      << Dump(0, 0, {}, false, "Triq");
    // Saving sets the title to the file name and clears the modified mark. Opening puts the record
    // at its start, so the second dump reads 0 of 1 with no stones.
    QTest::newRow("save, new, open")
        << "click 4 4\nsave DIR/a.tqp\ndump\nnew\nopen DIR/a.tqp\ndump\n"
        << Dump(1, 1, "黑 -6 6", false, "a.tqp", black44) + Dump(0, 1, {}, false, "a.tqp");
    QTest::newRow("an open that fails keeps the record")
        << "click 4 4\nopen DIR/none.tqp\ndump\n"
        << "message 打开文档失败。\n" + Dump(1, 1, "黑 -6 6", true, "Triq", black44);
    // Unlike a file that cannot be opened, this one costs the current record: the dump shows an
    // empty one.
    QTest::newRow("a file ending in its count gives a new record")
        << "click 4 4\nopen DIR/damaged.tqp\ndump\n"
        << "message 非预期的文件格式。\n" + Dump(0, 0, {}, false, "Triq");
    // The directory "missing" does not exist. The title must stay Triq and the record modified, as
    // nothing was saved.
    QTest::newRow("a save that fails keeps the record")
        << "click 4 4\nsave DIR/missing/a.tqp\ndump\n"
        << "message 保存文档失败。\n" + Dump(1, 1, "黑 -6 6", true, "Triq", black44);
    QTest::newRow("exit ends the script") << "click 4 4\ncommand ID_APP_EXIT\ndump\n"
                                          << "";
    // Nobody is there to close a dialog. One that waited would run into the time limit and leave
    // status at -1.
    QTest::newRow("dialogs answer at once")
        << "command ID_APP_ABOUT\ncommand ID_FILE_OPEN\ncommand ID_FILE_PRINT\ndump\n"
        << Dump(0, 0, {}, false, "Triq");
}

void TestBatch::commands() {
    QFETCH(QString, script);
    QFETCH(QString, out);
    const Run run = batch(script);
    QCOMPARE(run.status, 0);
    // The expected text goes through the same DIR replacement as the script.
    QCOMPARE(run.out, inDir(out));
}

// The exported picture is what the screen shows: board, stone, red square, caption.
void TestBatch::exportedPicture() {
    const QString png = m_dir.filePath(QStringLiteral("shot.png"));
    const Run run = batch(QStringLiteral("click 4 4\nexport DIR/shot.png\n"));
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QString());
    const QImage image(png);
    QVERIFY(!image.isNull());
    QCOMPARE(image.width(), 610);
    QVERIFY(image.height() >= 630);
    // A pixel inside the black stone at (4, 4); dark red and green values are enough, and blue is
    // left open.
    const QRgb centre = image.pixel(120, 120);
    QVERIFY(qRed(centre) < 90 && qGreen(centre) < 90);
    QCOMPARE(image.pixel(105, 105), qRgb(250, 0, 0));
    // Counts dark pixels in a 60 by 16 strip below the board. Asking for more than 10 shows that
    // text was drawn without fixing its font or exact shape; the height check above ensures that
    // these rows exist.
    int dark = 0;
    for (int x = 20; x < 80; ++x)
        for (int y = 610; y < 626; ++y)
            dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    QVERIFY2(dark > 10, "no caption");
}

void TestBatch::fileOnTheCommandLine() {
    const QString data = QStringLiteral(TRIQ_TEST_DATA "/three-moves.tqp");
    Run run = batch(QStringLiteral("dump\n"), {QStringLiteral("--batch"), data});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, Dump(0, 3, {}, false, QStringLiteral("three-moves.tqp")));

    // A file that cannot be opened at startup ends the program with status 1 before the script
    // runs, hence no dump. The open command in a script only prints the message and goes on.
    run = batch(QStringLiteral("dump\n"),
                {QStringLiteral("--batch"), m_dir.filePath(QStringLiteral("absent.tqp"))});
    QCOMPARE(run.status, 1);
    QCOMPARE(run.out, QStringLiteral("message 打开文档失败。\n"));
}

void TestBatch::badInput_data() {
    QTest::addColumn<QString>("line");
    // The text of each line is also its row name. 99999999999 does not fit a 32-bit int and is
    // refused, while the off-board -100000 in commands_data is accepted.
    for (const char* line :
         {"frobnicate", "Click 4 4", "click 1", "click a b", "click 1 2 3", "rclick 1.5 2",
          "click 99999999999 1", "command", "command ID_NOPE", "command 99999", "command 1 2",
          "dump now", "new please", "open", "save", "export DIR/a.jpg"})
        QTest::newRow(line) << QString::fromLatin1(line);
}

// The bad line is named on standard error, the status is 2, and nothing after it runs.
void TestBatch::badInput() {
    QFETCH(QString, line);
    // The bad line is the third, so the comment before it must be counted as well.
    const Run run =
        batch(QStringLiteral("click 4 4\n# fine\n") + line + QStringLiteral("\ndump\n"));
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(QStringLiteral("第 3 行")), qPrintable(run.err));
    // The click prints nothing, so empty output means that the dump was not reached.
    QCOMPARE(run.out, QString());
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("a.jpg"))));
}

void TestBatch::badBytes_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("says"); // empty: the line is fine
    // These rows go to batchBytes, which replaces no DIR, so the path is put in here as raw bytes.
    const QByteArray dir = QFile::encodeName(m_dir.filePath(QStringLiteral("bytes")));
    // The explicit length keeps the bytes after the NUL, where a plain C string would end.
    QTest::newRow("a NUL") << QByteArray("click 4\0 4", 11) << "含有 NUL 字符";
    QTest::newRow("a NUL in a file name")
        << "save " + dir + QByteArray("/a.tqp\0b", 8) << "含有 NUL 字符";
    // Taken as UTF-8 it would be saved as another name, "\uFFFD\uFFFD.tqp".
    QTest::newRow("a file name that is no UTF-8") << "save " + dir + "/\xff\xfe.tqp"
                                                  << "含有无效的 UTF-8";
    // 0xC3 opens a two-byte UTF-8 sequence, but the newline follows it.
    QTest::newRow("a command that is no UTF-8") << QByteArray("dump\xc3") << "含有无效的 UTF-8";
    QTest::newRow("a line over 1 MB")
        << "save " + dir + '/' + QByteArray(1024 * 1024, 'a') << "行太长（超过 1 MB）";
    // The # and 1048575 letters make exactly 1048576 bytes, so the limit itself is still accepted.
    QTest::newRow("a line of 1 MB") << "#" + QByteArray(1024 * 1024 - 1, 'a') << QString();
    // Invalid UTF-8 is tolerated inside a comment.
    QTest::newRow("a comment in Latin-1") << QByteArray("# caf\xe9") << QString();
}

// Input is bytes: what is not a command's text is refused, naming its line, and nothing is saved.
void TestBatch::badBytes() {
    QFETCH(QByteArray, line);
    QFETCH(QString, says);
    QDir dir(m_dir.filePath(QStringLiteral("bytes")));
    // Gives each row an empty directory, so whatever is listed after the run was written by that
    // run. Removing a directory that does not exist yet also succeeds.
    QVERIFY(dir.removeRecursively() && dir.mkpath(QStringLiteral(".")));
    const Run run = batchBytes("click 4 4\n# fine\n" + line + "\ndump\n");
    const QStringList written = dir.entryList(QDir::Files | QDir::Hidden);
    // For an accepted line the dump after it must have run, with the one stone from the first
    // line.
    if (says.isEmpty()) {
        QCOMPARE(run.status, 0);
        QVERIFY(run.out.startsWith(QStringLiteral("move 1 of 1")));
        return;
    }
    QCOMPARE(run.status, 2);
    // Takes the last line, as other output may come before it. Without trimmed() the final newline
    // would make the last piece empty.
    QCOMPARE(run.err.trimmed().split(u'\n').last(), QStringLiteral("triq: 第 3 行：") + says);
    QCOMPARE(run.out, QString());
    QCOMPARE(written, QStringList());
}

void TestBatch::helpAndVersion() {
    // The script is empty and --batch is not given: these options are answered on their own.
    Run run = batch({}, {QStringLiteral("--version")});
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.contains(QStringLiteral("2.5")));
    run = batch({}, {QStringLiteral("--help")});
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.contains(QStringLiteral("--batch")));
    QVERIFY(run.out.contains(QStringLiteral("--print")));
    // An unknown option shares status 2 with a bad script line and is named on standard error.
    run = batch({}, {QStringLiteral("--frobnicate")});
    QCOMPARE(run.status, 2);
    QVERIFY(run.err.contains(QStringLiteral("--frobnicate")));
}

// The test needs no GUI application of its own: it starts the program as a process and reads the
// picture with QImage, which works without one.
QTEST_GUILESS_MAIN(TestBatch)
#include "tst_batch.moc"
