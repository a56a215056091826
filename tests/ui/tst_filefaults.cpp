// Files that fight back, through the real main window: saving onto a folder, into a place even
// root cannot write, onto a full device; opening a file whose count claims four billion
// entries, and 50 MB of random bytes. Every case leaves the file as it was; a failed save
// leaves the record, its title and its modified flag as they were, and a file that opens costs
// memory for what is kept of it only. (The missing folder, the refusing disk and the short and
// missing files are in tst_shell.)
#include "filehelpers.h"
#include "uifixture.h"

#include "files/recordwrite.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>

#include <csignal>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

using namespace triqtest;

namespace {

// What a path is on disk: its kind, and the bytes of a file (or of each file in a folder).
QByteArray Fingerprint(const QString& path, bool inside = true) {
    struct stat st {};
    if (lstat(QFile::encodeName(path).constData(), &st) != 0)
        return "missing";
    if (S_ISDIR(st.st_mode)) {
        QByteArray listing = "folder:";
        for (const QString& name :
             QDir(path).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
            listing += name.toUtf8() + ' ' +
                       (inside ? Fingerprint(QDir(path).filePath(name), false) : "") + ';';
        return listing;
    }
    if (S_ISCHR(st.st_mode))
        return "device " + QByteArray::number(major(st.st_rdev)) + ',' +
               QByteArray::number(minor(st.st_rdev));
    if (!S_ISREG(st.st_mode))
        return "other";
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "unreadable";
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return "file " + hash.result().toHex();
}

// Everything of the record a failed save or open must leave alone.
struct RecordState {
    MoveArray moves;
    int32_t curMove;
    bool modified;
    std::string title;
    std::string path;
    Board display;

    explicit RecordState(const CClientDoc& d)
        : moves(d.moves()), curMove(d.curMove()), modified(d.IsModified()), title(d.title()),
          path(d.pathName()), display(d.displayBoard()) {}
    bool operator==(const RecordState& o) const {
        return moves == o.moves && curMove == o.curMove && modified == o.modified &&
               title == o.title && path == o.path && display == o.display;
    }
};

// The most resident memory since the last reset, in KiB (Linux).
qint64 StatusKiB(const char* field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(static_cast<qsizetype>(std::strlen(field)))
                .trimmed()
                .split(' ')[0]
                .toLongLong();
    return -1;
}
bool ResetPeakMemory() {
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

// The count a record file states: two bytes, or FF FF and four more.
quint64 StatedCount(const QByteArray& bytes) {
    auto byte = [&bytes](int i) { return static_cast<quint64>(static_cast<uchar>(bytes[i])); };
    const quint64 shortCount = byte(0) | byte(1) << 8;
    if (shortCount != 0xFFFF)
        return shortCount;
    return byte(2) | byte(3) << 8 | byte(4) << 16 | byte(5) << 24;
}

} // namespace

class TestFileFaults : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseTemporarySettings(); }
    void init() { ClearRecentFileSettings(); }

    void failedSave_data();
    void failedSave();
    void hugeFiles_data();
    void hugeFiles();
    void longNameSaves();
    void staleTemporaryFilesGo();
    void secondWriter();
    void readOnlyFolder_data();
    void readOnlyFolder();

private:
    QTemporaryDir m_dir;
};

void TestFileFaults::failedSave_data() {
    // FOLDER, DEVICE, FIFO, FIFOLINK, LONG: made here; anything else: as it is.
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("reason"); // beside the message; empty: not checked
    QTest::newRow("onto a folder") << "FOLDER"
                                   << "目标是文件夹";
    QTest::newRow("over a file under /proc") << "/proc/version" << QString();
    QTest::newRow("a new file under /proc") << "/proc/triq-record.tqp" << QString();
    QTest::newRow("onto a full device") << "DEVICE"
                                        << "磁盘已满";
    // Opened for writing, a FIFO without a reader would block for ever.
    QTest::newRow("onto a FIFO") << "FIFO"
                                 << "目标不是普通文件";
    QTest::newRow("onto a symlink to a FIFO") << "FIFOLINK"
                                              << "目标不是普通文件";
    QTest::newRow("a name longer than the folder allows") << "LONG"
                                                          << "文件名过长";
}

void TestFileFaults::failedSave() {
    QFETCH(QString, target);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    if (target == QLatin1String("FIFO") || target == QLatin1String("FIFOLINK")) {
        const QString fifo = dir.filePath(QStringLiteral("pipe.tqp"));
        QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
        const bool throughLink = target == QLatin1String("FIFOLINK");
        target = fifo;
        if (throughLink) {
            target = dir.filePath(QStringLiteral("link.tqp"));
            QVERIFY(QFile::link(fifo, target));
        }
    } else if (target == QLatin1String("LONG")) {
        target = dir.filePath(QString(85, QChar(0x9ED1)) + QStringLiteral(".tqp")); // 259 bytes
    } else if (target == QLatin1String("FOLDER")) {
        target = dir.filePath(QStringLiteral("record.tqp"));
        QVERIFY(QDir().mkpath(target));
        QVERIFY(WriteAll(QDir(target).filePath(QStringLiteral("inside.tqp")), ThreeMoves()));
    } else if (target == QLatin1String("DEVICE")) {
#ifdef TRIQ_PORTABLE_FILES
        QSKIP("only the Linux file layer writes straight into a device");
#endif
        // A node of the system's full device of our own, so that a save that went wrong could
        // never replace /dev/full itself.
        struct stat full {};
        target = dir.filePath(QStringLiteral("full"));
        if (stat("/dev/full", &full) != 0 || !S_ISCHR(full.st_mode) ||
            mknod(QFile::encodeName(target).constData(), S_IFCHR | 0666, full.st_rdev) != 0)
            QSKIP("cannot make a device node here (needs root)");
    }
    const QString old = m_dir.filePath(QStringLiteral("old.tqp"));
    QVERIFY(WriteAll(old, ThreeMoves()));

    UiFixture f;
    QVERIFY(f.frame->files().openFile(old));
    f.run(ID_FORWARD_TO_END);
    f.play({{10, 10}, {11, 11}});
    f.run(ID_BACK_ONE);
    f.dialogs.clear();
    const RecordState before(f.doc);
    const QByteArray onDisk = Fingerprint(target);
    const QByteArray oldFile = Fingerprint(old);
    // Beside a target of our own no temporary file may be left.
    const QString beside = QFileInfo(target).absolutePath();
    const bool ours = beside == QFileInfo(dir.path()).absoluteFilePath();
    const QByteArray folder = ours ? Fingerprint(beside) : QByteArray();

    QVERIFY(!f.frame->files().saveFileAs(target));
    QCOMPARE(f.dialogs.messages(), QStringList{QStringLiteral("保存文档失败。")});
    QCOMPARE(f.dialogs.details().size(), 1);
    if (!reason.isEmpty())
        QCOMPARE(f.dialogs.details().constFirst(), reason);
    QVERIFY(RecordState(f.doc) == before);
    QVERIFY(f.commands().isEnabled(ID_FILE_SAVE));
    QCOMPARE(Fingerprint(target), onDisk);
    if (ours)
        QCOMPARE(Fingerprint(beside), folder);
    QCOMPARE(Fingerprint(old), oldFile);
    QVERIFY(!f.frame->recentFiles().files().contains(QFileInfo(target).absoluteFilePath()));
}

void TestFileFaults::hugeFiles_data() {
    QTest::addColumn<QByteArray>("bytes");
    QByteArray billions = QByteArray::fromHex("FFFF"
                                              "FFFFFFFF") +
                          ThreeMoves().mid(2);
    QTest::newRow("a count of four billion") << billions;
    QByteArray noise(50 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator random(20240607);
    random.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    noise.replace(2, 8, ThreeMoves().mid(2, 8)); // one sound move, so that it is a record
    QTest::newRow("50 MB of random bytes after a move") << noise;
}

// Both open, cut where their entries stop making sense, say how much of the claimed record was
// read, and take memory for that much only.
void TestFileFaults::hugeFiles() {
    QFETCH(QByteArray, bytes);
    const quint64 claimed = StatedCount(bytes);
    QVERIFY(claimed > 3);
    const QString file = m_dir.filePath(QStringLiteral("huge.tqp"));
    QVERIFY(WriteAll(file, bytes));
    const QByteArray onDisk = Fingerprint(file);

    UiFixture f;
    f.play({{4, 4}});
    f.dialogs.clear();
    const qint64 resident = StatusKiB("VmRSS:");
    const bool peakReset = ResetPeakMemory();
    QVERIFY(f.frame->files().openFile(file));
    const qint64 peak = StatusKiB("VmHWM:");

    const int32_t kept = f.doc.moveCount();
    QVERIFY(static_cast<quint64>(kept) < claimed);
    QCOMPARE(f.dialogs.messages(),
             QStringList{QStringLiteral("文件已损坏：只读出了 %1 手（文件记载 %2 手）。")
                             .arg(kept)
                             .arg(claimed)});
    QCOMPARE(f.doc.curMove(), 0);
    QVERIFY(!f.doc.IsModified());
    QCOMPARE(f.doc.title(), std::string("huge.tqp"));
    for (const Cell& c : f.doc.moves())
        QVERIFY(IsRecordCell(c));
    QCOMPARE(Fingerprint(file), onDisk);
    if (peakReset && resident > 0 && peak > 0) {
        // Far below the 32 GB four billion entries would take, or the 50 MB of the file.
        QVERIFY2(
            peak - resident < 8 * 1024,
            qPrintable(QStringLiteral("opening grew the process by %1 KiB").arg(peak - resident)));
    }
}

// A name of 250 bytes, which the folder allows, saves and opens again, and no temporary file is
// left. Where the file system cannot make a file without a name, the temporary file's name fits
// the folder's limit too, cut between characters.
void TestFileFaults::longNameSaves() {
    for (const int characters : {1, 82, 85}) {
        const QByteArray name = QString(characters, QChar(0x9ED1)).toUtf8() + ".tqp";
        const TemporaryName temporary = TemporaryNameFor(name, 255);
        const QByteArray longest = temporary.prefix + "XXXXXX" + temporary.suffix;
        QVERIFY2(longest.size() <= 255, longest.constData());
        QVERIFY(QString::fromUtf8(temporary.prefix).toUtf8() == temporary.prefix);
        QVERIFY(name.startsWith(temporary.prefix.mid(1).chopped(1)));
    }
    QTemporaryDir dir;
    const QString file = dir.filePath(QString(82, QChar(0x9ED1)) + QStringLiteral(".tqp"));
    QCOMPARE(QFile::encodeName(QFileInfo(file).fileName()).size(), 250);
    UiFixture f;
    f.play({{4, 4}, {16, 16}});
    f.run(ID_PASS);
    QVERIFY(f.frame->files().saveFileAs(file));
    QVERIFY(f.dialogs.messages().isEmpty());
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QFileInfo(file).fileName()});
    f.run(ID_FILE_NEW);
    QVERIFY(f.frame->files().openFile(file));
    QCOMPARE(f.doc.moveCount(), 3);
}

// What a save that was killed left beside the record goes at the next save of it, unless a
// running save still holds it; other files of similar names stay.
void TestFileFaults::staleTemporaryFilesGo() {
#ifdef TRIQ_PORTABLE_FILES
    QSKIP("the portable file layer's temporary files are QSaveFile's");
#endif
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("game.tqp"));
    const QString stale = dir.filePath(QStringLiteral(".game.tqp~Ab3dE9.triq-save"));
    const QString held = dir.filePath(QStringLiteral(".game.tqp~zzzzzz.triq-save"));
    const QStringList others = {dir.filePath(QStringLiteral("game.tqp.backup")),
                                dir.filePath(QStringLiteral(".other.tqp~Ab3dE9.triq-save"))};
    for (const QString& path : QStringList{file, stale, held} + others)
        QVERIFY(WriteAll(path, ThreeMoves()));
    QFile holder(held);
    QVERIFY(holder.open(QIODevice::ReadOnly));
    QCOMPARE(flock(holder.handle(), LOCK_EX | LOCK_NB), 0);

    UiFixture f;
    QVERIFY(f.frame->files().openFile(file));
    f.run(ID_FORWARD_TO_END);
    f.play({{10, 10}});
    QVERIFY(f.frame->files().save());
    QVERIFY(!QFile::exists(stale));
    QVERIFY(QFile::exists(held));
    for (const QString& path : others)
        QVERIFY(QFile::exists(path));
}

// Two copies of the program on one file: the later save does not silently undo the earlier
// one, however the file was changed (also to the same size within the same clock tick).
void TestFileFaults::secondWriter() {
    using Answer = CUserDialogs::OverwriteAnswer;
    QTemporaryDir dir;
    const QString file = QFileInfo(dir.filePath(QStringLiteral("shared.tqp"))).absoluteFilePath();
    const QString elsewhere = dir.filePath(QStringLiteral("mine.tqp"));
    QVERIFY(WriteAll(file, ThreeMoves()));
    UiFixture a;
    UiFixture b;
    for (UiFixture* f : {&a, &b}) {
        QVERIFY(f->frame->files().openFile(file));
        f->run(ID_FORWARD_TO_END);
    }
    a.play({{10, 10}});
    QVERIFY(a.frame->files().save());
    a.play({{11, 11}});
    QVERIFY(a.frame->files().save()); // its own save is no change by another
    QVERIFY(a.dialogs.overwriteQuestions().isEmpty());
    const QByteArray saidByA = Fingerprint(file);

    b.play({{12, 12}});
    QVERIFY(!b.frame->files().save()); // cancelled
    QCOMPARE(b.dialogs.overwriteQuestions().size(), 1);
    QVERIFY(b.dialogs.overwriteQuestions().constFirst().startsWith(file));
    QCOMPARE(Fingerprint(file), saidByA);
    QVERIFY(b.doc.IsModified());
    b.dialogs.queueOverwriteAnswer(Answer::SaveAs);
    b.dialogs.queueSaveFileName(elsewhere);
    QVERIFY(b.frame->files().save());
    QCOMPARE(b.dialogs.proposedSaveNames(), QStringList{file});
    QCOMPARE(Fingerprint(file), saidByA);
    QCOMPARE(b.doc.moveCount(), 4);

    // The same size and the same time stamp: only the bytes tell.
    QVERIFY(b.frame->files().openFile(file));
    b.run(ID_FORWARD_TO_END);
    struct stat before {};
    QCOMPARE(stat(QFile::encodeName(file).constData(), &before), 0);
    QVERIFY(a.frame->files().openFile(file));
    a.run(ID_BACK_ONE);
    a.play({{13, 13}});
    QVERIFY(a.frame->files().save());
    const timespec times[2] = {before.st_atim, before.st_mtim};
    QCOMPARE(utimensat(AT_FDCWD, QFile::encodeName(file).constData(), times, 0), 0);
    b.play({{14, 14}});
    b.dialogs.clear();
    b.dialogs.queueOverwriteAnswer(Answer::Overwrite);
    QVERIFY(b.frame->files().save());
    QCOMPARE(b.dialogs.overwriteQuestions().size(), 1);
    b.run(ID_FILE_NEW);
    QVERIFY(b.frame->files().openFile(file));
    QCOMPARE(b.doc.moveCount(), 6);
}

void TestFileFaults::readOnlyFolder_data() {
    QTest::addColumn<bool>("fileWritable");
    QTest::addColumn<bool>("diskFull"); // no write may go beyond the old file's 26 bytes
    QTest::addColumn<QString>("out");   // of the batch run
    const QString failed = QStringLiteral("message 保存文档失败。\n");
    QTest::newRow("the file writable") << true << false << QString();
    QTest::newRow("the file read-only") << false << false << failed;
    QTest::newRow("the file writable, the disk full") << true << true << failed;
}

// A writable record in a folder its user may not write to is written in place; a read-only one
// is refused. Run as an ordinary user, since root may write anywhere: root hands the files to
// nobody and runs the program as nobody; anyone else runs it as themselves.
void TestFileFaults::readOnlyFolder() {
    QFETCH(bool, fileWritable);
    QFETCH(bool, diskFull);
    QFETCH(QString, out);
#ifdef TRIQ_PORTABLE_FILES
    if (diskFull)
        QSKIP("only the Linux file layer takes the room first and puts the old bytes back");
#endif
    const bool asRoot = geteuid() == 0;
    if (asRoot && QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        QSKIP("setpriv is not installed: cannot run as an ordinary user");
    QTemporaryDir dir;
    const QByteArray top = QFile::encodeName(dir.path());
    const QString folder = dir.filePath(QStringLiteral("records"));
    const QString file = QDir(folder).filePath(QStringLiteral("game.tqp"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(dir.filePath(QStringLiteral("home"))));
    QVERIFY(WriteAll(file, ThreeMoves()));
    const uid_t nobody = 65534;
    if (asRoot) {
        for (const QString& path : {dir.path(), folder, file, dir.filePath(QStringLiteral("home"))})
            QVERIFY(chown(QFile::encodeName(path).constData(), nobody, nobody) == 0);
    }
    QVERIFY(chmod(QFile::encodeName(folder).constData(), 0555) == 0);
    QVERIFY(chmod(QFile::encodeName(file).constData(), fileWritable ? 0644 : 0444) == 0);
    QVERIFY(chmod(top.constData(), 0755) == 0);
    const QByteArray unchanged = Fingerprint(file);

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    const QString home = dir.filePath(QStringLiteral("home"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
    env.insert(QStringLiteral("XDG_STATE_HOME"), home);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
    process.setProcessEnvironment(env);
    {
        // Inherited by the program: its writes past 26 bytes fail, as on a full disk.
        std::optional<FileSizeLimit> limit;
        if (diskFull)
            limit.emplace(26);
        const QStringList batch{QStringLiteral("--batch"), file};
        if (asRoot)
            process.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=65534"),
                                                                 QStringLiteral("--regid=65534"),
                                                                 QStringLiteral("--clear-groups"),
                                                                 QStringLiteral(TRIQ_BINARY)} +
                                                         batch);
        else
            process.start(QStringLiteral(TRIQ_BINARY), batch);
        QVERIFY(process.waitForStarted(10000));
    }
    process.write("command ID_FORWARD_TO_END\nclick 10 10\nsave " + QFile::encodeName(file) + "\n");
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(20000));
    const QByteArray err = process.readAllStandardError();
    if (process.exitCode() != 0 && err.contains("setpriv"))
        QSKIP(qPrintable(QStringLiteral("cannot run as an ordinary user: ") + err));
    QCOMPARE(process.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(process.readAllStandardOutput()), out);
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{QStringLiteral("game.tqp")});
    if (fileWritable && !diskFull) {
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QCOMPARE(saved.readAll().left(2), QByteArray::fromHex("0400"));
    } else {
        QCOMPARE(Fingerprint(file), unchanged);
    }
    QVERIFY(chmod(QFile::encodeName(folder).constData(), 0755) == 0);
}

QTEST_MAIN(TestFileFaults)
#include "tst_filefaults.moc"
