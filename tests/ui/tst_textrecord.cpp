// The record's text form in the window and on the command line: 导出文本棋谱 writes it, Open
// reads it (and names a faulty line), Save keeps a ".txt" record as text, and triq --convert
// turns either form into the other.
#include "filehelpers.h"
#include "uifixture.h"

#include "window/recordfiles.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

using namespace triqtest;

namespace {

QByteArray Utf8(const std::string& s) {
    return QByteArray(s.data(), static_cast<qsizetype>(s.size()));
}

struct Run {
    int status = -1;
    QString err;
};

Run Triq(const QStringList& args) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    static QTemporaryDir runtime; // private to its user, as the runtime folder must be
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TRIQ_BINARY), args);
    process.waitForFinished(30000);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

class TestTextRecord : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { UseTemporarySettings(); }
    void exportOpenAndSave();
    void faultyTextIsNamedByLine();
    void convertBothWays();
};

void TestTextRecord::exportOpenAndSave() {
    QTemporaryDir dir;
    UiFixture f;
    f.play({{4, 4}, {16, 16}, {10, 10}});
    f.run(ID_PASS);
    f.doc.SetComment(2, "小目\n二行");
    const std::string text = f.doc.TextRecord();

    const QString exported = dir.filePath(QStringLiteral("game.txt"));
    f.dialogs.queueTextFileName(exported);
    f.run(ID_FILE_EXPORT_TEXT);
    QCOMPARE(f.dialogs.proposedTextNames(), QStringList{QStringLiteral("Triq.txt")});
    QCOMPARE(ReadAll(exported), Utf8(text));
    QVERIFY(f.doc.IsModified()); // exporting is not saving

    f.doc.SetModifiedFlag(false);
    QVERIFY(f.frame->files().openFile(exported));
    QVERIFY(f.dialogs.messages().isEmpty());
    QCOMPARE(f.doc.moveCount(), 4);
    QCOMPARE(f.doc.comment(2), std::string("小目\n二行"));
    QVERIFY(!f.doc.IsModified());
    // A record with a file proposes the export beside it, with its name.
    f.run(ID_FILE_EXPORT_TEXT); // cancelled
    QCOMPARE(f.dialogs.proposedTextNames().last(), dir.filePath(QStringLiteral("game.txt")));

    // Saved under its .txt name it stays text; saved as .tqp it is the binary file.
    f.run(ID_FORWARD_TO_END);
    f.play({{3, 3}});
    QVERIFY(f.frame->files().save());
    QCOMPARE(ReadAll(exported), Utf8(f.doc.TextRecord()));
    const QString tqp = dir.filePath(QStringLiteral("game.tqp"));
    QVERIFY(f.frame->files().saveFileAs(tqp));
    QCOMPARE(ReadAll(tqp).left(2), QByteArray("\x05\x00", 2));
}

void TestTextRecord::faultyTextIsNamedByLine() {
    QTemporaryDir dir;
    UiFixture f;
    const QString damaged = dir.filePath(QStringLiteral("damaged.txt"));
    QVERIFY(WriteAll(damaged, "Triq 文本棋谱\n\n1 黑 F六 4,4\n2 白 F六 4,5\n"));
    QVERIFY(!f.frame->files().openFile(damaged));
    QCOMPARE(f.dialogs.messages(),
             QStringList{QStringLiteral("文本棋谱有误：第 4 行：F六 与 4,5 不是同一点。")});

    // A .txt name promises text: .tqp bytes under it are refused, not read as moves.
    const QString disguised = dir.filePath(QStringLiteral("disguised.txt"));
    QVERIFY(WriteAll(disguised, ReadAll(QStringLiteral(TRIQ_TEST_DATA "/three-moves.tqp"))));
    QVERIFY(!f.frame->files().openFile(disguised));
    QCOMPARE(f.dialogs.messages().last(),
             QStringLiteral("文本棋谱有误：第 1 行：应为“Triq 文本棋谱”。"));
    QCOMPARE(f.doc.moveCount(), 0);
}

void TestTextRecord::convertBothWays() {
    QTemporaryDir dir;
    const QString source = QStringLiteral(TRIQ_TEST_DATA "/captures.tqp");
    const QString text = dir.filePath(QStringLiteral("captures.txt"));
    const QString back = dir.filePath(QStringLiteral("back.tqp"));
    Run run = Triq({QStringLiteral("--convert"), source, text});
    QCOMPARE(run.status, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    QVERIFY(ReadAll(text).startsWith("Triq 文本棋谱\n"));
    QCOMPARE(Triq({QStringLiteral("--convert"), text, back}).status, 0);
    QCOMPARE(ReadAll(back), ReadAll(source));

    // Faults: a bad line of the text, a missing file, the same file twice, missing arguments.
    const QString bad = dir.filePath(QStringLiteral("bad.txt"));
    QVERIFY(WriteAll(bad, "Triq 文本棋谱\n对局者：甲\n"));
    run = Triq({QStringLiteral("--convert"), bad, back});
    QCOMPARE(run.status, 1);
    QVERIFY2(run.err.contains(QStringLiteral("第 2 行：未知的键“对局者”")), qPrintable(run.err));
    QCOMPARE(ReadAll(back), ReadAll(source));
    QCOMPARE(
        Triq({QStringLiteral("--convert"), dir.filePath(QStringLiteral("none.tqp")), back}).status,
        1);
    QCOMPARE(Triq({QStringLiteral("--convert"), text, text}).status, 2);
    QCOMPARE(Triq({QStringLiteral("--convert"), text}).status, 2);
}

QTEST_MAIN(TestTextRecord)
#include "tst_textrecord.moc"
