// Files, settings and disks that work against the program: settings that are links, devices or
// FIFOs, an old settings folder that is a link, no home folder, outputs that are not regular
// files or are the input, records far larger than they look (a hole, a huge comment, millions of
// star marks). Each is run through the real program, which must end, keep what it was not asked
// to change, and say what went wrong.
#include "filehelpers.h"

#include "res/identity.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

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
Run Triq(const QStringList& args, const QByteArray& input, const QProcessEnvironment& env,
         int seconds = 20) {
    QProcess process;
    process.setProcessEnvironment(env);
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

QTEST_MAIN(TestHostile)
#include "tst_hostile.moc"
