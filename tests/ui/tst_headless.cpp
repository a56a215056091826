// The commands that run without a window, as a file manager, a script or a print spooler runs
// them: no display, no XDG_RUNTIME_DIR, a temporary folder of their own. They must end at once
// with the right status, write their one file and nothing else, and never wait for an answer.
#include "res/identity.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The program runs with its working directory in a temporary home, so this path has to be absolute
// for the program to find the record.
const QString CAPTURES = QStringLiteral(TRIQ_TEST_DATA "/captures.tqp");

// What one run gave. A status of -1 means that the program did not start, did not end in time or
// crashed. In the first two cases both texts stay empty, so a test that expects 0, 1 or 2 fails.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// Runs the program in an empty home of its own: HOME, TMPDIR and the print server all point
// into `home`, nothing names a display, a platform or a run-time folder.
Run Triq(const QStringList& args, const QString& home, const QByteArray& input = {},
         const QString& program = QStringLiteral(TRIQ_BINARY)) {
    // This starts empty, not as a copy of the test's own environment, so DISPLAY, WAYLAND_DISPLAY,
    // QT_QPA_PLATFORM and the XDG folders are unset even when the tests run on a desktop. Whatever
    // the program needs has to be inserted here.
    QProcessEnvironment env;
    env.insert(QStringLiteral("PATH"), qEnvironmentVariable("PATH"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("TMPDIR"), home + QStringLiteral("/tmp"));
    // No printer: the print server's socket does not exist.
    env.insert(QStringLiteral("CUPS_SERVER"), home + QStringLiteral("/no-cups.sock"));
    // TMPDIR has to exist before the program starts. Contents() leaves this one folder out of its
    // list.
    QDir().mkpath(home + QStringLiteral("/tmp"));
    QProcess process;
    process.setProcessEnvironment(env);
    // Relative output names such as "t.png" land in the home, where Contents() finds them.
    process.setWorkingDirectory(home);
    process.start(program, args);
    Run run;
    if (!process.waitForStarted(10000))
        return run;
    process.write(input);
    // This gives the program the end of its standard input, at once when `input` is empty. A
    // program that asked a question would read the end instead of waiting for an answer.
    process.closeWriteChannel();
    // On a timeout the status stays -1, and the destructor of QProcess kills the program.
    if (!process.waitForFinished(20000))
        return run;
    // The exit code means something only after a normal exit, so a crash is mapped to -1.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Every file and folder under `root`, hidden ones too, but for the empty tmp folder Triq()
// makes.
QStringList Contents(const QString& root) {
    QStringList found;
    // The System flag adds what is neither a plain file nor a folder, such as sockets, FIFOs and
    // broken links. A file in a subfolder gives two entries, "no" and "no/b.pdf".
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        found << QDir(root).relativeFilePath(it.next());
    // Only the folder's own entry goes. A file left inside it is listed as "tmp/name" and still
    // makes the comparison fail.
    found.removeOne(QStringLiteral("tmp"));
    // The iterator promises no order, and callers compare the list exactly.
    found.sort();
    return found;
}

// Returns the first `bytes` bytes, fewer if the file is shorter and none if it cannot be opened,
// so a missing output fails the comparison with its magic bytes.
QByteArray Head(const QString& path, int bytes) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
}

// The options --help names: "--print", "--move", ...
QStringList HelpOptions(const QString& help) {
    QStringList options;
    // Hyphens belong to the name, so "--print-pdf" is captured whole and not as "--print". The
    // lookbehind skips a double hyphen inside a word or a longer run of hyphens.
    QRegularExpression option(QStringLiteral("(?<![\\w-])--[a-z][a-z-]*"));
    for (auto it = option.globalMatch(help); it.hasNext();) {
        const QString name = it.next().captured();
        // The help may name an option more than once. Keeping each once lets
        // manPageNamesEveryOption() rely on the size of the list.
        if (!options.contains(name))
            options << name;
    }
    return options;
}

} // namespace

// Each slot ending in _data supplies the rows for the slot of the same name without that ending.
// Every run gets a fresh temporary home, so no test depends on what another left behind.
class TestHeadless : public QObject {
    Q_OBJECT
private slots:
    void writesOnlyItsOutput_data();
    void writesOnlyItsOutput();
    void failsWithoutLeftovers_data();
    void failsWithoutLeftovers();
    void batchLeavesNoRuntimeFolder();
    void badArgumentsWithoutDisplay_data();
    void badArgumentsWithoutDisplay();
    void unknownOptionGetsOneLine();
    void versionAndHelp();
    void manPageNamesEveryOption();
    void helpAndManPageNameTheBatchCommands();
    void figuresPdfCarriesTheGameInformation();
    void withoutThePrintModule_data();
    void withoutThePrintModule();
};

void TestHeadless::writesOnlyItsOutput_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QByteArray>("magic");
    // The hex escape ends before P, which is no hex digit, so the four bytes are 89 50 4E 47.
    QTest::newRow("thumbnail") << QStringList{"--thumbnail", CAPTURES, "t.png", "128"} << "t.png"
                               << QByteArray("\x89PNG");
    QTest::newRow("export") << QStringList{"--export", "e.svg", CAPTURES} << "e.svg"
                            << QByteArray("<?xml");
    QTest::newRow("board as PDF") << QStringList{"--print-pdf", "b.pdf", "--numbers", "all",
                                                 CAPTURES}
                                  << "b.pdf" << QByteArray("%PDF-");
    QTest::newRow("figures as PDF")
        << QStringList{"--figures-pdf", "f.pdf", CAPTURES} << "f.pdf" << QByteArray("%PDF-");
}

void TestHeadless::writesOnlyItsOutput() {
    QFETCH(QStringList, args);
    QFETCH(QString, output);
    QFETCH(QByteArray, magic);
    QTemporaryDir home;
    const Run run = Triq(args, home.path());
    QVERIFY2(run.status == 0, qPrintable(run.err));
    // Success must also be silent: a warning from Qt about the missing run-time folder would fail
    // here although the status is 0.
    QCOMPARE(run.err, QString());
    QCOMPARE(Contents(home.path()), QStringList{output});
    QCOMPARE(Head(home.filePath(output), magic.size()), magic);
}

// The figures written headlessly are the ones 打印棋谱 prints: the game information and the
// comments come with them.
// The batch mode's commands are described where its users look: --help and the manual page.
void TestHeadless::helpAndManPageNameTheBatchCommands() {
    QTemporaryDir home;
    const Run run = Triq({QStringLiteral("--help")}, home.path());
    QFile page(QStringLiteral(TRIQ_TEST_DATA "/../../docs/triq.6"));
    QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString man = QString::fromUtf8(page.readAll());
    for (const char* command :
         {"click", "rclick", "command", "new", "open", "save", "export", "dump"}) {
        const QString name = QLatin1String(command);
        // The name must follow the two spaces of indentation directly, so "rclick" does not pass
        // for "click", nor "--export" for "export".
        QVERIFY2(run.out.contains(QRegularExpression(QStringLiteral("\n  ") + name + "\\b")),
                 command);
        QVERIFY2(man.contains(QRegularExpression(QStringLiteral("\\.TP\n\\.BI? ") + name + "\\b")),
                 command);
    }
    QVERIFY(!run.out.contains(QStringLiteral("README")));
    QVERIFY(!man.contains(QStringLiteral("README")));
}

void TestHeadless::figuresPdfCarriesTheGameInformation() {
    // Looked up in the test's own PATH. Without the tool the test is skipped, not failed.
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext is not installed (poppler-utils)");
    QTemporaryDir home;
    const Run run = Triq(
        {QStringLiteral("--figures-pdf"), QStringLiteral("f.pdf"), TRIQ_TEST_DATA "/notes.tqp"},
        home.path());
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QProcess text;
    // The output name "-" makes pdftotext write the text to its standard output.
    text.start(pdftotext, {home.filePath(QStringLiteral("f.pdf")), QStringLiteral("-")});
    QVERIFY(text.waitForFinished(20000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(page.contains(QStringLiteral("黑方：甲")) && page.contains(QStringLiteral("白方：乙")),
             qPrintable(page));
    QVERIFY2(page.contains(QStringLiteral("对局")), qPrintable(page));
}

// These command lines are well formed and fail only in the work itself, hence status 1 and not the
// 2 of badArgumentsWithoutDisplay().
void TestHeadless::failsWithoutLeftovers_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("says");
    // Triq() points CUPS_SERVER at a socket that does not exist, so printers set up on the test
    // machine do not change the result.
    QTest::newRow("print without a printer")
        << QStringList{"--print", CAPTURES} << "无法启动打印作业：没有可用的打印机。";
    QTest::newRow("figures of no record")
        << QStringList{"--figures-pdf", "f.pdf", "none.tqp"} << "打开文档失败：none.tqp";
    QTest::newRow("figures of a record without moves")
        << QStringList{"--figures-pdf", "f.pdf", TRIQ_TEST_DATA "/no-moves.tqp"} << "棋谱没有着手";
    QTest::newRow("PDF into a missing folder")
        << QStringList{"--print-pdf", "no/b.pdf", CAPTURES} << "无法写入 PDF 文件：no/b.pdf";
    QTest::newRow("thumbnail of no record")
        << QStringList{"--thumbnail", "none.tqp", "t.png", "64"} << "打开文档失败：none.tqp";
    QTest::newRow("thumbnail into a missing folder")
        << QStringList{"--thumbnail", CAPTURES, "no/t.png", "64"}
        << "无法写入缩略图：no/t.png（文件夹不存在）";
    QTest::newRow("picture into a missing folder") << QStringList{"--export", "no/x.png", CAPTURES}
                                                   << "无法写入图片：no/x.png（文件夹不存在）";
}

void TestHeadless::failsWithoutLeftovers() {
    QFETCH(QStringList, args);
    QFETCH(QString, says);
    QTemporaryDir home;
    const Run run = Triq(args, home.path());
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("triq: ") + says), qPrintable(run.err));
    // An empty list rules out a partial output, a stray temporary file and a missing folder such
    // as "no" being created on the way.
    QCOMPARE(Contents(home.path()), QStringList());
}

void TestHeadless::withoutThePrintModule_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    // The expected text stops at the colon because the test checks only how the message starts.
    // What follows is left open.
    QTest::newRow("figures as PDF") << QStringList{"--figures-pdf", "f.pdf", CAPTURES} << 1
                                    << "triq: 无法启动打印作业：找不到打印模块：";
    QTest::newRow("board as PDF") << QStringList{"--print-pdf", "b.pdf", CAPTURES} << 1
                                  << "triq: 无法启动打印作业：找不到打印模块：";
    QTest::newRow("SVG picture") << QStringList{"--export", "e.svg", CAPTURES} << 1
                                 << "triq: 无法写入图片：e.svg（找不到打印模块：";
    // The same command as the row above but for the suffix: a PNG needs no print module, so it
    // must succeed. The empty text is never looked at when the status is 0.
    QTest::newRow("PNG picture") << QStringList{"--export", "e.png", CAPTURES} << 0 << QString();
}

// A copy of the program with no print module beside it or in its library folder says so for
// what needs the module, leaves no file behind, and does the rest as before.
void TestHeadless::withoutThePrintModule() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, says);
    QTemporaryDir folder;
    const QString lone = folder.filePath(QStringLiteral("triq"));
    // A copy and not a link, since a link could lead the program back to its real folder and the
    // module there. It lies outside the home, so Contents() does not list it.
    QVERIFY(QFile::copy(QStringLiteral(TRIQ_BINARY), lone));
    QTemporaryDir home;
    const Run run = Triq(args, home.path(), {}, lone);
    QCOMPARE(run.status, status);
    if (status == 0) {
        // The second argument is the output name, here "e.png".
        QCOMPARE(Contents(home.path()), QStringList{args.at(1)});
        return;
    }
    QVERIFY2(run.err.startsWith(says), qPrintable(run.err));
    QCOMPARE(Contents(home.path()), QStringList());
}

// The batch mode, too, runs without a run-time folder of Qt's left in the temporary folder.
void TestHeadless::batchLeavesNoRuntimeFolder() {
    QTemporaryDir home;
    const Run run = Triq({QStringLiteral("--batch"), QStringLiteral("--no-restore")}, home.path(),
                         "click 4 4\nsave g.tqp\n");
    QVERIFY2(run.status == 0, qPrintable(run.err));
    QCOMPARE(run.out, QString());
    QVERIFY(QFile::exists(home.filePath(QStringLiteral("g.tqp"))));
    // Contents() would hide an empty tmp folder and list whatever else the home holds, so the
    // temporary folder is looked at directly, hidden entries included.
    QCOMPARE(QDir(home.filePath(QStringLiteral("tmp")))
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
             QStringList());
}

void TestHeadless::badArgumentsWithoutDisplay_data() {
    QTest::addColumn<QStringList>("args");
    QTest::newRow("print without a record") << QStringList{"--print"};
    QTest::newRow("board PDF without a record") << QStringList{"--print-pdf", "b.pdf"};
    // The output comes first, so accepting this order would write a PDF over the record that the
    // other tests read.
    QTest::newRow("PDF named like a record") << QStringList{"--figures-pdf", CAPTURES, "f.pdf"};
    QTest::newRow("thumbnail without its size") << QStringList{"--thumbnail", CAPTURES, "t.png"};
    QTest::newRow("export without a record") << QStringList{"--export", "e.png"};
    QTest::newRow("print and batch") << QStringList{"--print", "--batch", CAPTURES};
    QTest::newRow("two records to print") << QStringList{"--print", CAPTURES, CAPTURES};
}

// Every mode without a window reports a bad command line with the usage and status 2, and
// without a display it does not even look for one.
void TestHeadless::badArgumentsWithoutDisplay() {
    QFETCH(QStringList, args);
    QTemporaryDir home;
    const Run run = Triq(args, home.path());
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.startsWith(QStringLiteral("triq: ")), qPrintable(run.err));
    QVERIFY2(run.err.contains(QStringLiteral("\n\n用法：triq ")), qPrintable(run.err));
    // The usage belongs on standard error here. Standard output stays empty for a script that
    // reads it.
    QCOMPARE(run.out, QString());
    QCOMPARE(Contents(home.path()), QStringList());
}

void TestHeadless::unknownOptionGetsOneLine() {
    QTemporaryDir home;
    const Run run = Triq({QStringLiteral("--frobnicate"), CAPTURES}, home.path());
    QCOMPARE(run.status, 2);
    // Compared as a whole, so the usage that other bad command lines print must not follow.
    QCOMPARE(run.err,
             QStringLiteral("triq: 未知的选项：--frobnicate（triq --help 列出全部选项）\n"));
}

void TestHeadless::versionAndHelp() {
    QTemporaryDir home;
    Run run = Triq({QStringLiteral("--version")}, home.path());
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, QStringLiteral("triq " TRIQ_VERSION "\n"));
    // The comparison above takes its number from TRIQ_VERSION, so an empty or malformed macro
    // could pass it. This one demands three numbers, as in "triq 1.2.3".
    QVERIFY2(
        QRegularExpression(QStringLiteral("^triq \\d+\\.\\d+\\.\\d+\n$")).match(run.out).hasMatch(),
        qPrintable(run.out));

    run = Triq({QStringLiteral("--help")}, home.path());
    QCOMPARE(run.status, 0);
    const QStringList options = HelpOptions(run.out);
    for (const char* option :
         {"--print", "--print-pdf", "--figures-pdf", "--batch", "--restore", "--no-restore",
          "--export", "--move", "--numbers", "--thumbnail", "--help", "--version"})
        QVERIFY2(options.contains(QLatin1String(option)), option);
    QCOMPARE(Contents(home.path()), QStringList());
}

// The manual page has an entry for every option --help names (written \-\- in its source).
void TestHeadless::manPageNamesEveryOption() {
    QTemporaryDir home;
    const Run run = Triq({QStringLiteral("--help")}, home.path());
    QFile page(QStringLiteral(TRIQ_TEST_DATA "/../../docs/triq.6"));
    QVERIFY(page.open(QIODevice::ReadOnly | QIODevice::Text));
    // With the escapes undone, "\-\-print\-pdf" reads "--print-pdf" and can be compared with the
    // names from the help.
    const QString man = QString::fromUtf8(page.readAll()).replace(QStringLiteral("\\-"), "-");
    const QStringList options = HelpOptions(run.out);
    // If the help came out empty, the loop below would check nothing and pass. Twelve is the
    // number of options versionAndHelp() asks for.
    QVERIFY(options.size() >= 12);
    for (const QString& option : options) {
        // The option may stand anywhere on the line after .TP, so an entry can name a short form
        // first. The lookahead keeps "--print-pdf" from passing as the entry for "--print".
        const QRegularExpression entry(QStringLiteral("\\.TP\n\\.B[IR]? [^\\n]*") + option +
                                       QStringLiteral("(?![\\w-])"));
        QVERIFY2(man.contains(entry), qPrintable(option));
    }
}

// Starts only a QCoreApplication, so the test itself needs no display either.
QTEST_GUILESS_MAIN(TestHeadless)
#include "tst_headless.moc"
