// The shell: the save question before New, Open and exit; saving that never destroys the old
// file; opening good, damaged and missing files; the recent-file list in the settings; the real
// message boxes; the command line.
#include "filehelpers.h"
#include "uifixture.h"

#include "app/commandline.h"
#include "app/settingsmove.h"
#include "dialogs/aboutdlg.h"
#include "dialogs/qtdialogs.h"
#include "window/recentfilelist.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <csignal>
#include <sys/resource.h>
#include <utility>

using Answer = CUserDialogs::SaveAnswer;
// QTest's data columns hold values by their meta type, so both enums are declared here for
// addColumn and QFETCH. Answer is only an alias, so columns declared with it use this same
// registration.
Q_DECLARE_METATYPE(CUserDialogs::SaveAnswer)
Q_DECLARE_METATYPE(CCommandLineInfo::Action)

using namespace triqtest;

namespace {

// Reads the stored list straight from the settings, not through a window, so a test can tell what
// was written from what the window merely remembers. The result has four entries whatever is
// stored: a key that is not there gives an empty string, so a shorter list ends in empty strings.
QStringList SettingsFiles() {
    // QSettings objects for the same organisation and application share their values within a
    // process, so a change made through another object is seen here even before it reaches the
    // disk.
    QSettings settings(QStringLiteral(TRIQ_SETTINGS_ORGANISATION),
                       QStringLiteral(TRIQ_SETTINGS_APPLICATION));
    settings.beginGroup(QStringLiteral("Recent File List"));
    QStringList files;
    for (int i = 1; i <= 4; ++i)
        files << settings.value(QStringLiteral("File%1").arg(i)).toString();
    return files;
}

// Answers the next modal message box by reading it and pressing the button with the text.
void AnswerNextBox(QString* caption, QString* text, QStringList* buttons, const QString& press) {
    // The box blocks its caller, so the answer must be armed before the box opens: the zero timer
    // first fires in the box's own event loop. The lambda copies the pointers, not the strings
    // behind them, so these must live until the box has closed. With no message box on top,
    // nothing is written.
    QTimer::singleShot(0, [=] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        *caption = box->windowTitle();
        *text = box->text();
        // The texts are gathered in a loop of their own, before any click, because the click ends
        // the box. They are appended, so a caller that uses the same list again clears it first.
        for (QAbstractButton* b : box->buttons())
            buttons->append(b->text());
        // The text must match in full, mnemonic included: "否(&N)" finds its button, "否" would not,
        // and the box would stay open with the caller waiting in it.
        for (QAbstractButton* b : box->buttons())
            if (b->text() == press)
                b->click();
    });
}

} // namespace

// Drives the window through UiFixture, whose dialogs give queued answers and record what was
// asked, and checks the record, the files on disk and the settings afterwards. The tests of the
// dialogs themselves use CQtDialogs or CAboutDlg instead, and those of the command line, the path
// shortening and the settings move call their functions directly. QTest pairs each test with the
// _data slot of the same name and runs it once a row.
class TestShell : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseTemporarySettings(); }
    // QTest calls this before each test function and again before each data row, so the files
    // opened in one row are not in the list that the next row's window reads.
    void init() { ClearRecentFileSettings(); }

    void saveQuestion_data();
    void saveQuestion();
    void failedSaveKeepsEverything_data();
    void failedSaveKeepsEverything();
    void savedRecordReopens();
    void proposedSaveAs();
    void damagedRecordSavesThroughTheDialog();
    void opening_data();
    void opening();
    void recentFiles();
    void recentFileThatVanished();
    void oldSettingsMoved();
    void aboutBoxTexts();
    void abbreviatedPaths_data();
    void abbreviatedPaths();
    void realMessageBoxes();
    void numberQuestionSaysWhenOutOfRange();
    void fileDialogsNameTheFormsAlike();
    void commandLine_data();
    void commandLine();

private:
    // One folder for the whole run, not one a test: files written here are still there in later
    // rows and tests. A test therefore uses names of its own, removes what it must not find, or
    // makes its own QTemporaryDir.
    QTemporaryDir m_dir;
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }
};

// Four rows for each of three actions. A save name is queued in the Cancel and No rows too, so a
// missing file there comes from the answer and not from a dialog that had no name to give. Only
// Yes with a name saves; Yes with the dialog cancelled must stop the action just as Cancel does.
void TestShell::saveQuestion_data() {
    QTest::addColumn<QString>("action"); // new, open, exit
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("saveDialogAnswers");
    QTest::addColumn<bool>("goesOn"); // the action took place
    QTest::addColumn<bool>("saved");

    for (const char* action : {"new", "open", "exit"}) {
        QTest::addRow("%s, cancel", action) << action << Answer::Cancel << true << false << false;
        QTest::addRow("%s, no", action) << action << Answer::No << true << true << false;
        QTest::addRow("%s, yes", action) << action << Answer::Yes << true << true << true;
        QTest::addRow("%s, yes, save dialog cancelled", action)
            << action << Answer::Yes << false << false << false;
    }
}

// The played record has one move and the file to open has three, so the move count afterwards
// tells what happened: 1 the old record, 0 a new one, 3 the opened one. In the row "open, yes",
// the one move is written to answered.tqp and then other.tqp replaces the record.
void TestShell::saveQuestion() {
    QFETCH(QString, action);
    QFETCH(Answer, answer);
    QFETCH(bool, saveDialogAnswers);
    QFETCH(bool, goesOn);
    QFETCH(bool, saved);
    const QString target = path("answered.tqp");
    // An earlier row that saved has left this file in the shared folder; without the removal the
    // rows that must not save would find it.
    QFile::remove(target);
    const QString other = path("other.tqp");
    QVERIFY(WriteAll(other, ThreeMoves()));

    UiFixture f;
    f.play({{4, 4}});
    f.dialogs.queueSaveAnswer(answer);
    if (saveDialogAnswers)
        f.dialogs.queueSaveFileName(target);
    // Queued for all three actions, though only Open has a use for it.
    f.dialogs.queueOpenFileName(other);
    if (action == QLatin1String("new"))
        f.run(ID_FILE_NEW);
    else if (action == QLatin1String("open"))
        f.run(ID_FILE_OPEN);
    else
        f.run(ID_APP_EXIT);

    // Comparing the whole list also shows that the question came once and not again after the
    // save.
    QCOMPARE(f.dialogs.saveQuestions(), QStringList{QStringLiteral("将改动保存到 Triq？")});
    QCOMPARE(QFile::exists(target), saved);
    // The file is a two-byte count, low byte first, then eight bytes a move: column and row as
    // four bytes each. One move at 4, 4 gives 0100, 04000000, 04000000.
    if (saved)
        QCOMPARE(ReadAll(target), QByteArray::fromHex("0100"
                                                      "0400000004000000"));
    if (action == QLatin1String("exit")) {
        QCOMPARE(f.frame->hasClosed(), goesOn);
    } else if (action == QLatin1String("new")) {
        QCOMPARE(f.doc.moveCount(), goesOn ? 0 : 1);
    } else {
        QCOMPARE(f.doc.moveCount(), goesOn ? 3 : 1);
    }
    // Exit after No leaves the record as it was; New and Open replace it.
    QCOMPARE(f.doc.IsModified(), !saved && (action == QLatin1String("exit") || !goesOn));
}

// Two ways to fail: in the first no file can be made at all, in the second writing starts and
// breaks off partway, which is where an old file written over in place would be lost.
void TestShell::failedSaveKeepsEverything_data() {
    QTest::addColumn<bool>("intoMissingFolder");
    QTest::newRow("folder missing") << true;
    QTest::newRow("disk refuses the data") << false;
}

// A save that fails says "保存文档失败。" and leaves the old file, the record, its title and its
// modified flag as they were.
void TestShell::failedSaveKeepsEverything() {
    QFETCH(bool, intoMissingFolder);
    const QString old = path("keep.tqp");
    QVERIFY(WriteAll(old, ThreeMoves()));
    UiFixture f;
    QVERIFY(f.frame->files().openFile(old));
    // An opened record stands at move 0, so the test goes to its end before it plays. The 25 moves
    // then follow the 3 from the file and make the 28 checked below.
    f.run(ID_FORWARD_TO_END);
    for (int k = 0; k < 25; ++k)
        f.play({SpacedCell(k)});
    QVERIFY(f.doc.IsModified());
    // Drops what the dialogs have recorded so far, so that the list compared below holds the
    // failed save's message alone.
    f.dialogs.clear();

    bool ok = false;
    if (intoMissingFolder) {
        // Nothing creates the folder "missing" inside the shared one, so the path cannot be
        // written.
        ok = f.frame->files().saveFileAs(path("missing/keep.tqp"));
    } else {
        // The record needs 2 + 8 * 28 bytes; the disk takes 100.
        FileSizeLimit limit(100);
        // The whole record would take 226 bytes, so the write fails after it has begun. The limit
        // object ends with this block, before the files are read and compared.
        f.run(ID_FILE_SAVE);
        // The menu command hands back no result, so success is read from the modified flag, which
        // a good save clears.
        ok = !f.doc.IsModified();
    }
    QVERIFY(!ok);
    QCOMPARE(f.dialogs.messages(), QStringList{QStringLiteral("保存文档失败。")});
    QCOMPARE(ReadAll(old), ThreeMoves());
    QVERIFY(f.doc.IsModified());
    QCOMPARE(f.doc.title(), std::string("keep.tqp"));
    QCOMPARE(QString::fromStdString(f.doc.pathName()), QFileInfo(old).absoluteFilePath());
    QCOMPARE(f.doc.moveCount(), 28);
    QVERIFY(f.commands().isEnabled(ID_FILE_SAVE));
    // No partly written file may stay beside the old one, under a hidden name either. The filter
    // keeps names that contain "keep", so the files other tests leave in the shared folder do not
    // count.
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).filter("keep"),
             QStringList{"keep.tqp"});
}

// A round trip: two stones and a pass must give exactly the bytes of ThreeMoves(), and opening
// that file must give three moves back, standing at the first position, with no message.
void TestShell::savedRecordReopens() {
    const QString file = path("round.tqp");
    UiFixture f;
    f.play({{4, 4}, {16, 16}});
    f.run(ID_PASS);
    f.dialogs.queueSaveFileName(file);
    f.run(ID_FILE_SAVE);
    // A record that has no file yet proposes its title with the ending .tqp.
    QCOMPARE(f.dialogs.proposedSaveNames(), QStringList{QStringLiteral("Triq.tqp")});
    QCOMPARE(ReadAll(file), ThreeMoves());
    QCOMPARE(f.doc.title(), std::string("round.tqp"));
    QVERIFY(!f.doc.IsModified());
    QVERIFY(!f.commands().isEnabled(ID_FILE_SAVE));

    f.run(ID_FILE_NEW);
    // The save cleared the modified flag, so New goes ahead without a question.
    QVERIFY(f.dialogs.saveQuestions().isEmpty());
    f.dialogs.queueOpenFileName(file);
    f.run(ID_FILE_OPEN);
    QCOMPARE(f.doc.curMove(), 0);
    QCOMPARE(f.doc.moveCount(), 3);
    QCOMPARE(f.doc.title(), std::string("round.tqp"));
    QVERIFY(f.dialogs.messages().isEmpty());

    // A record with a file is named by its path in the question, and saved there again.
    f.run(ID_FORWARD_TO_END);
    // Played at the end of the record, so it becomes the fourth move, and the file's count reads
    // 0400 after the save. No file name is queued from here on: the save must find its file by
    // itself.
    f.play({{10, 10}});
    f.dialogs.queueSaveAnswer(Answer::Yes);
    f.run(ID_FILE_NEW);
    QCOMPARE(
        f.dialogs.saveQuestions(),
        QStringList{QStringLiteral("将改动保存到 %1？").arg(QFileInfo(file).absoluteFilePath())});
    QCOMPARE(ReadAll(file).left(2), QByteArray::fromHex("0400"));
}

// A proposed name sends Save through the dialog, showing that name, until a save succeeds or
// the record is replaced; the file of that name is not touched unless the user picks it.
void TestShell::proposedSaveAs() {
    // The paths are made absolute because they are compared as text with the names the dialog was
    // given.
    const QString original = QFileInfo(path("proposed.tqp")).absoluteFilePath();
    const QString chosen = QFileInfo(path("chosen.tqp")).absoluteFilePath();
    QVERIFY(WriteAll(original, ThreeMoves()));
    UiFixture f;
    QVERIFY(f.frame->files().openFile(original));
    f.run(ID_FORWARD_TO_END);
    f.play({{10, 10}});
    f.frame->files().ProposeSaveAs(original);

    // With no file name queued, the dialog gives none back, which counts as a cancel.
    f.run(ID_FILE_SAVE); // the dialog is cancelled
    QCOMPARE(f.dialogs.proposedSaveNames(), QStringList{original});
    QCOMPARE(ReadAll(original), ThreeMoves());
    QVERIFY(f.doc.IsModified());

    f.dialogs.queueSaveFileName(chosen);
    f.run(ID_FILE_SAVE);
    // The list keeps every proposal since it was last cleared, so the same name twice means that
    // the cancelled save did not use the proposal up.
    QCOMPARE(f.dialogs.proposedSaveNames(), (QStringList{original, original}));
    QCOMPARE(ReadAll(chosen).left(2), QByteArray::fromHex("0400"));
    QCOMPARE(ReadAll(original), ThreeMoves());

    f.play({{11, 11}}); // saved to its own file again, without a dialog
    f.run(ID_FILE_SAVE);
    // Still the two names from before: the successful save ended the proposal, so this one asked
    // for no name. The count goes from 4 to 5 in the chosen file.
    QCOMPARE(f.dialogs.proposedSaveNames().size(), 2);
    QCOMPARE(ReadAll(chosen).left(2), QByteArray::fromHex("0500"));

    // New and Open forget the proposal: a new record proposes its title, an opened one is saved
    // to its file.
    f.frame->files().ProposeSaveAs(original);
    // The record has just been saved, so New asks nothing and no answer needs to be queued.
    f.run(ID_FILE_NEW);
    f.play({{12, 12}});
    f.dialogs.clear();
    f.run(ID_FILE_SAVE);
    QCOMPARE(f.dialogs.proposedSaveNames(), QStringList{QStringLiteral("Triq.tqp")});

    f.frame->files().ProposeSaveAs(original);
    // The save before this was cancelled, so the record is still modified and Open asks first; No
    // lets it go on without writing anything.
    f.dialogs.queueSaveAnswer(Answer::No);
    f.dialogs.queueOpenFileName(chosen);
    f.run(ID_FILE_OPEN);
    f.run(ID_FORWARD_TO_END);
    f.play({{12, 12}});
    f.dialogs.clear();
    f.run(ID_FILE_SAVE);
    QVERIFY(f.dialogs.proposedSaveNames().isEmpty());
    // The five moves saved earlier and the one just played. The count also shows that the save
    // went to the opened file and not to the name proposed before Open.
    QCOMPARE(ReadAll(chosen).left(2), QByteArray::fromHex("0600"));
}

// A record read only in part keeps its file and its name, but Save asks where to, proposing that
// name, so the damaged original is replaced only when the user picks it; a save to a named file
// (the batch mode's) writes at once.
void TestShell::damagedRecordSavesThroughTheDialog() {
    const QString file = QFileInfo(path("damaged.tqp")).absoluteFilePath();
    // The count says 3, but after its two bytes come only two whole entries of eight bytes and
    // three bytes of the third, so two moves can be read.
    const QByteArray damaged = ThreeMoves().left(2 + 16 + 3);
    QVERIFY(WriteAll(file, damaged));
    UiFixture f;
    QVERIFY(f.frame->files().openFile(file));
    QCOMPARE(f.doc.title(), std::string("damaged.tqp"));
    QCOMPARE(f.frame->recentFiles().files(), QStringList{file});
    f.run(ID_FORWARD_TO_END);
    f.play({{10, 10}});

    f.run(ID_FILE_SAVE); // cancelled
    QCOMPARE(f.dialogs.proposedSaveNames(), QStringList{file});
    QCOMPARE(ReadAll(file), damaged);
    // Only the answer is queued and no file name, so the save that Yes starts is cancelled in its
    // dialog. New must then not happen: the record stays modified and the damaged file keeps its
    // bytes.
    f.dialogs.queueSaveAnswer(Answer::Yes); // the question before New saves through the dialog
    f.run(ID_FILE_NEW);
    QCOMPARE(f.dialogs.proposedSaveNames(), (QStringList{file, file}));
    QCOMPARE(ReadAll(file), damaged);
    QVERIFY(f.doc.IsModified());

    f.dialogs.queueSaveFileName(file); // the user picks the original
    f.run(ID_FILE_SAVE);
    QCOMPARE(ReadAll(file).left(2), QByteArray::fromHex("0300"));
    QVERIFY(!f.doc.IsModified());

    // Puts the damage back, so that the direct save below starts from a record read in part, as
    // the first half did.
    QVERIFY(WriteAll(file, damaged));
    QVERIFY(f.frame->files().openFile(file));
    f.run(ID_FORWARD_TO_END);
    f.play({{10, 10}});
    f.dialogs.clear();
    QVERIFY(f.frame->files().saveFileAs(file));
    QVERIFY(f.dialogs.proposedSaveNames().isEmpty());
    QCOMPARE(ReadAll(file).left(2), QByteArray::fromHex("0300"));
}

// The line between the outcomes is whether something could be read. If at least one move could, or
// the file is empty or its count is 0, the record takes the file's name. If data is there but
// gives no move, the record ends up empty under the title "Triq". If the file cannot be read at
// all, the old record stays.
void TestShell::opening_data() {
    QTest::addColumn<QByteArray>("bytes"); // "missing": no file at all
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("moves"); // afterwards; -1: the record before, unchanged
    QTest::addColumn<QString>("title");

    QTest::newRow("good") << ThreeMoves() << QString() << 3 << "file.tqp";
    QTest::newRow("empty file") << QByteArray() << QString() << 0 << "file.tqp";
    QTest::newRow("missing") << QByteArray("missing") << "打开文档失败。" << -1 << "Triq";
    QTest::newRow("folder") << QByteArray("folder") << "打开文档失败。" << -1 << "Triq";
    // One byte cannot hold the two-byte count.
    QTest::newRow("ends in its count")
        << QByteArray::fromHex("03") << "非预期的文件格式。" << 0 << "Triq";
    // Two of three entries are whole: the message gives both numbers, and the two moves are kept.
    QTest::newRow("ends in its entries")
        << ThreeMoves().left(2 + 16) << "文件已损坏：只读出了 2 手（文件记载 3 手）。" << 2
        << "file.tqp";
    QTest::newRow("count of 0") << QByteArray::fromHex("0000") << QString() << 0 << "file.tqp";
    // A picture: its first two bytes claim 20617 entries, and not one of them is a move.
    QTest::newRow("a PNG picture")
        << QByteArray::fromHex("89504E470D0A1A0A0000000D49484452000001000000010008060000005C72A8"
                               "66")
        << "非预期的文件格式。" << 0 << "Triq";
    // The same count of 3 as in the row above that ends in its entries, but with no entry to read
    // this is not a damaged record but an unexpected format.
    QTest::newRow("count without entries")
        << QByteArray::fromHex("0300") << "非预期的文件格式。" << 0 << "Triq";
    // The block after the entries, of a version this program does not know.
    QTest::newRow("damaged extra block") << ThreeMoves() + QByteArray::fromHex("54524951"
                                                                               "0900"
                                                                               "0000"
                                                                               "00000000"
                                                                               "00000000")
                                         << "附加信息已损坏，已忽略。" << 3 << "file.tqp";
    // All three entries are present, but the second is 0, 0 and reading stops there, so one move
    // is left. The block after the entries is still looked at, and both complaints come in one
    // message, a line each.
    QTest::newRow("cut, with a damaged extra block")
        << QByteArray::fromHex("0300"
                               "0400000004000000"
                               "0000000000000000"
                               "1500000014000000"
                               "54524951"
                               "0100"
                               "0000"
                               "04000000"
                               "00000000"
                               "41424344")
        << "文件已损坏：只读出了 1 手（文件记载 3 手）。\n附加信息已损坏，已忽略。" << 1
        << "file.tqp";
}

// Calls openFile directly, so the played move brings no save question; it is there to show whether
// the old record was replaced or left alone.
void TestShell::opening() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(int, moves);
    QFETCH(QString, title);
    // A folder for each row, because the rows put different things under the same name: a file, a
    // folder or nothing.
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("file.tqp"));
    if (bytes == "folder")
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("file.tqp")));
    else if (bytes != "missing")
        QVERIFY(WriteAll(file, bytes));

    UiFixture f;
    f.play({{4, 4}});
    const bool opened = f.frame->files().openFile(file);
    QCOMPARE(f.dialogs.messages(), message.isEmpty() ? QStringList() : QStringList{message});
    if (moves < 0) {
        QVERIFY(!opened);
        QCOMPARE(f.doc.moveCount(), 1);
        QCOMPARE(f.doc.curMove(), 1);
        QVERIFY(f.doc.IsModified());
    } else {
        QCOMPARE(f.doc.moveCount(), moves);
        QCOMPARE(f.doc.curMove(), 0);
        QVERIFY(!f.doc.IsModified());
    }
    QCOMPARE(QString::fromStdString(f.doc.title()), title);
    // The list and the result must agree: the path is remembered exactly when openFile reports
    // success.
    QCOMPARE(f.frame->recentFiles().files().contains(QFileInfo(file).absoluteFilePath()), opened);
}

// Five records opened in turn: the last four, newest first, in the settings and in the menu.
void TestShell::recentFiles() {
    QTemporaryDir dir;
    QStringList files;
    for (const char* name : {"one.tqp", "two.tqp", "three.tqp", "four.tqp",
                             "a-rather-long-record-name-for-the-menu.tqp"}) {
        files << QFileInfo(dir.filePath(QLatin1String(name))).absoluteFilePath();
        QVERIFY(WriteAll(files.last(), ThreeMoves()));
    }
    {
        // This window is gone before the next one is made, so what the second shows can only have
        // come from the settings.
        UiFixture f;
        for (const QString& file : files)
            QVERIFY(f.frame->files().openFile(file));
        // The list holds four, so the fifth file has pushed out files[0], the oldest.
        const QStringList newestFirst = {files[4], files[3], files[2], files[1]};
        QCOMPARE(f.frame->recentFiles().files(), newestFirst);
        QCOMPARE(SettingsFiles(), newestFirst);
    }

    // A new window reads the list back; its menu shows it numbered and shortened.
    UiFixture f;
    QCOMPARE(f.frame->recentFiles().files().first(), files[4]);
    QStringList texts;
    // The four menu entries have consecutive command ids, from the newest file to the oldest.
    for (CommandId id = ID_FILE_MRU_FILE1; id <= ID_FILE_MRU_FILE4; ++id) {
        QAction* a = f.commands().action(id);
        QVERIFY(a->isVisible());
        QVERIFY(a->isEnabled());
        texts << a->text();
    }
    // The name alone is longer than 30 characters, so it is cut to its first 27 with "..." after
    // them, 30 in all; the number in front is extra.
    QCOMPARE(texts.first(), QStringLiteral("&1 a-rather-long-record-name-f..."));
    QCOMPARE(texts.last(), QStringLiteral("&4 ") + AbbreviatePath(files[1]));
    // Three characters for the mark, the digit and the space, then at most 30 for the path.
    for (const QString& t : texts)
        QVERIFY2(t.size() <= 3 + 30, qPrintable(t));

    // Opening entry 3 moves it to the top; saving under a new name adds that name.
    f.run(ID_FILE_MRU_FILE3);
    QCOMPARE(QString::fromStdString(f.doc.pathName()), files[2]);
    QCOMPARE(f.frame->recentFiles().files().first(), files[2]);
    f.run(ID_FORWARD_TO_END);
    f.play({{10, 10}});
    const QString saved = QFileInfo(dir.filePath(QStringLiteral("saved.tqp"))).absoluteFilePath();
    QVERIFY(f.frame->files().saveFileAs(saved));
    QCOMPARE(SettingsFiles(), (QStringList{saved, files[2], files[4], files[3]}));
    QCOMPARE(f.commands().action(ID_FILE_MRU_FILE1)->text(),
             QStringLiteral("&1 ") + AbbreviatePath(saved));
}

// An entry whose file is gone fails to open, says so, and leaves the list; the record stays.
void TestShell::recentFileThatVanished() {
    QTemporaryDir dir;
    const QString file = QFileInfo(dir.filePath(QStringLiteral("gone.tqp"))).absoluteFilePath();
    QVERIFY(WriteAll(file, ThreeMoves()));
    UiFixture f;
    QVERIFY(f.frame->files().openFile(file));
    f.run(ID_FILE_NEW);
    // Makes the new record modified, so that choosing the entry also asks the save question, and
    // gives the one move that must still be there after the open has failed.
    f.play({{4, 4}});
    QFile::remove(file);
    f.run(ID_FILE_MRU_FILE1);
    QCOMPARE(f.dialogs.saveQuestions().size(), 1);
    QCOMPARE(f.dialogs.messages(), QStringList{QStringLiteral("打开文档失败。")});
    QVERIFY(f.frame->recentFiles().files().isEmpty());
    QCOMPARE(f.doc.moveCount(), 1);
    QAction* first = f.commands().action(ID_FILE_MRU_FILE1);
    // An empty list still shows its first entry, as a greyed label in place of a file, while the
    // second is hidden.
    QCOMPARE(first->text(), QStringLiteral("最近文件"));
    QVERIFY(!first->isEnabled());
    QVERIFY(!f.commands().action(ID_FILE_MRU_FILE2)->isVisible());
}

// The limit is 30 characters. With "records" kept, the third path would take 33, so that folder
// goes too and 25 are left. In the fourth, the 26 of the name and the 5 of "/.../" make 31, so the
// name stands alone. In the last, the name itself is cut to 27 and "...".
void TestShell::abbreviatedPaths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("shown");
    QTest::newRow("short") << "/home/a/x.tqp"
                           << "/home/a/x.tqp";
    QTest::newRow("exactly 30") << "/home/user/records/game-01.tqp"
                                << "/home/user/records/game-01.tqp";
    QTest::newRow("folders dropped from the front") << "/home/user/records/2022/spring/game.tqp"
                                                    << "/.../2022/spring/game.tqp";
    QTest::newRow("only the name fits") << "/home/user/a-twenty-six-char-name.tqp"
                                        << "a-twenty-six-char-name.tqp";
    QTest::newRow("name itself too long") << "/tmp/abcdefghijklmnopqrstuvwxyz0123456789.tqp"
                                          << "abcdefghijklmnopqrstuvwxyz0...";
}

void TestShell::abbreviatedPaths() {
    QFETCH(QString, path);
    QFETCH(QString, shown);
    QCOMPARE(AbbreviatePath(path), shown);
    QVERIFY(AbbreviatePath(path).size() <= 30);
}

// 跳到指定手数…: a number beyond the record is said to be out of range, not changed into another
// (typing "45" into a record of 40 moves must not give 4); the dialog stays until it is one.
void TestShell::numberQuestionSaysWhenOutOfRange() {
    CQtDialogs dialogs;
    QString said;
    bool stayed = false;
    // Runs inside the dialog's own event loop while askMoveNumber waits below, so the locals it
    // refers to are still alive. It tries 45, reads the error and whether the dialog is still
    // open, then enters 38 to let the call return.
    QTimer::singleShot(0, [&] {
        QWidget* dialog = QApplication::activeModalWidget();
        auto* edit = dialog ? dialog->findChild<QLineEdit*>(QStringLiteral("NumberEdit")) : nullptr;
        auto* buttons = dialog ? dialog->findChild<QDialogButtonBox*>() : nullptr;
        if (!edit || !buttons)
            return;
        // Selecting first makes the typed digits replace the number in the field and not add to
        // it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("45"));
        buttons->button(QDialogButtonBox::Ok)->click();
        said = dialog->findChild<QLabel*>(QStringLiteral("NumberError"))->text();
        stayed = dialog->isVisible();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("38"));
        buttons->button(QDialogButtonBox::Ok)->click();
    });
    // This call must come before the two checks after it, since said and stayed are only filled in
    // while it runs.
    QCOMPARE(dialogs.askMoveNumber(3, 40), std::optional<int>(38));
    QVERIFY(stayed);
    QCOMPARE(said, QStringLiteral("45 超出范围：请输入 0 到 40 之间的数。"));
}

// Open and Save As name the two forms of a record alike, and 导出文本棋谱 the text form by the
// same name.
void TestShell::fileDialogsNameTheFormsAlike() {
    CQtDialogs dialogs;
    QList<QStringList> filters;
    // Serves a single dialog, so it is called again before each one. It notes the filters and then
    // rejects the dialog, which has to come back as an empty name.
    auto cancelNext = [&filters] {
        QTimer::singleShot(0, [&filters] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                filters.append(dialog->nameFilters());
                dialog->reject();
            }
        });
    };
    cancelNext();
    QVERIFY(dialogs.openFileName().isEmpty());
    cancelNext();
    QVERIFY(dialogs.saveFileName(QStringLiteral("Triq.tqp")).isEmpty());
    cancelNext();
    QVERIFY(dialogs.textFileName(QStringLiteral("Triq.txt")).isEmpty());
    const QStringList both = {QStringLiteral("棋谱 (*.tqp)"), QStringLiteral("文本棋谱 (*.txt)"),
                              QStringLiteral("所有文件 (*)")};
    // The text export offers the same list without its first entry, the record's own form.
    QCOMPARE(filters, (QList<QStringList>{both, both, both.mid(1)}));
}

// The desktop's message boxes: caption "Huaqi", Chinese buttons, the answer as pressed.
void TestShell::realMessageBoxes() {
    CQtDialogs dialogs;
    QString caption, text;
    QStringList buttons;
    AnswerNextBox(&caption, &text, &buttons, QStringLiteral("确定"));
    dialogs.message(QStringLiteral("禁手!"));
    QCOMPARE(caption, QStringLiteral("Huaqi"));
    QCOMPARE(text, QStringLiteral("禁手!"));
    QCOMPARE(buttons, QStringList{QStringLiteral("确定")});

    buttons.clear();
    AnswerNextBox(&caption, &text, &buttons, QStringLiteral("否(&N)"));
    QCOMPARE(dialogs.askSave(QStringLiteral("将改动保存到 Triq？")), Answer::No);
    QCOMPARE(caption, QStringLiteral("Huaqi"));
    QCOMPARE(text, QStringLiteral("将改动保存到 Triq？"));
    // Both lists are sorted, so the check does not depend on the order in which the box lists its
    // buttons.
    buttons.sort();
    QStringList expected = {QStringLiteral("是(&Y)"), QStringLiteral("否(&N)"),
                            QStringLiteral("取消")};
    expected.sort();
    QCOMPARE(buttons, expected);

    buttons.clear();
    AnswerNextBox(&caption, &text, &buttons, QStringLiteral("取消"));
    QCOMPARE(dialogs.askSave(QStringLiteral("?")), Answer::Cancel);

    // The reason of a failed save stands under the message.
    QString detail;
    // AnswerNextBox does not read the informative text, so this box gets a reader of its own,
    // which also closes it.
    QTimer::singleShot(0, [&detail] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            detail = box->informativeText();
            box->accept();
        }
    });
    dialogs.detailedMessage(QStringLiteral("保存文档失败。"), QStringLiteral("磁盘已满"));
    QCOMPARE(detail, QStringLiteral("磁盘已满"));

    using Overwrite = CUserDialogs::OverwriteAnswer;
    // Each button must give its own answer; the box is opened anew for each, with the list cleared
    // so that the count of three is that box's alone.
    for (const auto& [press, answer] : {std::pair{QStringLiteral("覆盖"), Overwrite::Overwrite},
                                        std::pair{QStringLiteral("另存为"), Overwrite::SaveAs},
                                        std::pair{QStringLiteral("取消"), Overwrite::Cancel}}) {
        buttons.clear();
        AnswerNextBox(&caption, &text, &buttons, press);
        QCOMPARE(dialogs.askOverwrite(QStringLiteral("改动了")), answer);
        QCOMPARE(text, QStringLiteral("改动了"));
        QCOMPARE(buttons.size(), 3);
    }
}

// Rows that expect Error leave the file empty, because commandLine() does not compare it there and
// asks only for an error text.
void TestShell::commandLine_data() {
    using Action = CCommandLineInfo::Action;
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QString>("file");
    QTest::newRow("nothing") << QStringList{} << Action::Run << QString();
    QTest::newRow("a file") << QStringList{"game.tqp"} << Action::Run << "game.tqp";
    QTest::newRow("print") << QStringList{"--print", "game.tqp"} << Action::Print << "game.tqp";
    QTest::newRow("print needs a file") << QStringList{"--print"} << Action::Error << QString();
    QTest::newRow("batch") << QStringList{"--batch"} << Action::Batch << QString();
    QTest::newRow("batch with a file")
        << QStringList{"--batch", "g.tqp"} << Action::Batch << "g.tqp";
    QTest::newRow("help") << QStringList{"--help"} << Action::Help << QString();
    QTest::newRow("version") << QStringList{"--version"} << Action::Version << QString();
    QTest::newRow("unknown option") << QStringList{"--frobnicate"} << Action::Error << QString();
    // Only the first name goes into the result's file. In the batch mode, the next row, a second
    // name is an error.
    QTest::newRow("two files: the first here, the second in a window of its own")
        << QStringList{"a.tqp", "b.tqp"} << Action::Run << "a.tqp";
    QTest::newRow("two files in the batch mode")
        << QStringList{"--batch", "a.tqp", "b.tqp"} << Action::Error << QString();
    // The option takes three values in this order: the record, the picture to write and its size.
    // A size of 0 and a missing size are both refused below.
    QTest::newRow("thumbnail") << QStringList{"--thumbnail", "g.tqp", "g.png", "128"}
                               << Action::Thumbnail << "g.tqp";
    QTest::newRow("thumbnail of no size")
        << QStringList{"--thumbnail", "g.tqp", "g.png", "0"} << Action::Error << QString();
    QTest::newRow("thumbnail without its size")
        << QStringList{"--thumbnail", "g.tqp", "g.png"} << Action::Error << QString();
    QTest::newRow("thumbnail and batch")
        << QStringList{"--thumbnail", "g.tqp", "g.png", "64", "--batch"} << Action::Error
        << QString();
    // The restore options belong to the batch mode: accepted here with --batch, refused in the
    // next row without it.
    QTest::newRow("batch restoring")
        << QStringList{"--restore", "--batch"} << Action::Batch << QString();
    QTest::newRow("restoring without the batch mode")
        << QStringList{"--no-restore", "g.tqp"} << Action::Error << QString();
    QTest::newRow("board as PDF") << QStringList{"--print-pdf", "b.pdf", "g.tqp"}
                                  << Action::PrintPdf << "g.tqp";
    // The output's ending may be in capitals, and --move goes with the board's PDF; further down
    // the same option with the figures is an error.
    QTest::newRow("board as PDF at a move")
        << QStringList{"--print-pdf", "b.PDF", "--move", "3", "g.tqp"} << Action::PrintPdf
        << "g.tqp";
    QTest::newRow("figures as PDF")
        << QStringList{"g.tqp", "--figures-pdf", "f.pdf"} << Action::FiguresPdf << "g.tqp";
    // Swapped arguments must not make the record the output.
    QTest::newRow("PDF named like a record")
        << QStringList{"--figures-pdf", "g.tqp", "f.pdf"} << Action::Error << QString();
    QTest::newRow("PDF without a record")
        << QStringList{"--print-pdf", "b.pdf"} << Action::Error << QString();
    QTest::newRow("PDF without its name")
        << QStringList{"--print-pdf"} << Action::Error << QString();
    QTest::newRow("two PDFs") << QStringList{"--print-pdf", "b.pdf", "--figures-pdf", "f.pdf",
                                             "g.tqp"}
                              << Action::Error << QString();
    QTest::newRow("figures at a move")
        << QStringList{"--figures-pdf", "f.pdf", "--move", "3", "g.tqp"} << Action::Error
        << QString();
    // After "--" what follows is a file name, even when it begins like an option.
    QTest::newRow("a file named like an option")
        << QStringList{"--", "--odd.tqp"} << Action::Run << "--odd.tqp";
}

// The settings of earlier versions move to ~/.config/triq/ once; a file already there wins.
void TestShell::oldSettingsMoved() {
    // Stands in for the user's configuration folder, so the moves happen entirely inside a
    // temporary place.
    QTemporaryDir home;
    const QString oldFolder = home.filePath(QStringLiteral(TRIQ_OLD_SETTINGS_ORGANISATION));
    const QString oldFile = oldFolder + QStringLiteral("/" TRIQ_OLD_SETTINGS_APPLICATION ".conf");
    const QString newFile = home.filePath(QStringLiteral("triq/triq.conf"));
    const QByteArray recent = "[Recent File List]\nFile1=/home/u/a.tqp\n";
    QVERIFY(QDir().mkpath(oldFolder));
    QVERIFY(WriteAll(oldFile, recent));

    QVERIFY(MoveOldSettings(home.path()));
    // The old folder goes as well once its file has moved, so the second call finds nothing to
    // move and returns false.
    QVERIFY(!QFileInfo::exists(oldFolder));
    QCOMPARE(ReadAll(newFile), recent);
    QVERIFY(!MoveOldSettings(home.path()));

    QVERIFY(QDir().mkpath(oldFolder));
    QVERIFY(WriteAll(oldFile, "[Recent File List]\nFile1=/old.tqp\n"));
    // Both files exist now: the result is false, the old file stays where it is, and the new one
    // keeps its content.
    QVERIFY(!MoveOldSettings(home.path()));
    QVERIFY(QFileInfo::exists(oldFile));
    QCOMPARE(ReadAll(newFile), recent);

    // A symbolic link in the old place is not followed.
    const QString elsewhere = home.filePath(QStringLiteral("elsewhere.conf"));
    // The new place must be free for this step, or the file there would already be reason enough
    // to refuse and the link would not be tested. The old file is removed next, because a link
    // cannot be made under a name that is taken.
    QVERIFY(QFile::rename(newFile, elsewhere));
    QVERIFY(QFile::remove(oldFile));
    QVERIFY(QFile::link(elsewhere, oldFile));
    QVERIFY(!MoveOldSettings(home.path()));
    QVERIFY(!QFileInfo::exists(newFile));
}

// The About box's texts are fixed, whatever the version is configured from.
void TestShell::aboutBoxTexts() {
    CAboutDlg about;
    QCOMPARE(about.windowTitle(), QStringLiteral("关于岚式三色围棋Triq"));
    QStringList texts;
    // The labels are found by type and not by name, so the test asks only that the texts appear
    // somewhere in the box; on failure, the first check prints all that were found.
    for (const QLabel* label : about.findChildren<QLabel*>())
        texts << label->text();
    QVERIFY2(texts.contains(QStringLiteral("岚式三色围棋Triq2.5版")), qPrintable(texts.join('|')));
    QVERIFY(texts.contains(QStringLiteral("岚式三色围棋规则与打谱程序：岚  2022-02-10")));
}

void TestShell::commandLine() {
    QFETCH(QStringList, args);
    QFETCH(CCommandLineInfo::Action, action);
    QFETCH(QString, file);
    // Parsing gives back a value and opens no window, so the rows need no fixture.
    const CCommandLineInfo info = ParseCommandLine(args);
    QCOMPARE(info.action, action);
    if (action != CCommandLineInfo::Action::Error)
        QCOMPARE(info.file, file);
    else
        QVERIFY(!info.error.isEmpty());
}

// Supplies main() with an application object, which the widgets need. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestShell)
#include "tst_shell.moc"
