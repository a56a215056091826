// Opening a record the one way: regular files only, never waiting on a FIFO or reading a device,
// and the same words in the window, the export and the thumbnail.
#include "filehelpers.h"
#include "uifixture.h"

#include "app/commandline.h"
#include "app/exportjob.h"
#include "app/thumbnail.h"
#include "files/recordopen.h"
#include "files/recordwrite.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

using namespace triqtest;

namespace {} // namespace

class TestRecordOpen : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseTemporarySettings(); }
    void opening_data();
    void opening();
    void fromBytes();
};

void TestRecordOpen::opening_data() {
    QTest::addColumn<QString>("name"); // in a folder holding the files made below
    QTest::addColumn<int>("outcome");
    QTest::addColumn<int>("moves");
    QTest::addColumn<QString>("message");

    using O = RecordOpenResult::Outcome;
    QTest::newRow("a record") << "good.tqp" << int(O::Opened) << 3 << QString();
    QTest::newRow("a symlink to a record") << "link.tqp" << int(O::Opened) << 3 << QString();
    QTest::newRow("a record cut short")
        << "cut.tqp" << int(O::Opened) << 2 << "文件已损坏：只读出了 2 手（文件记载 3 手）。";
    QTest::newRow("no record") << "bad.tqp" << int(O::NotARecord) << 0 << "非预期的文件格式。";
    QTest::newRow("missing") << "none.tqp" << int(O::Unreadable) << -1 << "打开文档失败。";
    QTest::newRow("a folder") << "folder.tqp" << int(O::Unreadable) << -1 << "打开文档失败。";
    QTest::newRow("a FIFO") << "fifo.tqp" << int(O::Unreadable) << -1 << "打开文档失败。";
    QTest::newRow("a symlink to a FIFO")
        << "fifolink.tqp" << int(O::Unreadable) << -1 << "打开文档失败。";
    QTest::newRow("a symlink to /dev/zero")
        << "zero.tqp" << int(O::Unreadable) << -1 << "打开文档失败。";
}

// Each way in tells the same: the window's message, and the export and the thumbnail the line
// made from it. A FIFO without a writer would block a plain open for ever.
void TestRecordOpen::opening() {
    QFETCH(QString, name);
    QFETCH(int, outcome);
    QFETCH(int, moves);
    QFETCH(QString, message);
    QTemporaryDir dir;
    auto at = [&dir](const char* file) { return dir.filePath(QLatin1String(file)); };
    QVERIFY(WriteAll(at("good.tqp"), ThreeMoves()));
    QVERIFY(WriteAll(at("cut.tqp"), ThreeMoves().left(2 + 16 + 5)));
    QVERIFY(WriteAll(at("bad.tqp"), QByteArray::fromHex("89504E470D0A1A0A0000000D")));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder.tqp")));
    QCOMPARE(mkfifo(QFile::encodeName(at("fifo.tqp")).constData(), 0600), 0);
    QVERIFY(QFile::link(at("good.tqp"), at("link.tqp")));
    QVERIFY(QFile::link(at("fifo.tqp"), at("fifolink.tqp")));
    QVERIFY(QFile::link(QStringLiteral("/dev/zero"), at("zero.tqp")));
    const QString file = dir.filePath(name);

    CClientDoc doc;
    doc.OnNewDocument();
    doc.PlayMoveAt(10, 10);
    const RecordOpenResult result = OpenRecordFile(doc, file);
    QCOMPARE(int(result.outcome), outcome);
    QCOMPARE(result.message(), message);
    QCOMPARE(doc.moveCount(), moves < 0 ? 1 : moves);
    if (moves >= 0)
        QCOMPARE(doc.curMove(), 0);

    // The stamp taken while reading is the file's, as far as the reader read it; none where the
    // file was not read.
    CClientDoc stamped;
    FileStamp stamp;
    OpenRecordFile(stamped, file, &stamp);
    const FileStamp onDisk = StampFile(file, stamp.hashed);
    QCOMPARE(stamp.exists, onDisk.exists);
    QVERIFY(stamp.sameBytes(onDisk));

    UiFixture f;
    f.frame->files().openFile(file);
    QCOMPARE(f.dialogs.messages(), message.isEmpty() ? QStringList() : QStringList{message});

    const QString line = result.errorLine(file);
    QCOMPARE(line.isEmpty(), message.isEmpty());
    if (!result.ok())
        QCOMPARE(line, QStringLiteral("triq: %1：%2").arg(message.chopped(1), file));
    const QString expected = line.isEmpty() ? QString() : line + u'\n';
    const int status = result.ok() ? 0 : 1;
    QString exportErr;
    QTextStream exportStream(&exportErr);
    const QString picture = dir.filePath(QStringLiteral("out.png"));
    QCOMPARE(RunPictureExport(ParseCommandLine({QStringLiteral("--export"), picture, file}),
                              exportStream),
             status);
    exportStream.flush();
    QCOMPARE(exportErr, expected);
    QString thumbnailErr;
    QTextStream thumbnailStream(&thumbnailErr);
    const QString thumbnail = dir.filePath(QStringLiteral("thumb.png"));
    QCOMPARE(WriteRecordThumbnail(file, thumbnail, 64, thumbnailStream), status);
    thumbnailStream.flush();
    QCOMPARE(thumbnailErr, expected);
    QCOMPARE(QFile::exists(picture), result.ok());
    QCOMPARE(QFile::exists(thumbnail), result.ok());
}

void TestRecordOpen::fromBytes() {
    CClientDoc doc;
    doc.OnNewDocument();
    RecordOpenResult r = OpenRecordBytes(doc, ThreeMoves());
    QVERIFY(r.ok() && !r.cut());
    QCOMPARE(doc.moveCount(), 3);
    r = OpenRecordBytes(doc, ThreeMoves().left(2 + 8 + 1));
    QVERIFY(r.cut());
    QCOMPARE(doc.moveCount(), 1);
    r = OpenRecordBytes(doc, QByteArray::fromHex("0500FFFFFFFF"));
    QCOMPARE(r.outcome, RecordOpenResult::Outcome::NotARecord);
    QCOMPARE(doc.moveCount(), 0);
}

QTEST_MAIN(TestRecordOpen)
#include "tst_recordopen.moc"
