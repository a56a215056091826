// Files, settings and disks that work against the program: settings that are links, devices or
// FIFOs, an old settings folder that is a link, no home folder, outputs that are not regular
// files or are the input, records far larger than they look (a hole, a huge comment, millions of
// star marks). Each is run through the real program, which must end, keep what it was not asked
// to change, and say what went wrong.
#include "filehelpers.h"

#include "record/recoveryformat.h"
#include "res/identity.h"
#include "tests/support/hostilefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace triqtest;

namespace {

struct Run {
    bool finished = false;
    int status = -1;
    QString out;
    QString err;
};

// The real program with a folder of its own for settings and recovery files (unless the
// environment given says otherwise), stopped after `seconds`.
// With `addressSpace` (bytes), the program runs under that limit of its address space, as under
// `ulimit -v`.
Run Triq(const QStringList& args, const QByteArray& input, const QProcessEnvironment& env,
         int seconds = 20, uint64_t addressSpace = 0) {
    QProcess process;
    process.setProcessEnvironment(env);
    if (addressSpace > 0)
        process.setChildProcessModifier([addressSpace] {
            const rlimit limit{addressSpace, addressSpace};
            setrlimit(RLIMIT_AS, &limit);
        });
    process.start(QStringLiteral(TRIQ_BINARY), args);
    Run run;
    if (!process.waitForStarted(10000))
        return run;
    process.write(input);
    process.closeWriteChannel();
    run.finished = process.waitForFinished(seconds * 1000);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
    }
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QProcessEnvironment Environment(const QString& home) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home + QStringLiteral("/state"));
    return env;
}

// The file type of the path itself, as lstat gives it.
mode_t TypeOf(const QString& path) {
    struct stat st {};
    return lstat(QFile::encodeName(path).constData(), &st) == 0 ? (st.st_mode & S_IFMT) : 0;
}

bool MakeFifo(const QString& path) {
    return mkfifo(QFile::encodeName(path).constData(), 0600) == 0;
}

} // namespace

class TestHostile : public QObject {
    Q_OBJECT
private slots:
    void settingsFileIsOnlyARegularFile_data();
    void settingsFileIsOnlyARegularFile();
    void oldSettingsInALinkedFolderStay();
    void noHomeFolder();
    void recordsLargerThanTheyLook_data();
    void recordsLargerThanTheyLook();
    void outputsOfCommandsWithoutAWindow_data();
    void outputsOfCommandsWithoutAWindow();
};

// What the settings file is made to be, in a private folder: `make` builds it at the given
// path and says whether it could (false skips the row); what it was must still be there after
// the program read its settings and wrote its recent-file list.
using Make = std::function<bool(const QString& conf, const QString& dir)>;

void TestHostile::settingsFileIsOnlyARegularFile_data() {
    QTest::addColumn<Make>("make");
    QTest::addColumn<mode_t>("type");
    QTest::newRow("a FIFO") << Make([](const QString& conf, const QString&) {
        return MakeFifo(conf);
    }) << mode_t(S_IFIFO);
    QTest::newRow("a link to a FIFO") << Make([](const QString& conf, const QString& dir) {
        return MakeFifo(dir + QStringLiteral("/fifo")) &&
               QFile::link(dir + QStringLiteral("/fifo"), conf);
    }) << mode_t(S_IFLNK);
    QTest::newRow("a link to a device") << Make([](const QString& conf, const QString& dir) {
        // The null device, made afresh in the private folder (only root can).
        const QString device = dir + QStringLiteral("/null");
        return geteuid() == 0 &&
               mknod(QFile::encodeName(device).constData(), S_IFCHR | 0600, makedev(1, 3)) == 0 &&
               QFile::link(device, conf);
    }) << mode_t(S_IFLNK);
    QTest::newRow("a link to a regular file") << Make([](const QString& conf, const QString& dir) {
        const QString other = dir + QStringLiteral("/other.conf");
        return WriteAll(other, "[View]\nCommentPane=false\n") && QFile::link(other, conf);
    }) << mode_t(S_IFLNK);
    QTest::newRow("a folder") << Make([](const QString& conf, const QString&) {
        return QDir().mkpath(conf);
    }) << mode_t(S_IFDIR);
}

void TestHostile::settingsFileIsOnlyARegularFile() {
    QFETCH(Make, make);
    QFETCH(mode_t, type);
    QTemporaryDir home;
    const QString folder = home.filePath(QStringLiteral("config/" TRIQ_SETTINGS_ORGANISATION));
    const QString conf = folder + QStringLiteral("/" TRIQ_SETTINGS_APPLICATION ".conf");
    const QString record = home.filePath(QStringLiteral("a.tqp"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(WriteAll(record, ThreeMoves()));
    if (!make(conf, home.path()))
        QSKIP("this file type cannot be made here");
    const QString target = QFileInfo(conf).symLinkTarget();
    const mode_t targetType = TypeOf(target);
    const QByteArray targetBytes = targetType == S_IFREG ? ReadAll(target) : QByteArray();

    // Opening a record writes the recent-file list.
    const Run run = Triq({QStringLiteral("--batch")},
                         (QStringLiteral("open ") + record + QStringLiteral("\ndump\n")).toUtf8(),
                         Environment(home.path()), 10);
    QVERIFY2(run.finished, "the program hung on its settings");
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.contains(QStringLiteral("move 0 of 3")));
    QCOMPARE(run.err.count(QStringLiteral("settings file")), 1);
    QCOMPARE(TypeOf(conf), type);
    if (!target.isEmpty()) {
        QCOMPARE(TypeOf(target), targetType);
        if (targetType == S_IFREG)
            QCOMPARE(ReadAll(target), targetBytes);
    }
}

// The settings of earlier versions move only out of a real folder: a link to a folder
// elsewhere is not followed and what it holds stays.
void TestHostile::oldSettingsInALinkedFolderStay() {
    QTemporaryDir home;
    const QString elsewhere = home.filePath(QStringLiteral("elsewhere"));
    const QString old = QStringLiteral("/" TRIQ_OLD_SETTINGS_APPLICATION ".conf");
    QVERIFY(QDir().mkpath(elsewhere));
    QVERIFY(QDir().mkpath(home.filePath(QStringLiteral("config"))));
    QVERIFY(WriteAll(elsewhere + old, "[Recent File List]\nFile1=/a.tqp\n"));
    QVERIFY(QFile::link(elsewhere,
                        home.filePath(QStringLiteral("config/" TRIQ_OLD_SETTINGS_ORGANISATION))));
    const Run run = Triq({QStringLiteral("--batch")}, "dump\n", Environment(home.path()));
    QCOMPARE(run.status, 0);
    QCOMPARE(TypeOf(elsewhere + old), mode_t(S_IFREG));
    QCOMPARE(TypeOf(home.filePath(QStringLiteral("config/" TRIQ_SETTINGS_ORGANISATION
                                                 "/" TRIQ_SETTINGS_APPLICATION ".conf"))),
             mode_t(0));
}

// Without HOME (and without the XDG folders) there is nowhere to keep settings or recovery
// files: the program says so and makes no folder under the root folder.
void TestHostile::noHomeFolder() {
    const QStringList underRoot = {QStringLiteral("/.config/" TRIQ_SETTINGS_ORGANISATION),
                                   QStringLiteral("/.local/state/triq")};
    for (const QString& folder : underRoot)
        if (QFileInfo::exists(folder))
            QSKIP("a folder of the program exists under / already");
    QTemporaryDir dir;
    QProcessEnvironment env = Environment(dir.path());
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"})
        env.remove(QLatin1String(name));
    const QString record = dir.filePath(QStringLiteral("a.tqp"));
    QVERIFY(WriteAll(record, ThreeMoves()));
    const Run run = Triq({QStringLiteral("--batch")},
                         (QStringLiteral("open ") + record +
                          QStringLiteral("\nclick 4 5\ncommand ID_VIEW_COMMENT_PANE\ndump\n"))
                             .toUtf8(),
                         env);
    QCOMPARE(run.status, 0);
    QVERIFY(run.out.contains(QStringLiteral("move 1 of 1")));
    QVERIFY2(run.err.contains(QStringLiteral("HOME is not set")), qPrintable(run.err));
    for (const QString& folder : underRoot)
        QVERIFY2(!QFileInfo::exists(folder), qPrintable(folder));
}

// What the program may take to open a file, beside what it takes with an empty record (the
// batch mode with Qt needs some 150 MB of address space): four times the file and 64 MB.
constexpr uint64_t MB = 1 << 20;
constexpr uint64_t BASE_ADDRESS_SPACE = 256 * MB;
uint64_t AddressSpaceFor(uint64_t fileBytes) {
    return BASE_ADDRESS_SPACE + 4 * fileBytes + 64 * MB;
}

// Makes the record at the path; false when it cannot.
using MakeRecord = std::function<bool(const QString& path)>;

// Records that cost far more than their size (or than their bytes on the disk), each opened as
// the window, the batch mode and the commands without a window open it, under the address space
// that four times the file's size and 64 MB allow. IN is the record, OUT an output beside it.
void TestHostile::recordsLargerThanTheyLook_data() {
    QTest::addColumn<MakeRecord>("make");
    QTest::addColumn<uint64_t>("bytes"); // the memory allowed is reckoned from these
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out"); // contained in standard output and standard error

    const QString damaged = QStringLiteral("附加信息已损坏，已忽略。");
    const QStringList batch = {QStringLiteral("--batch"), QStringLiteral("IN")};
    // A 10-byte record padded to 20 GB with a hole: opening it, playing and saving over it cost
    // the 10 bytes, not 20 GB of reading.
    QTest::newRow("a hole of 20 GB after a record") << MakeRecord([](const QString& p) {
        return WriteSparseRecord(p.toStdString(), uint64_t{20} << 30);
    }) << uint64_t{10} << batch << "click 5 5\nsave IN\ndump\n"
                                                    << 0 << "move 1 of 1";
    const MakeRecord comment64 = [](const QString& p) {
        return WriteRecordWithComment(p.toStdString(), 64 * MB);
    };
    QTest::newRow("a comment of 64 MB, in the batch mode")
        << comment64 << 64 * MB << batch << "command ID_VIEW_COMMENT_PANE\ndump\n"
        << 0 << "message " + damaged;
    QTest::newRow("a comment of 64 MB, exported")
        << comment64 << 64 * MB << QStringList{"--export", "OUT.png", "IN"} << "" << 0 << damaged;
    QTest::newRow("a comment of 1 MB, shown in the comment pane")
        << MakeRecord([](const QString& p) { return WriteRecordWithComment(p.toStdString(), MB); })
        << MB << batch << "command ID_VIEW_COMMENT_PANE\ncommand ID_FORWARD_ONE\ndump\n"
        << 0 << "move 1 of 1";
    const MakeRecord stars = [](const QString& p) {
        return WriteRecordWithEmptyStars(p.toStdString(), 8 * MB);
    };
    QTest::newRow("8 M empty star marks, exported")
        << stars << 64 * MB << QStringList{"--export", "OUT.png", "IN"} << "" << 0 << damaged;
    QTest::newRow("8 M empty star marks, converted")
        << stars << 64 * MB << QStringList{"--convert", "IN", "OUT.txt"} << "" << 0 << damaged;
    // A record larger than the memory left to the program: a message, not an abort.
    QTest::newRow("16 M passes with the memory for none") << MakeRecord([](const QString& p) {
        QByteArray bytes = QByteArray::fromHex("ffff00000001");
        const QByteArray pass = QByteArray::fromHex("1500000014000000");
        bytes.reserve(6 + 8 * (16 << 20));
        for (int i = 0; i < (16 << 20); ++i)
            bytes += pass;
        return WriteAll(p, bytes);
    }) << uint64_t{0} << QStringList{"--batch"} << "open IN\ndump\n"
                                                          << 0
                                                          << "message 打开文档失败。\nmove 0 of 0";
    // Left by a copy that died: the search for left files summarises it, --restore restores.
    QTest::newRow("8 M empty star marks in a recovery file") << MakeRecord([](const QString& p) {
        const QString left =
            QFileInfo(p).absolutePath() + QStringLiteral("/state/triq/left.recovery");
        const std::string bytes = EncodeRecovery("", "left", 1, RecordWithEmptyStars(8 * MB));
        return QDir().mkpath(QFileInfo(left).absolutePath()) &&
               WriteAll(left, QByteArray::fromStdString(bytes));
    }) << 64 * MB << QStringList{"--batch", "--restore"} << "dump\n"
                                                             << 0 << "move 1 of 1";
}

void TestHostile::recordsLargerThanTheyLook() {
    QFETCH(MakeRecord, make);
    QFETCH(uint64_t, bytes);
    QFETCH(QStringList, args);
    QFETCH(QString, script);
    QFETCH(int, status);
    QFETCH(QString, out);
    QTemporaryDir home;
    const QString in = home.filePath(QStringLiteral("in.tqp"));
    QVERIFY(make(in));
    for (QString& arg : args)
        arg.replace(QLatin1String("IN"), in).replace(QLatin1String("OUT"), home.filePath("out"));
    const Run run = Triq(args, script.replace(QLatin1String("IN"), in).toUtf8(),
                         Environment(home.path()), 30, AddressSpaceFor(bytes));
    QVERIFY2(run.finished, "the program did not end");
    QVERIFY2(run.status == status,
             qPrintable(QStringLiteral("status %1: %2").arg(run.status).arg(run.err)));
    QVERIFY2((run.out + run.err).contains(out), qPrintable(run.out + run.err));
}

// Where the commands without a window write: FIFO a FIFO, IN the record, LINK a link to a null
// device, OUT a new file beside them.
void TestHostile::outputsOfCommandsWithoutAWindow_data() {
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    const QString notRegular = QStringLiteral("的输出不是普通文件");
    QTest::newRow("--print-pdf onto a FIFO")
        << QStringList{"--print-pdf", "FIFO", "IN"} << 2 << notRegular;
    QTest::newRow("--figures-pdf onto a FIFO")
        << QStringList{"--figures-pdf", "FIFO", "IN"} << 2 << notRegular;
    QTest::newRow("--export onto a link to a device")
        << QStringList{"--export", "LINK", "IN"} << 2 << notRegular;
    QTest::newRow("--convert onto a link to a device")
        << QStringList{"--convert", "IN", "LINK"} << 2 << notRegular;
    QTest::newRow("--thumbnail onto its own record")
        << QStringList{"--thumbnail", "IN", "IN", "64"} << 2
        << QStringLiteral("的两个文件是同一个文件");
    // 257 comments of 1 MB: the .tqp block would be larger than any the reader takes (256 MB).
    QTest::newRow("--convert to a record that would not open")
        << QStringList{"--convert", "TEXT", "OUT.tqp"} << 1
        << QStringLiteral("转换的结果无法再打开");
    // The batch mode's picture export, as the window's, keeps the device too.
    QTest::newRow("the batch mode's export onto a link to a device")
        << QStringList{"--batch"} << 2 << QStringLiteral("无法写入图片");
    // A title with a line break must not make a line of the dump of its own.
    QTest::newRow("dump of a name with a line break")
        << QStringList{"--batch", "NEWLINE"} << 0 << QString();
}

void TestHostile::outputsOfCommandsWithoutAWindow() {
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, err);
    QTemporaryDir home;
    const QString in = home.filePath(QStringLiteral("in.tqp"));
    const QString fifo = home.filePath(QStringLiteral("fifo.pdf"));
    const QString link = home.filePath(QStringLiteral("null.png"));
    const QString text = home.filePath(QStringLiteral("comments.txt"));
    const QString newline = home.filePath(QStringLiteral("a\nmove 9 of 9.tqp"));
    const QString out = home.filePath(QStringLiteral("out"));
    QVERIFY(WriteAll(in, ThreeMoves()));
    QVERIFY(MakeFifo(fifo));
    // A null device of the test's own: an old program that followed the link replaced the
    // device with its picture. Only root can make one; for anyone else /dev/null is safe.
    const QString device = home.filePath(QStringLiteral("null"));
    const bool ownDevice = geteuid() == 0 && mknod(QFile::encodeName(device).constData(),
                                                   S_IFCHR | 0600, makedev(1, 3)) == 0;
    QVERIFY(QFile::link(ownDevice ? device : QStringLiteral("/dev/null"), link));
    if (args.contains(QStringLiteral("TEXT")))
        QVERIFY(WriteTextRecordWithComments(text.toStdString(), 257, MB));
    QVERIFY(WriteAll(newline, ThreeMoves()));
    for (QString& arg : args)
        arg.replace(QLatin1String("FIFO"), fifo)
            .replace(QLatin1String("LINK"), link)
            .replace(QLatin1String("TEXT"), text)
            .replace(QLatin1String("NEWLINE"), newline)
            .replace(QLatin1String("IN"), in)
            .replace(QLatin1String("OUT"), out);

    const QByteArray script =
        args == QStringList{"--batch"}
            ? (QStringLiteral("export ") + link + QStringLiteral("\n")).toUtf8()
            : QByteArray("dump\n");
    const Run run = Triq(args, script, Environment(home.path()), 10);
    QVERIFY2(run.finished, "the program did not end");
    QVERIFY2(run.status == status,
             qPrintable(QStringLiteral("status %1: %2").arg(run.status).arg(run.err)));
    QVERIFY2(run.err.contains(err), qPrintable(run.err));
    // Nothing of the input or the FIFO changed, and no output was left where none was made.
    QCOMPARE(ReadAll(in), ThreeMoves());
    QCOMPARE(TypeOf(fifo), mode_t(S_IFIFO));
    QCOMPARE(TypeOf(ownDevice ? device : QStringLiteral("/dev/null")), mode_t(S_IFCHR));
    if (status != 0)
        QCOMPARE(TypeOf(out + QStringLiteral(".tqp")), mode_t(0));
    if (args.contains(newline)) {
        QCOMPARE(run.out.count(QStringLiteral("\nmove ")), 0);
        QVERIFY2(run.out.contains(QStringLiteral("title a\\x0amove 9 of 9.tqp\n")),
                 qPrintable(run.out));
    }
}

QTEST_MAIN(TestHostile)
#include "tst_hostile.moc"
