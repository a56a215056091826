// Crash recovery: the recovery file follows every change of the record and goes when the record
// is saved, replaced or the program ends; the start-up offer restores, removes or keeps what a
// copy left behind and never touches the file of a running copy; and the real program, killed
// in the middle of a game, gives every recorded move back at the next start.
#include "uifixture.h"

#include "shell/recoveryfile.h"
#include "shell/recoveryoffer.h"
#include "shell/recoverywriter.h"

#include <QDir>
#include <QLockFile>
#include <QProcess>

#include <functional>
#include <memory>
#include <sstream>

namespace {

using Writer = std::unique_ptr<CRecoveryWriter>;
using Action = std::function<void(CClientDoc&, Writer&)>;

const QString NO_FILE = QStringLiteral("(none)");

// The recovery files in the folder.
QStringList RecoveryFiles(const QString& dir) {
    QStringList files;
    for (const QFileInfo& info :
         QDir(dir).entryInfoList({QLatin1Char('*') + RECOVERY_SUFFIX}, QDir::Files))
        files << info.absoluteFilePath();
    return files;
}

// "moves / position / path / title" of a recovery file, or NO_FILE.
QString Describe(const QString& file) {
    const std::optional<RecoveryRecord> r = ReadRecoveryFile(file);
    if (!r)
        return NO_FILE;
    return QStringLiteral("%1 / %2 / %3 / %4")
        .arg(RecoveryMoveCount(*r))
        .arg(r->position)
        .arg(r->path.isEmpty() ? QStringLiteral("-") : r->path, r->title);
}

QByteArray RecordBytes(const MoveArray& moves) {
    std::ostringstream out;
    WriteRecord(out, moves);
    return QByteArray::fromStdString(out.str());
}

// The batch mode of the real program with its own settings and recovery folder.
class Batch {
public:
    Batch(const QString& state, const QString& config, QStringList args = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        env.insert(QStringLiteral("XDG_STATE_HOME"), state);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
        m_process.setProcessEnvironment(env);
        m_process.start(QStringLiteral(TRIQ_BINARY), QStringList{"--batch"} + args);
    }
    ~Batch() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    bool started() { return m_process.waitForStarted(10000); }
    void send(const QString& lines) { m_process.write(lines.toUtf8()); }
    // Ends the input and waits for the end; the standard output.
    QString finish() {
        m_process.closeWriteChannel();
        m_process.waitForFinished(30000);
        return QString::fromUtf8(m_process.readAllStandardOutput());
    }
    void killHard() {
        m_process.kill(); // SIGKILL: no handler, no clean-up
        m_process.waitForFinished(10000);
    }
    QProcess& process() { return m_process; }

private:
    QProcess m_process;
};

// One run to its end: the script, then its output.
QString RunBatch(const QString& state, const QString& config, const QString& script,
                 QStringList args = {}) {
    Batch batch(state, config, std::move(args));
    if (!batch.started())
        return QStringLiteral("(did not start)");
    batch.send(script);
    return batch.finish();
}

// Clicks for a game with captures, a pass and a point played twice.
const QString GAME_START =
    QStringLiteral("click 9 10\nclick 10 10\nclick 11 10\nclick 4 4\nclick 10 9\ncommand ID_PASS\n"
                   "click 10 11\n");
const QString GAME_END =
    QStringLiteral("click 3 3\nclick 17 17\nclick 10 10\ncommand ID_PASS_TO_EIGHTH\nclick 5 5\n");
constexpr int GAME_MOVES = 7 + 3 + 8 + 1; // after move 10, passing to the eighth passes 8 times

} // namespace

Q_DECLARE_METATYPE(Action)
Q_DECLARE_METATYPE(CUserDialogs::RestoreAnswer)

class TestRecovery : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseTemporarySettings(); }
    // A fresh state folder for every test and row.
    void init() {
        m_stateDir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_stateDir->isValid() && m_config.isValid());
    }

    void writerFollowsTheRecord_data();
    void writerFollowsTheRecord();
    void offerAtStartUp_data();
    void offerAtStartUp();
    void fileKeepsMarksCommentsAndInformation();
    void killedProgramRestoresEveryMove();
    void runningCopiesKeepTheirFiles();

private:
    // The folder the writer is given in the process, and XDG_STATE_HOME for the program.
    QString state() const { return m_stateDir->path(); }
    // Where the program keeps its recovery files.
    QString programFolder() const { return m_stateDir->filePath(QStringLiteral("triq")); }
    std::unique_ptr<QTemporaryDir> m_stateDir;
    QTemporaryDir m_config;
};

void TestRecovery::writerFollowsTheRecord_data() {
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("expected"); // Describe() of the writer's file

    auto play = [](std::initializer_list<Cell> cells) {
        return [cells = std::vector<Cell>(cells)](CClientDoc& doc, Writer&) {
            for (Cell c : cells)
                doc.PlayMoveAt(c.x, c.y);
        };
    };
    auto then = [](Action a, Action b) -> Action {
        return [a, b](CClientDoc& doc, Writer& w) {
            a(doc, w);
            b(doc, w);
        };
    };
    const Action three = play({{4, 4}, {5, 5}, {6, 6}});
    auto saveAs = [](const char* path) {
        return [path](CClientDoc& doc, Writer&) {
            doc.SetPathName(path);
            doc.SetModifiedFlag(false);
        };
    };

    QTest::newRow("an unmodified record has none")
        << Action([](CClientDoc&, Writer&) {}) << NO_FILE;
    QTest::newRow("moves") << three << "3 / 3 / - / Triq";
    QTest::newRow("a pass") << then(three, [](CClientDoc& d, Writer&) { d.OnPass(); })
                            << "4 / 4 / - / Triq";
    QTest::newRow("stepping back changes no record")
        << then(three, [](CClientDoc& d, Writer&) { d.BackOne(); }) << "3 / 3 / - / Triq";
    QTest::newRow("a move after stepping back cuts the record")
        << then(then(three, [](CClientDoc& d, Writer&) { d.BackTen(); }), play({{7, 7}}))
        << "1 / 1 / - / Triq";
    QTest::newRow("undo puts back an earlier record") << then(three, [](CClientDoc& d, Writer&) {
        d.RestoreRecord({{4, 4}, {5, 5}}, 2);
    }) << "2 / 2 / - / Triq";
    QTest::newRow("saved") << then(three, saveAs("/games/g.tqp")) << NO_FILE;
    QTest::newRow("a move after saving names the file")
        << then(then(three, saveAs("/games/g.tqp")), play({{8, 8}}))
        << "4 / 4 / /games/g.tqp / g.tqp";
    QTest::newRow("new") << then(three, [](CClientDoc& d, Writer&) { d.OnNewDocument(); })
                         << NO_FILE;
    QTest::newRow("open") << then(three, [](CClientDoc& d, Writer&) {
        std::istringstream in(RecordBytes({{1, 1}}).toStdString());
        d.ReadRecordFrom(in);
    }) << NO_FILE;
    QTest::newRow("a normal exit")
        << then(three, [](CClientDoc&, Writer& w) { w.reset(); }) << NO_FILE;
}

void TestRecovery::writerFollowsTheRecord() {
    QFETCH(Action, action);
    QFETCH(QString, expected);
    CClientDoc doc;
    doc.OnNewDocument();
    Writer writer = std::make_unique<CRecoveryWriter>(doc, state());
    QVERIFY(writer->isActive());
    const QString file = writer->filePath();
    QCOMPARE(QFileInfo(file).absolutePath(), QFileInfo(state()).absoluteFilePath());

    action(doc, writer);
    QCOMPARE(Describe(file), expected);
    if (writer) {
        // The lock is this process's while it runs: nobody else may take the file.
        QLockFile other(RecoveryLockPath(file));
        other.setStaleLockTime(0);
        QVERIFY(!other.tryLock(0));
    } else {
        QVERIFY(!QFile::exists(RecoveryLockPath(file)));
    }
}

void TestRecovery::offerAtStartUp_data() {
    using Answer = CUserDialogs::RestoreAnswer;
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("heldByARunningCopy");
    QTest::addColumn<bool>("restored");
    QTest::addColumn<bool>("fileRemains");
    QTest::newRow("yes restores") << Answer::Yes << false << true << false;
    QTest::newRow("no removes") << Answer::No << false << false << false;
    QTest::newRow("later keeps") << Answer::Later << false << false << true;
    QTest::newRow("a running copy's file is not offered") << Answer::Yes << true << false << true;
}

void TestRecovery::offerAtStartUp() {
    QFETCH(CUserDialogs::RestoreAnswer, answer);
    QFETCH(bool, heldByARunningCopy);
    QFETCH(bool, restored);
    QFETCH(bool, fileRemains);

    const QString left = QDir(state()).filePath(QStringLiteral("left") + RECOVERY_SUFFIX);
    const RecoveryRecord record{RecordBytes({{4, 4}, {5, 5}, PASS_CELL}), "/games/g.tqp", "第一局",
                                2};
    QVERIFY(WriteRecoveryFile(left, EncodeRecovery(record)));
    QLockFile running(RecoveryLockPath(left));
    if (heldByARunningCopy)
        QVERIFY(running.tryLock(0));

    CClientDoc doc;
    doc.OnNewDocument();
    CRecoveryWriter writer(doc, state());
    CScriptedDialogs dialogs;
    dialogs.queueRestoreAnswer(answer);
    QCOMPARE(OfferRecovery(doc, dialogs, state(), writer.filePath()), restored);
    QCOMPARE(QFile::exists(left), fileRemains);

    if (heldByARunningCopy) {
        QVERIFY(dialogs.restoreQuestions().isEmpty());
    } else {
        QCOMPARE(dialogs.restoreQuestions().size(), 1);
        const QString question = dialogs.restoreQuestions().constFirst();
        QVERIFY2(question.contains(QStringLiteral("/games/g.tqp（3 手，最后改动于 ")),
                 qPrintable(question));
    }
    if (restored) {
        QCOMPARE(doc.moveCount(), 3);
        QCOMPARE(doc.curMove(), 2);
        QCOMPARE(doc.pathName(), std::string("/games/g.tqp"));
        QCOMPARE(doc.title(), std::string("第一局"));
        QVERIFY(doc.IsModified());
        // Now this copy's own file keeps the record.
        QCOMPARE(Describe(writer.filePath()), QStringLiteral("3 / 2 / /games/g.tqp / 第一局"));
    } else {
        QCOMPARE(doc.moveCount(), 0);
        QVERIFY(!doc.IsModified());
    }
}

// The recovery file holds the record as a save would write it, star marks, comments and game
// information included, and each of them alone, on a record already modified, rewrites it.
void TestRecovery::fileKeepsMarksCommentsAndInformation() {
    CClientDoc doc;
    doc.OnNewDocument();
    CRecoveryWriter writer(doc, state());
    for (int k = 0; k < 9; ++k)
        doc.PlayMoveAt(1 + 2 * k, 1); // move 9, at (17, 1), is a flower
    const auto extrasInFile = [&] {
        const std::optional<RecoveryRecord> r = ReadRecoveryFile(writer.filePath());
        CClientDoc back;
        std::istringstream in(r ? r->record.toStdString() : std::string());
        back.ReadRecordFrom(in);
        return back.Extras();
    };
    doc.RightClick(RClickTool::BlackStar, 17, 1);
    QCOMPARE(doc.annotations().count(), 1);
    QVERIFY(extrasInFile() == doc.Extras());
    doc.SetComment(0, "整局");
    QVERIFY(extrasInFile() == doc.Extras());
    doc.SetGameInfo({"甲", "乙", "", "", "", "", ""});
    QVERIFY(extrasInFile() == doc.Extras());
    QCOMPARE(extrasInFile().info.black, std::string("甲"));
}

// The program is killed (SIGKILL) in the middle of a game it has saved once and played on
// since. The next start, answering yes, has every move, the file and the title, unsaved; saving
// writes the whole game to the file, and no recovery file is left.
void TestRecovery::killedProgramRestoresEveryMove() {
    QTemporaryDir games;
    const QString game = games.filePath(QStringLiteral("game.tqp"));
    const QString script = GAME_START + QStringLiteral("save %1\n").arg(game) + GAME_END;
    const QString expected = RunBatch(state(), m_config.path(), script + "dump\n");
    QVERIFY2(expected.startsWith(QStringLiteral("move %1 of %1\n").arg(GAME_MOVES)),
             qPrintable(expected));
    QVERIFY(RecoveryFiles(programFolder()).isEmpty()); // that run ended normally
    QVERIFY(QFile::remove(game));

    {
        Batch batch(state(), m_config.path());
        QVERIFY(batch.started());
        batch.send(script); // the input stays open: the game goes on
        const QString written = QStringLiteral("%1 / %1 / %2 / game.tqp").arg(GAME_MOVES).arg(game);
        QVERIFY(QTest::qWaitFor(
            [&] {
                const QStringList files = RecoveryFiles(programFolder());
                return files.size() == 1 && Describe(files.constFirst()) == written;
            },
            20000));
        batch.killHard();
        QCOMPARE(batch.process().exitStatus(), QProcess::CrashExit);
    }
    QCOMPARE(RecoveryFiles(programFolder()).size(), 1);

    const QString restored =
        RunBatch(state(), m_config.path(), QStringLiteral("dump\ncommand ID_FILE_SAVE\ndump\n"),
                 {QStringLiteral("--restore")});
    QCOMPARE(restored.left(expected.size()), expected);
    QVERIFY(
        restored.mid(expected.size()).contains(QStringLiteral("modified no\ntitle game.tqp\n")));
    QFile saved(game);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    std::istringstream in(saved.readAll().toStdString());
    QCOMPARE(ReadRecord(in).moves.size(), size_t(GAME_MOVES));
    QVERIFY(RecoveryFiles(programFolder()).isEmpty());
    QVERIFY(QDir(programFolder()).entryList({QStringLiteral("*.lock")}, QDir::Files).isEmpty());
}

// Two copies play at once, each into its own file. A third start restores neither while they
// run; once one is killed, its game is restored and the other's file is left alone; --no-restore
// throws away what the second leaves when it is killed too, and the lock of a copy killed before
// it had anything to keep.
void TestRecovery::runningCopiesKeepTheirFiles() {
    Batch first(state(), m_config.path());
    Batch second(state(), m_config.path());
    QVERIFY(first.started() && second.started());
    first.send(QStringLiteral("click 4 4\nclick 5 5\n"));
    second.send(QStringLiteral("click 16 16\n"));
    auto described = [this] {
        QStringList states;
        for (const QString& file : RecoveryFiles(programFolder()))
            states << Describe(file);
        states.sort();
        return states;
    };
    const QStringList both = {"1 / 1 / - / Triq", "2 / 2 / - / Triq"};
    QVERIFY(QTest::qWaitFor([&] { return described() == both; }, 20000));

    const QString untouched = RunBatch(state(), m_config.path(), "dump\n", {"--restore"});
    QVERIFY2(untouched.startsWith(QStringLiteral("move 0 of 0\n")), qPrintable(untouched));
    QCOMPARE(described(), both);

    first.killHard();
    const QString fromFirst = RunBatch(state(), m_config.path(), "dump\n", {"--restore"});
    QVERIFY2(fromFirst.startsWith(QStringLiteral("move 2 of 2\n")), qPrintable(fromFirst));
    QCOMPARE(described(), QStringList{"1 / 1 / - / Triq"});

    second.killHard();
    // A copy killed before its record changed leaves only its lock.
    auto locks = [this] {
        return QDir(programFolder()).entryList({QStringLiteral("*.lock")}, QDir::Files).size();
    };
    Batch idle(state(), m_config.path());
    QVERIFY(idle.started());
    QVERIFY(QTest::qWaitFor([&] { return locks() == 2; }, 20000));
    idle.killHard();
    const QString none = RunBatch(state(), m_config.path(), "dump\n", {"--no-restore"});
    QVERIFY2(none.startsWith(QStringLiteral("move 0 of 0\n")), qPrintable(none));
    QVERIFY(described().isEmpty());
    QCOMPARE(locks(), 0);
}

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
