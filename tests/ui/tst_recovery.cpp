// Crash recovery: the recovery file follows every change of the record and goes when the record
// is saved, replaced or the program ends; the start-up offer restores, removes or keeps what a
// copy left behind and never touches the file of a running copy; and the real program, killed
// in the middle of a game, gives every recorded move back at the next start. The recovery
// folder is read as hostile: links to devices and FIFOs, huge or broken files, a linked or
// locked-away folder and ten thousand files neither stop nor hang the program.
#include "filehelpers.h"
#include "uifixture.h"

#include "app/recoveryoffer.h"
#include "dialogs/qtdialogs.h"
#include "files/recoveryfile.h"
#include "files/recoverywriter.h"
#include "window/commentpane.h"

#include <QApplication>
#include <QDataStream>
#include <QDialog>
#include <QDir>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeWidget>

#include <atomic>
#include <climits>
#include <functional>
#include <future>
#include <memory>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace triqtest;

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
    const std::optional<RecoveryContents> r = ReadRecoveryFile(file);
    if (!r)
        return NO_FILE;
    const RecoverySummary summary = SummarizeRecovery(*r);
    return QStringLiteral("%1 / %2 / %3 / %4")
        .arg(summary.moves)
        .arg(summary.position)
        .arg(r->path.empty() ? QStringLiteral("-") : QString::fromStdString(r->path),
             QString::fromStdString(r->title));
}

std::string RecordBytes(const MoveArray& moves) {
    std::ostringstream out;
    WriteRecord(out, moves);
    return out.str();
}

// A recovery file as the program wrote it before its journal: QDataStream, UTF-16 strings.
QByteArray VersionOneFile(const QString& path, const QString& title, qint32 position,
                          const std::string& record) {
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << quint32(0x54515256) << quint32(1) << path << title << position
        << QByteArray::fromStdString(record);
    return bytes;
}

void SetModified(const QString& file, const QDateTime& when) {
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(when, QFileDevice::FileModificationTime));
}

// Runs the function on a thread and waits for it at most the time given: a hang becomes a
// failure of the test instead of a test that never ends (the thread is then left behind).
template <typename F> auto WithinSeconds(int seconds, F f) -> std::optional<decltype(f())> {
    auto promise = std::make_shared<std::promise<decltype(f())>>();
    auto future = promise->get_future();
    std::thread([promise, f] { promise->set_value(f()); }).detach();
    if (future.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready)
        return std::nullopt;
    return future.get();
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

struct Run {
    bool finished = false;
    int exitCode = -1;
    QString out;
    QStringList errLines;
};

// The real program (or `program`) with the state folder, the arguments and the input, as the
// user `asUser` (0: as this process) by setpriv; at most `seconds`.
Run RunProgram(const QString& state, const QString& config, const QStringList& args,
               const QByteArray& input, int seconds = 30, uid_t asUser = 0,
               const QStringList& extraEnv = {}, const char* program = TRIQ_BINARY) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(QLatin1String(name));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), state);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), config + QStringLiteral("/runtime"));
    QDir().mkpath(config + QStringLiteral("/runtime"));
    QFile::setPermissions(config + QStringLiteral("/runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    if (asUser != 0 &&
        chown(QFile::encodeName(config + QStringLiteral("/runtime")).constData(), asUser, asUser))
        qWarning("the runtime folder could not be given to the user");
    for (const QString& pair : extraEnv)
        env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
    if (asUser != 0) {
        const QString id = QString::number(asUser);
        process.start(QStringLiteral("setpriv"),
                      QStringList{"--reuid=" + id, "--regid=" + id, "--clear-groups",
                                  QString::fromUtf8(program)} +
                          args);
    } else {
        process.start(QString::fromUtf8(program), args);
    }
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
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.errLines = QString::fromUtf8(process.readAllStandardError())
                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    return run;
}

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
    void failedWritesNeverMakeANewRecord_data();
    void failedWritesNeverMakeANewRecord();
    void offerAtStartUp_data();
    void offerAtStartUp();
    void fileKeepsMarksCommentsAndInformation();
    void fileKeepsTheTree();
    void restoredRecordHasNoFile();
    void damagedFilesAreOfferedAsDamaged();
    void oneQuestionForManyFiles();
    void restoreDialogAnswersEachRow();
    void hostileFolderEntries_data();
    void hostileFolderEntries();
    void unusableFolder_data();
    void unusableFolder();
    void lockedAwayFolderAsUser();
    void startUpDoesNotWaitForTheFolder();
    void locksOfOtherHosts();
    void failedWritesSayWhy();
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
        std::istringstream in(RecordBytes({{1, 1}}));
        d.ReadRecordFrom(in);
    }) << NO_FILE;
    QTest::newRow("a normal exit")
        << then(three, [](CClientDoc&, Writer& w) { w.reset(); }) << NO_FILE;
    // Far more than one journal's worth: full copies and journals take turns.
    QTest::newRow("ten thousand passes") << then(three, [](CClientDoc& d, Writer&) {
        for (int i = 0; i < 10000; ++i)
            d.OnPass();
    }) << "10003 / 10003 / - / Triq";
    QTest::newRow("passes, then back and a move in the middle")
        << then(then(three,
                     [](CClientDoc& d, Writer&) {
                         for (int i = 0; i < 5000; ++i)
                             d.OnPassToEighth(), d.OnPass();
                         d.GoToMove(2);
                     }),
                play({{9, 9}}))
        << "3 / 3 / - / Triq";
    QTest::newRow("a new title") << then(three, [](CClientDoc& d, Writer&) {
        d.SetTitle("第二局");
    }) << "3 / 3 / - / 第二局";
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
    if (writer)
        writer->flush();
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

// A disk that fills or fails: the write numbered `failing` (counting full copies and journal
// entries together) fails, as ENOSPC does (part of an entry reaches the file) or EIO does
// (nothing does), and reports it only once the next change has been handed over. After every
// step the file is what a kill would leave: it must restore to a record the program passed
// through, and one change after the failure brings it up to date.
void TestRecovery::failedWritesNeverMakeANewRecord_data() {
    QTest::addColumn<int>("failing");
    QTest::addColumn<bool>("partial");
    for (int failing = 0; failing < 9; ++failing)
        for (const bool partial : {true, false})
            QTest::addRow("write %d, %s", failing, partial ? "ENOSPC" : "EIO")
                << failing << partial;
}

namespace {

// The failing write of a test: it holds until the test has made its next step.
class HeldFailure {
public:
    bool fail() {
        std::unique_lock lock(m_mutex);
        const int at = m_steps;
        m_bHeld = true;
        m_changed.notify_all();
        m_changed.wait_for(lock, std::chrono::seconds(10), [&] { return m_steps > at; });
        m_bHeld = false;
        return false;
    }
    void stepMade() {
        const std::lock_guard lock(m_mutex);
        ++m_steps;
        m_changed.notify_all();
    }
    // Lets a held write go and waits for every flush begun: before the writer goes.
    void join() {
        {
            const std::lock_guard lock(m_mutex);
            m_steps = INT_MAX;
            m_changed.notify_all();
        }
        for (std::future<void>& flush : m_flushes)
            flush.wait();
    }
    // Waits until the writer has written everything or holds in the failing write.
    void settle(CRecoveryWriter& writer) {
        m_flushes.push_back(std::async(std::launch::async, [&writer] { writer.flush(); }));
        std::unique_lock lock(m_mutex);
        while (!m_bHeld &&
               m_flushes.back().wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            m_changed.wait_for(lock, std::chrono::milliseconds(1));
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_steps = 0;
    bool m_bHeld = false;
    std::vector<std::future<void>> m_flushes;
};

} // namespace

void TestRecovery::failedWritesNeverMakeANewRecord() {
    QFETCH(int, failing);
    QFETCH(bool, partial);
    HeldFailure held;
    std::atomic<int> writes = 0;
    auto fails = [&writes, failing] { return writes.fetch_add(1) == failing; };
    RecoveryFileWrites faulty;
    faulty.replace = [&](const QString& file, const std::string& bytes) {
        return fails() ? held.fail() : WriteRecoveryFile(file, bytes).ok;
    };
    faulty.append = [&, partial](const QString& file, const std::string& bytes) {
        if (!fails())
            return AppendRecoveryFile(file, bytes).ok;
        if (partial)
            AppendRecoveryFile(file, bytes.substr(0, bytes.size() / 2));
        return held.fail();
    };

    // A long record (its full copy is write 0), a move, back one and another move (a cut: a
    // full copy), more moves, and the same again: ten writes, each but the last followed by a
    // change.
    CClientDoc doc;
    doc.OnNewDocument();
    for (int i = 0; i < 30; ++i)
        doc.OnPass();
    std::vector<MoveArray> passedThrough = {doc.moves()};
    auto writer = std::make_unique<CRecoveryWriter>(doc, state(), faulty);
    // The flushes waited on in another thread end before the writer does, however the test ends.
    const std::unique_ptr<HeldFailure, void (*)(HeldFailure*)> joined(
        &held, [](HeldFailure* h) { h->join(); });
    QVERIFY(writer->isActive());
    held.settle(*writer); // write 0 on its own, not joined by the first step's
    auto restored = [&]() -> std::optional<MoveArray> {
        const std::optional<RecoveryContents> r = ReadRecoveryFile(writer->filePath());
        if (!r)
            return std::nullopt;
        CClientDoc back;
        if (!RestoreRecovery(back, *r))
            return std::nullopt;
        return back.moves();
    };
    const std::vector<std::function<void()>> steps = {
        [&] { doc.PlayMoveAt(4, 4); },   [&] { doc.BackOne(); },
        [&] { doc.PlayMoveAt(5, 5); },   [&] { doc.PlayMoveAt(6, 6); },
        [&] { doc.PlayMoveAt(7, 7); },   [&] { doc.BackOne(); },
        [&] { doc.PlayMoveAt(8, 8); },   [&] { doc.PlayMoveAt(9, 9); },
        [&] { doc.PlayMoveAt(10, 10); }, [&] { doc.PlayMoveAt(11, 11); },
        [&] { doc.PlayMoveAt(12, 12); },
    };
    for (size_t i = 0; i < steps.size(); ++i) {
        steps[i]();
        passedThrough.push_back(doc.moves());
        held.stepMade();
        held.settle(*writer);
        // Killed here.
        if (const std::optional<MoveArray> moves = restored())
            QVERIFY2(std::find(passedThrough.begin(), passedThrough.end(), *moves) !=
                         passedThrough.end(),
                     qPrintable(QStringLiteral("after step %1: a record of %2 moves that never was")
                                    .arg(i)
                                    .arg(moves->size())));
    }
    // The failure was followed by a change: the file has caught up.
    writer->flush();
    QCOMPARE(restored(), std::optional<MoveArray>(doc.moves()));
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
    // A full copy and a journal entry after it that passes once more.
    const Cell pass = PASS_CELL;
    QVERIFY(WriteRecoveryFile(left, EncodeRecovery("/games/g.tqp", "第一局", 2,
                                                   RecordBytes({{4, 4}, {5, 5}, PASS_CELL})) +
                                        EncodeRecoveryJournalEntry(3, &pass, 1, 2)));
    QLockFile running(RecoveryLockPath(left));
    if (heldByARunningCopy)
        QVERIFY(running.tryLock(0));

    CClientDoc doc;
    doc.OnNewDocument();
    CRecoveryWriter writer(doc, state());
    CScriptedDialogs dialogs;
    dialogs.queueRestoreAnswer(answer);
    const RecoveryOutcome outcome = OfferRecovery(doc, dialogs, state(), writer.filePath());
    QCOMPARE(outcome.restored, restored);
    QCOMPARE(QFile::exists(left), fileRemains);

    if (heldByARunningCopy) {
        QVERIFY(dialogs.restoreQuestions().isEmpty());
    } else {
        QCOMPARE(dialogs.restoreItems().size(), 1);
        const QStringList items = dialogs.restoreItems().constFirst();
        QCOMPARE(items.size(), 1);
        QVERIFY2(items.constFirst().startsWith(QStringLiteral("/games/g.tqp（4 手，最后改动于 ")),
                 qPrintable(items.constFirst()));
        QVERIFY(dialogs.restoreQuestions().constFirst().contains(QStringLiteral("1 份")));
    }
    if (restored) {
        QCOMPARE(doc.moveCount(), 4);
        QCOMPARE(doc.curMove(), 2);
        QCOMPARE(doc.pathName(), std::string());
        QCOMPARE(doc.title(), std::string("第一局"));
        QVERIFY(doc.IsModified());
        QCOMPARE(outcome.proposedPath, QStringLiteral("/games/g.tqp"));
        // Now this copy's own file keeps the record.
        writer.flush();
        QCOMPARE(Describe(writer.filePath()), QStringLiteral("4 / 2 / - / 第一局"));
    } else {
        QCOMPARE(doc.moveCount(), 0);
        QVERIFY(!doc.IsModified());
    }
    QVERIFY(!QFile::exists(RecoveryLockPath(left)) || heldByARunningCopy);
}

// A recovery file naming another file of the user: restoring takes the moves, not the file.
// Save then asks where to save, proposing that file, and leaves it as it was when the dialog is
// cancelled. A file left by the program before its journal restores too.
void TestRecovery::restoredRecordHasNoFile() {
    QTemporaryDir home;
    const QString notes = home.filePath(QStringLiteral("notes.txt"));
    QVERIFY(WriteAll(notes, "my notes\n"));
    const QString left = QDir(state()).filePath(QStringLiteral("old") + RECOVERY_SUFFIX);
    QVERIFY(WriteAll(left, VersionOneFile(notes, QStringLiteral("notes.txt"), 1,
                                          RecordBytes({{4, 4}, {16, 16}}))));

    UiFixture ui;
    // The comment pane has the keys before; the restored record gets them, so End steps.
    QVERIFY(ui.activate());
    ui.run(ID_VIEW_COMMENT_PANE);
    QTest::mouseClick(ui.frame->commentPane().editor()->viewport(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), ui.frame->commentPane().editor());
    ui.dialogs.setRestoreAnswer(CUserDialogs::RestoreAnswer::Yes);
    const RecoveryOutcome outcome =
        OfferRecovery(ui.doc, ui.dialogs, state(), state() + QStringLiteral("/own.recovery"));
    QVERIFY(outcome.restored);
    QCOMPARE(ui.doc.moveCount(), 2);
    QCOMPARE(ui.doc.curMove(), 1);
    QCOMPARE(ui.doc.pathName(), std::string());
    QVERIFY(ui.doc.IsModified());
    ui.frame->files().adoptRestored(outcome.restored, outcome.proposedPath);
    QCOMPARE(QApplication::focusWidget(), &ui.view());
    QTest::keyClick(&ui.view(), Qt::Key_End);
    QCOMPARE(ui.doc.curMove(), 2);
    ui.run(ID_VIEW_COMMENT_PANE);
    QVERIFY(!ui.frame->files().save());
    QCOMPARE(ui.dialogs.proposedSaveNames(), QStringList{notes});
    QFile kept(notes);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("my notes\n"));
    QVERIFY(ui.doc.IsModified());
}

// A record with a broken entry restores the part before it and says so; a file whose record
// does not read at all, or that is no recovery file, can only be thrown away.
void TestRecovery::damagedFilesAreOfferedAsDamaged() {
    const QDir dir(state());
    const QDateTime now = QDateTime::currentDateTime();
    std::string cut = RecordBytes({{4, 4}, {5, 5}, {6, 6}});
    cut[2 + 8] = 99; // the second entry is off the board
    QVERIFY(WriteRecoveryFile(dir.filePath("a-cut.recovery"),
                              EncodeRecovery("/games/cut.tqp", "cut.tqp", 3, cut)));
    QVERIFY(WriteRecoveryFile(dir.filePath("b-unreadable.recovery"),
                              EncodeRecovery("/games/bad.tqp", "bad.tqp", 0, "\x01")));
    QVERIFY(WriteAll(dir.filePath("c-garbage.recovery"), "not a recovery file"));
    SetModified(dir.filePath("a-cut.recovery"), now);
    SetModified(dir.filePath("b-unreadable.recovery"), now.addSecs(-60));
    SetModified(dir.filePath("c-garbage.recovery"), now.addSecs(-120));

    CClientDoc doc;
    doc.OnNewDocument();
    CScriptedDialogs dialogs;
    using Answer = CUserDialogs::RestoreAnswer;
    // Yes to all: only the first can be restored; the others cannot be restored and stay.
    dialogs.setRestoreAnswer(Answer::Yes);
    const RecoveryOutcome restored = OfferRecovery(doc, dialogs, state(), QString());
    QVERIFY(restored.restored);
    // Read as every record is opened, it says what opening the same bytes from a file says.
    QCOMPARE(restored.message, QStringLiteral("文件已损坏：只读出了 1 手（文件记载 3 手）。"));
    const QStringList items = dialogs.restoreItems().constFirst();
    QCOMPARE(items.size(), 3);
    QVERIFY2(items[0].startsWith(QStringLiteral("/games/cut.tqp（1 手，")) &&
                 items[0].endsWith(QStringLiteral("（已损坏：只读出了 1 手，记载 3 手）")),
             qPrintable(items[0]));
    QVERIFY2(items[1].startsWith(QStringLiteral("/games/bad.tqp（已损坏，无法恢复")),
             qPrintable(items[1]));
    QVERIFY2(items[2].startsWith(QStringLiteral("c-garbage.recovery（已损坏，无法恢复")),
             qPrintable(items[2]));
    QCOMPARE(doc.moveCount(), 1);
    QCOMPARE(doc.pathName(), std::string());
    QVERIFY(doc.IsModified());
    QVERIFY(!dir.exists("a-cut.recovery"));
    QVERIFY(dir.exists("b-unreadable.recovery") && dir.exists("c-garbage.recovery"));

    // No: thrown away.
    dialogs.setRestoreAnswer(Answer::No);
    QVERIFY(!OfferRecovery(doc, dialogs, state(), QString()).restored);
    QVERIFY(dir.entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// Ten thousand left-over files: one question listing them all, newest first; one restored, one
// thrown away, the rest kept; a second start asks once more about those kept.
void TestRecovery::oneQuestionForManyFiles() {
    constexpr int COUNT = 10000;
    const QDir dir(state());
    const QDateTime start = QDateTime::currentDateTime().addDays(-1);
    for (int i = 0; i < COUNT; ++i) {
        const QString file =
            dir.filePath(QStringLiteral("%1.recovery").arg(i, 5, 10, QLatin1Char('0')));
        const std::string record = RecordBytes(MoveArray(size_t(i % 7), Cell{4, 4}));
        QVERIFY(WriteAll(file, QByteArray::fromStdString(EncodeRecovery(
                                   "", "第" + std::to_string(i) + "局", 0, record))));
        SetModified(file, start.addSecs(i));
    }
    using Answer = CUserDialogs::RestoreAnswer;
    CClientDoc doc;
    doc.OnNewDocument();
    CScriptedDialogs dialogs;
    dialogs.queueRestoreAnswer(Answer::Later);
    dialogs.queueRestoreAnswer(Answer::Yes);
    dialogs.queueRestoreAnswer(Answer::No);
    const auto outcome =
        WithinSeconds(50, [&] { return OfferRecovery(doc, dialogs, state(), QString()); });
    QVERIFY(outcome && outcome->restored);
    QCOMPARE(dialogs.restoreQuestions().size(), 1);
    const QStringList items = dialogs.restoreItems().constFirst();
    QCOMPARE(items.size(), COUNT);
    QVERIFY2(items[0].startsWith(QStringLiteral("第9999局（3 手，")), qPrintable(items[0]));
    QVERIFY2(items[1].startsWith(QStringLiteral("第9998局（2 手，")), qPrintable(items[1]));
    QCOMPARE(doc.title(), std::string("第9998局"));
    QCOMPARE(doc.moveCount(), 2);
    QVERIFY(!dir.exists("09998.recovery") && !dir.exists("09997.recovery"));
    QCOMPARE(dir.entryList({"*.recovery"}, QDir::Files).size(), COUNT - 2);
    QVERIFY(dir.entryList({"*.lock"}, QDir::Files).isEmpty());

    dialogs.clear();
    CClientDoc again;
    QVERIFY(!OfferRecovery(again, dialogs, state(), QString()).restored);
    QCOMPARE(dialogs.restoreItems().size(), 1);
    QCOMPARE(dialogs.restoreItems().constFirst().size(), COUNT - 2);
}

// The desktop's question: rows answered one by one, only one restored, and 取消 keeps them all.
void TestRecovery::restoreDialogAnswersEachRow() {
    using Answer = CUserDialogs::RestoreAnswer;
    const QList<CUserDialogs::RestoreItem> items = {
        {"a", true}, {"b", true}, {"c", false}, {"d", true}};
    // Clicks the buttons named, after selecting the rows given before each.
    auto answer = [&](QList<QPair<QList<int>, QString>> steps, bool accept) {
        QTimer::singleShot(0, [=] {
            auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            auto* list = dialog->findChild<QTreeWidget*>();
            QVERIFY(list);
            for (const auto& [rows, button] : steps) {
                list->clearSelection();
                for (int row : rows)
                    list->topLevelItem(row)->setSelected(true);
                list->setCurrentItem(list->topLevelItem(rows.constFirst()), 0,
                                     QItemSelectionModel::Select);
                for (QPushButton* b : dialog->findChildren<QPushButton*>())
                    if (b->text() == button)
                        b->click();
            }
            accept ? dialog->accept() : dialog->reject();
        });
        CQtDialogs dialogs;
        return dialogs.askRestore(QStringLiteral("?"), items);
    };
    const QString restore = QStringLiteral("恢复(&R)");
    const QString discard = QStringLiteral("丢弃(&D)");
    QCOMPARE(answer({{{0}, restore}, {{3}, restore}, {{1, 2}, discard}, {{2}, restore}}, true),
             (QList<Answer>{Answer::Later, Answer::No, Answer::No, Answer::Yes}));
    QCOMPARE(answer({{{0}, QStringLiteral("全部丢弃")}}, true), QList<Answer>(4, Answer::No));
    QCOMPARE(answer({{{0}, QStringLiteral("全部丢弃")}}, false), QList<Answer>(4, Answer::Later));
}

void TestRecovery::hostileFolderEntries_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to /dev/zero") << "zero";
    QTest::newRow("a link to a FIFO") << "fifo-link";
    QTest::newRow("a FIFO") << "fifo";
    QTest::newRow("a lock linked to /dev/zero") << "zero-lock";
    QTest::newRow("a lock that is a FIFO") << "fifo-lock";
    QTest::newRow("a file larger than any recovery file") << "huge";
    QTest::newRow("a file of four gigabytes of holes") << "holes";
    QTest::newRow("a folder") << "folder";
}

// Beside one good left-over file, an entry no recovery file can be: the search ends at once,
// offers the good file and leaves the entry alone (it is not the program's to remove).
void TestRecovery::hostileFolderEntries() {
    QFETCH(QString, kind);
#ifdef TRIQ_PORTABLE_FILES
    if (kind == "holes")
        QSKIP("only the Linux file layer looks for holes; the portable one reads the file");
#endif
    const QDir dir(state());
    QTemporaryDir elsewhere;
    const QString fifo = elsewhere.filePath(QStringLiteral("fifo"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    const QString hostile = dir.filePath(QStringLiteral("hostile.recovery"));
    const QString good = dir.filePath(QStringLiteral("good.recovery"));
    QVERIFY(WriteRecoveryFile(good, EncodeRecovery("", "good", 1, RecordBytes({{4, 4}}))));
    QStringList offered{QStringLiteral("good（1 手")};
    if (kind == "zero") {
        QVERIFY(QFile::link("/dev/zero", hostile));
    } else if (kind == "fifo-link") {
        QVERIFY(QFile::link(fifo, hostile));
    } else if (kind == "fifo") {
        QCOMPARE(mkfifo(QFile::encodeName(hostile).constData(), 0600), 0);
    } else if (kind == "zero-lock" || kind == "fifo-lock") {
        QVERIFY(QFile::link(kind == "zero-lock" ? QStringLiteral("/dev/zero") : fifo,
                            RecoveryLockPath(good)));
        offered.clear(); // the good file's lock cannot be read: the file is not touched
    } else if (kind == "huge" || kind == "holes") {
        QFile file(hostile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(QByteArray::fromStdString(EncodeRecovery("", "huge", 0, ""))) > 0);
        // Sparse: no room taken on the disk.
        QVERIFY(file.resize(kind == "huge" ? qint64(MAX_RECOVERY_FILE_BYTES) + 1 : 4LL << 30));
        offered.append(QStringLiteral("hostile.recovery（已损坏，无法恢复"));
    } else if (kind == "folder") {
        QVERIFY(dir.mkdir(QStringLiteral("hostile.recovery")));
    }

    const auto found = WithinSeconds(20, [&] { return FindLeftRecoveryFiles(state(), QString()); });
    QVERIFY2(found, "the search of the folder did not end");
    QStringList texts;
    for (const LeftRecoveryFile& file : found->files)
        texts.append(file.text);
    QCOMPARE(texts.size(), offered.size());
    texts.sort();
    offered.sort();
    for (qsizetype i = 0; i < texts.size(); ++i)
        QVERIFY2(texts[i].startsWith(offered[i]), qPrintable(texts[i]));

    // Throwing everything away removes only the program's own kind of file.
    CClientDoc doc;
    CScriptedDialogs dialogs;
    dialogs.setRestoreAnswer(CUserDialogs::RestoreAnswer::No);
    LeftRecoveryFiles left = std::move(*found);
    OfferRecovery(doc, dialogs, left);
    QCOMPARE(QFileInfo(good).exists(), offered.isEmpty());
    if (kind.endsWith("-lock"))
        QVERIFY(QFileInfo(RecoveryLockPath(good)).isSymLink());
    else if (kind != "huge" && kind != "holes")
        QVERIFY(QFileInfo(hostile).isSymLink() || QFileInfo(hostile).exists());
}

void TestRecovery::unusableFolder_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a link to a shared folder") << "link";
    QTest::newRow("another user's folder") << "foreign";
    QTest::newRow("a file") << "file";
}

// The recovery folder itself cannot be trusted: no recovery (one line on standard error), no
// change to it or to what it points at, and the program starts and works as usual.
void TestRecovery::unusableFolder() {
    QFETCH(QString, kind);
    QTemporaryDir shared;
    const QString folder = programFolder();
    const QString target = kind == "link" ? shared.path() : folder;
    if (kind == "link") {
        QVERIFY(QFile::link(shared.path(), folder));
    } else if (kind == "foreign") {
        if (geteuid() != 0)
            QSKIP("making a folder of another user needs root");
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(chown(QFile::encodeName(folder).constData(), 65534, 65534), 0);
    } else {
        QVERIFY(WriteAll(folder, "a file"));
    }
    if (kind != "file") {
        QCOMPARE(chmod(QFile::encodeName(target).constData(), 0755), 0);
        QVERIFY(WriteRecoveryFile(QDir(target).filePath("left.recovery"),
                                  EncodeRecovery("", "left", 1, RecordBytes({{4, 4}}))));
    }

    const Run run =
        RunProgram(state(), m_config.path(), {"--batch", "--restore"}, "dump\nclick 5 5\ndump\n");
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(QStringLiteral("move 0 of 0\n")), qPrintable(run.out));
    QVERIFY2(run.out.contains(QStringLiteral("move 1 of 1\n")), qPrintable(run.out));
    QVERIFY2(run.errLines.size() == 1, qPrintable(run.errLines.join(QLatin1Char('\n'))));
    QVERIFY2(run.errLines.constFirst().startsWith(QStringLiteral("triq: no recovery files: ")),
             qPrintable(run.errLines.constFirst()));
    if (kind != "file") {
        QCOMPARE(QFileInfo(target).permissions() & 0x0777, QFileDevice::Permissions(0x0755));
        QCOMPARE(QDir(target).entryList(QDir::Files), QStringList{"left.recovery"});
    }
}

// A recovery folder its owner locked away (mode 000): the program, run as that ordinary user
// (root would read it anyway), starts without recovery and leaves the mode as it was.
void TestRecovery::lockedAwayFolderAsUser() {
    uid_t user = 0;
    if (geteuid() == 0) {
        if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
            QSKIP("setpriv (util-linux) is needed to run the program as an ordinary user");
        user = 65534;
        // The build tree may lie where that user cannot go (under /root).
        if (QProcess::execute(QStringLiteral("setpriv"),
                              {"--reuid=65534", "--regid=65534", "--clear-groups", "test", "-x",
                               QStringLiteral(TRIQ_BINARY)}) != 0)
            QSKIP("the program cannot be run by user 65534 from where it was built");
    }
    // A state folder the user can reach, outside this process's private temporary folders.
    QTemporaryDir base(QDir::tempPath() + QStringLiteral("/triq-state-XXXXXX"));
    QVERIFY(base.isValid());
    QCOMPARE(chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    const QString stateDir = base.filePath(QStringLiteral("state"));
    const QString config = base.filePath(QStringLiteral("config"));
    const QString folder = stateDir + QStringLiteral("/triq");
    QVERIFY(QDir().mkpath(folder) && QDir().mkpath(config));
    QVERIFY(WriteRecoveryFile(folder + QStringLiteral("/left.recovery"),
                              EncodeRecovery("", "left", 1, RecordBytes({{4, 4}}))));
    if (user != 0) {
        for (const QString& path : {stateDir, config, folder, folder + "/left.recovery"})
            QCOMPARE(chown(QFile::encodeName(path).constData(), user, user), 0);
    }
    QCOMPARE(chmod(QFile::encodeName(folder).constData(), 0), 0);

    const Run run =
        RunProgram(stateDir, config, {"--batch", "--restore"}, "click 4 4\ndump\n", 30, user);
    struct stat st {};
    const int statted = stat(QFile::encodeName(folder).constData(), &st);
    chmod(QFile::encodeName(folder).constData(), 0700); // so that the folder can be removed
    QCOMPARE(statted, 0);
    QCOMPARE(st.st_mode & 07777, mode_t(0)); // not changed by the program
    QVERIFY(run.finished);
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.startsWith(QStringLiteral("move 1 of 1\n")), qPrintable(run.out));
    QVERIFY2(run.errLines.size() == 1, qPrintable(run.errLines.join(QLatin1Char('\n'))));
    QVERIFY2(run.errLines.constFirst().startsWith(QStringLiteral("triq: no recovery files: ")),
             qPrintable(run.errLines.constFirst()));
}

// The window comes up (its first paint ends the program) with a folder full of traps and of
// files: the search of the folder does not hold it up.
void TestRecovery::startUpDoesNotWaitForTheFolder() {
    QVERIFY(QDir().mkpath(programFolder()));
    const QDir dir(programFolder());
    QTemporaryDir elsewhere;
    const QString fifo = elsewhere.filePath(QStringLiteral("fifo"));
    QCOMPARE(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QVERIFY(QFile::link("/dev/zero", dir.filePath("zero.recovery")));
    QVERIFY(QFile::link(fifo, dir.filePath("fifo.recovery")));
    QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("pipe.recovery")).constData(), 0600), 0);
    const QByteArray file =
        QByteArray::fromStdString(EncodeRecovery("", "left", 1, RecordBytes({{4, 4}})));
    for (int i = 0; i < 10000; ++i)
        QVERIFY(WriteAll(dir.filePath(QStringLiteral("%1.recovery").arg(i)), file));

    const Run run =
        RunProgram(state(), m_config.path(), {QStringLiteral(TRIQ_TEST_DATA) + "/three-moves.tqp"},
                   {}, 40, 0, {"TRIQ_EXIT_AFTER_FIRST_PAINT=1"}, TRIQ_PROBE_BINARY);
    QVERIFY2(run.finished, "the window did not come up");
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(dir.entryList({"*.recovery"}, QDir::Files | QDir::System).size(), 10003);
}

// A recovery file that cannot be written, or appended to, says why, as a failed save does.
void TestRecovery::failedWritesSayWhy() {
    const QString missing = state() + QStringLiteral("/none/x.recovery");
    const std::string bytes = EncodeRecovery("", "x", 0, RecordBytes({{4, 4}}));
    QCOMPARE(WriteRecoveryFile(missing, bytes).reason, QStringLiteral("文件夹不存在"));
    QCOMPARE(AppendRecoveryFile(missing, bytes).reason, QStringLiteral("文件不存在"));
    QVERIFY(QDir().mkpath(state() + QStringLiteral("/folder.recovery")));
    QCOMPARE(WriteRecoveryFile(state() + QStringLiteral("/folder.recovery"), bytes).reason,
             QStringLiteral("目标是文件夹"));
}

void TestRecovery::locksOfOtherHosts() {
    const QDir dir(state());
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray otherHost = "4242\ntriq\nanother-host.example\n\n";
    for (const char* name : {"week-old", "day-old"}) {
        const QString file = dir.filePath(QString::fromLatin1(name) + RECOVERY_SUFFIX);
        QVERIFY(WriteRecoveryFile(file, EncodeRecovery("", name, 0, RecordBytes({{4, 4}}))));
        QVERIFY(WriteAll(RecoveryLockPath(file), otherHost));
        SetModified(RecoveryLockPath(file), now.addDays(name == std::string("week-old") ? -8 : -1));
    }
    // A lock of another host without its file, left long ago.
    QVERIFY(WriteAll(dir.filePath("gone.recovery.lock"), otherHost));
    SetModified(dir.filePath("gone.recovery.lock"), now.addDays(-30));

    const LeftRecoveryFiles found = FindLeftRecoveryFiles(state(), QString());
    QCOMPARE(found.files.size(), size_t(1));
    QVERIFY2(found.files.front().text.startsWith(QStringLiteral("week-old（1 手")),
             qPrintable(found.files.front().text));
    QVERIFY(dir.exists("day-old.recovery.lock"));
    QVERIFY(!dir.exists("gone.recovery.lock"));
}

// The recovery file holds the record as a save would write it, star marks, comments and game
// information included, and each of them alone, on a record already modified, rewrites it.
// Every change of the tree reaches the file: branching, switching, reordering, deleting, and
// moves played on at the end of a line of a tree (journalled).
void TestRecovery::fileKeepsTheTree() {
    CClientDoc doc;
    doc.OnNewDocument();
    CRecoveryWriter writer(doc, state());
    const auto treeInFile = [&] {
        writer.flush();
        const std::optional<RecoveryContents> r = ReadRecoveryFile(writer.filePath());
        CClientDoc back;
        if (r)
            RestoreRecovery(back, *r);
        return back.TreeText() + WriteTextRecord(back.Contents());
    };
    const auto tree = [&] { return doc.TreeText() + WriteTextRecord(doc.Contents()); };
    for (int k = 0; k < 5; ++k)
        doc.PlayMoveAt(2 + k, 3);
    doc.GoToMove(2);
    doc.PlayMoveAt(9, 9);
    QCOMPARE(treeInFile(), tree());
    doc.PlayMoveAt(10, 9); // at the end of the line: a journal entry
    QCOMPARE(treeInFile(), tree());
    doc.GoToMove(2);
    doc.MakeVariationFirst();
    QCOMPARE(treeInFile(), tree());
    doc.EnterContinuation(1);
    QCOMPARE(treeInFile(), tree());
    doc.BackOne();
    doc.DeleteVariation();
    QCOMPARE(treeInFile(), tree());
    QCOMPARE(doc.moveCount(), 4);
}

void TestRecovery::fileKeepsMarksCommentsAndInformation() {
    CClientDoc doc;
    doc.OnNewDocument();
    CRecoveryWriter writer(doc, state());
    for (int k = 0; k < 9; ++k)
        doc.PlayMoveAt(1 + 2 * k, 1); // move 9, at (17, 1), is a flower
    // What a restore of the file gives.
    const auto extrasInFile = [&] {
        writer.flush();
        const std::optional<RecoveryContents> r = ReadRecoveryFile(writer.filePath());
        CClientDoc back;
        if (r)
            RestoreRecovery(back, *r);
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
    // A move entered where a commented move stood drops that comment, in the file too: inside
    // the record, and at its end once the commented move was taken back.
    doc.SetComment(9, "第九手");
    doc.GoToMove(8);
    doc.PlayMoveAt(5, 5);
    QCOMPARE(doc.comment(9), std::string());
    QVERIFY(extrasInFile() == doc.Extras());
    doc.SetComment(9, "新的第九手");
    doc.RestoreRecord(MoveArray(doc.moves().begin(), doc.moves().begin() + 8), 8);
    doc.PlayMoveAt(7, 7);
    QCOMPARE(doc.comment(9), std::string());
    QVERIFY(extrasInFile() == doc.Extras());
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
    // The folder was made for its owner only.
    QCOMPARE(QFileInfo(programFolder()).permissions() & 0x0777, QFileDevice::Permissions(0x0700));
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

    // Restored without its file: the first save asks where to (the batch mode's dialog closes at
    // once), then saving by name writes the whole game.
    const QString restored =
        RunBatch(state(), m_config.path(),
                 QStringLiteral("dump\ncommand ID_FILE_SAVE\ndump\nsave %1\ndump\n").arg(game),
                 {QStringLiteral("--restore")});
    QCOMPARE(restored.left(expected.size()), expected);
    const QStringList dumps = restored.split(QStringLiteral("end\n"), Qt::SkipEmptyParts);
    QCOMPARE(dumps.size(), 3);
    QVERIFY(dumps[1].contains(QStringLiteral("modified yes\ntitle game.tqp\n")));
    QVERIFY(dumps[2].contains(QStringLiteral("modified no\ntitle game.tqp\n")));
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
