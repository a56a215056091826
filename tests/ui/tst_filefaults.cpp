// Files that fight back, through the real main window: saving onto a folder, into a place even
// root cannot write, onto a full device; opening a file whose count claims four billion
// entries, and 50 MB of random bytes. Every case leaves the file as it was; a failed save
// leaves the record, its title and its modified flag as they were, and a file that opens costs
// memory for what is kept of it only. (The missing folder, the refusing disk and the short and
// missing files are in tst_shell.)
#include "uifixture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cstring>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

bool WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray ThreeMoves() {
    return QByteArray::fromHex("0300"
                               "0400000004000000"
                               "1000000010000000"
                               "1500000014000000");
}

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

private:
    QTemporaryDir m_dir;
};

void TestFileFaults::failedSave_data() {
    QTest::addColumn<QString>("target"); // FOLDER, DEVICE: made here; anything else: as it is
    QTest::newRow("onto a folder") << "FOLDER";
    QTest::newRow("over a file under /proc") << "/proc/version";
    QTest::newRow("a new file under /proc") << "/proc/triq-record.tqp";
    QTest::newRow("onto a full device") << "DEVICE";
}

void TestFileFaults::failedSave() {
    QFETCH(QString, target);
    QTemporaryDir dir;
    if (target == QLatin1String("FOLDER")) {
        target = dir.filePath(QStringLiteral("record.tqp"));
        QVERIFY(QDir().mkpath(target));
        QVERIFY(WriteAll(QDir(target).filePath(QStringLiteral("inside.tqp")), ThreeMoves()));
    } else if (target == QLatin1String("DEVICE")) {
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

QTEST_MAIN(TestFileFaults)
#include "tst_filefaults.moc"
