// The window around the board: record files dropped on it, the status-bar pane naming the
// right-click tool and the move-number mode, and the pictures of the extension buttons.
#include "uifixture.h"

#include "app/appstyle.h"
#include "view/coordinates.h"
#include "window/modepane.h"

#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTemporaryDir>
#include <QUrl>

Q_DECLARE_METATYPE(CUserDialogs::SaveAnswer)

Q_DECLARE_METATYPE(CoordinateStyle)
Q_DECLARE_METATYPE(Cell)

namespace {

const QString THREE_MOVES = QStringLiteral(TRIQ_TEST_DATA "/three-moves.tqp");

// Drags the URLs over the window's centre and drops them; true when the window took the drag.
bool Drop(QWidget& window, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = window.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &drop);
    QCoreApplication::processEvents(); // the drop's work waits until the drop is over
    return true;
}

QString PaneText(UiFixture& f) {
    auto* pane = f.frame->statusBar()->findChild<QLabel*>(QStringLiteral("ModePane"));
    return pane ? pane->text() : QString();
}

} // namespace

class TestWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() {
        UseTemporarySettings();
        ClearRecentFileSettings();
    }

    void droppedRecordOpens_data();
    void droppedRecordOpens();
    void droppedTextRecordOpens();
    void refusedDrop_data();
    void refusedDrop();
    void dragWithoutFilesIsNotTaken();
    void paneNamesToolAndNumbers();
    void coordinateLabels_data();
    void coordinateLabels();
    void bothCoordinateStyles();
    void extensionButtonPictures();
    void startUpLoadsNoImagePlugin();
};

void TestWindow::droppedRecordOpens_data() {
    QTest::addColumn<bool>("modified");
    QTest::addColumn<CUserDialogs::SaveAnswer>("answer");
    QTest::addColumn<bool>("opens");

    QTest::newRow("unmodified: no question") << false << CUserDialogs::SaveAnswer::No << true;
    QTest::newRow("modified, not saved") << true << CUserDialogs::SaveAnswer::No << true;
    QTest::newRow("modified, cancelled") << true << CUserDialogs::SaveAnswer::Cancel << false;
}

void TestWindow::droppedRecordOpens() {
    QFETCH(bool, modified);
    QFETCH(CUserDialogs::SaveAnswer, answer);
    QFETCH(bool, opens);
    UiFixture f;
    if (modified)
        f.play({{4, 4}});
    f.dialogs.queueSaveAnswer(answer);
    QVERIFY(Drop(*f.frame, {QUrl::fromLocalFile(THREE_MOVES)}));
    QCOMPARE(f.dialogs.saveQuestions().size(), modified ? 1 : 0);
    QCOMPARE(f.doc.title() == "three-moves.tqp", opens);
    QCOMPARE(f.doc.moveCount(), opens ? 3 : 1);
    QCOMPARE(f.dialogs.messages(), QStringList());
}

// A record in its text form opens as a .tqp file does.
void TestWindow::droppedTextRecordOpens() {
    QTemporaryDir dir;
    const QString text = dir.filePath(QStringLiteral("three-moves.txt"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Triq 文本棋谱\n\n1 黑 F六 4,4\n2 白 六F 16,16\n3 黑 虚着\n");
    file.close();
    UiFixture f;
    QVERIFY(Drop(*f.frame, {QUrl::fromLocalFile(text)}));
    QCOMPARE(f.doc.title(), std::string("three-moves.txt"));
    QCOMPARE(f.doc.moveCount(), 3);
    QCOMPARE(f.dialogs.messages(), QStringList());
}

void TestWindow::refusedDrop_data() {
    QTest::addColumn<QList<QUrl>>("urls");
    QTest::addColumn<QString>("message");

    QTest::newRow("another kind of file")
        << QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/tmp/notes.pdf"))}
        << QStringLiteral("不能打开“notes.pdf”：只能打开 .tqp 或 .txt 棋谱文件。");
    QTest::newRow("two records") << QList<QUrl>{QUrl::fromLocalFile(THREE_MOVES),
                                                QUrl::fromLocalFile(THREE_MOVES)}
                                 << QStringLiteral("一次只能打开一个棋谱文件。");
    QTest::newRow("a record on the web")
        << QList<QUrl>{QUrl(QStringLiteral("https://example.org/game.tqp"))}
        << QStringLiteral(
               "不能打开“https://example.org/game.tqp”：只能打开 .tqp 或 .txt 棋谱文件。");
}

// Refused with a message; no question, and the record stays.
void TestWindow::refusedDrop() {
    QFETCH(QList<QUrl>, urls);
    QFETCH(QString, message);
    UiFixture f;
    f.play({{4, 4}});
    QVERIFY(Drop(*f.frame, urls));
    QCOMPARE(f.dialogs.messages(), QStringList{message});
    QCOMPARE(f.dialogs.saveQuestions(), QStringList());
    QCOMPARE(f.doc.moveCount(), 1);
    QVERIFY(f.doc.IsModified());
}

void TestWindow::dragWithoutFilesIsNotTaken() {
    UiFixture f;
    QMimeData text;
    text.setText(QStringLiteral("黑27.-36"));
    QDragEnterEvent enter(QPoint(300, 300), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(f.frame.get(), &enter);
    QVERIFY(!enter.isAccepted());
    QVERIFY(f.frame->acceptDrops());
}

void TestWindow::paneNamesToolAndNumbers() {
    UiFixture f;
    QCOMPARE(PaneText(f), QStringLiteral("右键：未选定  手数：不显示"));
    const struct {
        CommandId id;
        const char* text;
    } steps[] = {
        {ID_RCLICK_BLACK_STAR, "右键：花棋串加黑星  手数：不显示"},
        {ID_SHOW_LAST_TEN, "右键：花棋串加黑星  手数：最后10手"},
        {ID_RCLICK_DELETE_STRING, "右键：删除棋串  手数：最后10手"},
        {ID_SHOW_ALL_NUMBERS, "右键：删除棋串  手数：全部"},
        {ID_RCLICK_DELETE_STONE, "右键：删除单个棋子  手数：全部"},
        {ID_SHOW_LAST_ONE, "右键：删除单个棋子  手数：最后1手"},
        {ID_RCLICK_WHITE_STAR, "右键：花棋串加白星  手数：最后1手"},
        {ID_RCLICK_RESTORE, "右键：加星花棋串复原  手数：最后1手"},
        {ID_HIDE_NUMBERS, "右键：加星花棋串复原  手数：不显示"},
    };
    for (const auto& step : steps) {
        f.commands().action(step.id)->trigger();
        QCOMPARE(PaneText(f), QString::fromUtf8(step.text));
        // The tool and the number mode just picked are both marked.
        QVERIFY(f.commands().action(step.id)->isChecked());
    }
    QCOMPARE(ModePaneText(f.view().rClickTool(), f.view().numberMode()), PaneText(f));
}

void TestWindow::coordinateLabels_data() {
    QTest::addColumn<CoordinateStyle>("style");
    QTest::addColumn<Cell>("cell");
    QTest::addColumn<QString>("label");
    const auto centre = CoordinateStyle::CentreRelative;
    const auto standard = CoordinateStyle::Standard;
    QTest::newRow("centre, top left") << centre << Cell{1, 1} << "I九";
    QTest::newRow("centre, the centre") << centre << Cell{10, 10} << "OO";
    QTest::newRow("centre, bottom right") << centre << Cell{19, 19} << "九I";
    QTest::newRow("standard, top left") << standard << Cell{1, 1} << "A19";
    QTest::newRow("standard, no I") << standard << Cell{9, 10} << "J10";
    QTest::newRow("standard, H before it") << standard << Cell{8, 12} << "H8";
    QTest::newRow("standard, bottom right") << standard << Cell{19, 19} << "T1";
    QTest::newRow("a pass has none") << standard << PASS_CELL << "";
}

void TestWindow::coordinateLabels() {
    QFETCH(CoordinateStyle, style);
    QFETCH(Cell, cell);
    QFETCH(QString, label);
    QCOMPARE(PointLabel(cell, style), label);
}

// 查看 → 坐标: the centre-relative labels until the standard ones are picked; those are drawn over
// the board's margins on screen and in the pictures, and the wood stays as it was. The window
// remembers the choice; a window that does not read it (the batch mode's) keeps the default.
void TestWindow::bothCoordinateStyles() {
    UiFixture f;
    f.frame->UseStoredCoordinates();
    f.play({{4, 4}, {16, 16}});
    QCOMPARE(f.view().coordinates(), CoordinateStyle::CentreRelative);
    QVERIFY(f.commands().action(ID_COORDINATES_CENTRE)->isChecked());
    const QImage centre = f.view().grabPicture();
    f.run(ID_COORDINATES_STANDARD);
    QVERIFY(f.commands().action(ID_COORDINATES_STANDARD)->isChecked());
    QVERIFY(!f.commands().action(ID_COORDINATES_CENTRE)->isChecked());
    const QImage standard = f.view().grabPicture();
    const QRect wood(14, 14, 571, 571);
    QCOMPARE(standard.copy(wood), centre.copy(wood));
    for (const QRect margin : {QRect(0, 0, 600, 14), QRect(0, 0, 14, 600)})
        QVERIFY(standard.copy(margin) != centre.copy(margin));
    // The screen shows what the picture shows.
    QCOMPARE(f.screen().copy(QRect(QPoint(), standard.size())),
             standard.convertToFormat(QImage::Format_RGB32));
    // The label of column 1 (A) stands above its line; none stands between two lines.
    auto inkIn = [&standard](const QRect& r) {
        int ink = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ink += IsDark(standard.pixel(x, y));
        return ink;
    };
    QVERIFY(inkIn(QRect(25, 2, 11, 10)) > 4);
    QCOMPARE(inkIn(QRect(40, 2, 5, 10)), 0);
    {
        UiFixture later;
        QCOMPARE(later.view().coordinates(), CoordinateStyle::CentreRelative);
        later.frame->UseStoredCoordinates();
        QCOMPARE(later.view().coordinates(), CoordinateStyle::Standard);
        later.run(ID_COORDINATES_CENTRE);
    }
    UiFixture last;
    last.frame->UseStoredCoordinates();
    QCOMPARE(last.view().coordinates(), CoordinateStyle::CentreRelative);
}

// The » of the menu bar and the toolbar: the same pictures as the common style's own, at every
// size it has them.
void TestWindow::extensionButtonPictures() {
    for (const char* name : {"fusion", "windows"}) {
        QStyle* base = QStyleFactory::create(QString::fromLatin1(name));
        CAppStyle style;
        style.setBaseStyle(base);
        for (QStyle::StandardPixmap kind : {QStyle::SP_ToolBarHorizontalExtensionButton,
                                            QStyle::SP_ToolBarVerticalExtensionButton}) {
            const QIcon ours = style.standardIcon(kind, nullptr, nullptr);
            const QIcon common = base->standardIcon(kind, nullptr, nullptr);
            QVERIFY(!common.availableSizes().isEmpty());
            for (const QSize& size : common.availableSizes())
                QCOMPARE(ours.pixmap(size).toImage(), common.pixmap(size).toImage());
        }
    }
}

// The window's first paint needs no image plugin (each loads its library and others with it:
// libjpeg, QtSvg) and not the print module (with Qt Print Support and Qt Svg): the dynamic
// linker's record of what the program loaded names none of them.
void TestWindow::startUpLoadsNoImagePlugin() {
    QTemporaryDir home;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // The desktop's theme and style may read pictures of their own.
    env.remove(QStringLiteral("QT_QPA_PLATFORMTHEME"));
    env.remove(QStringLiteral("QT_STYLE_OVERRIDE"));
    env.insert(QStringLiteral("TRIQ_EXIT_AFTER_FIRST_PAINT"), QStringLiteral("1"));
    env.insert(QStringLiteral("XDG_STATE_HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("files"));
    QProcess triq;
    triq.setProcessEnvironment(env);
    triq.start(QStringLiteral(TRIQ_PROBE_BINARY), QStringList());
    QVERIFY(triq.waitForFinished(30000));
    QCOMPARE(triq.exitCode(), 0);
    const QString loaded = QString::fromLocal8Bit(triq.readAllStandardError());
    QVERIFY2(loaded.contains(QStringLiteral("first paint after")), qPrintable(loaded.right(400)));
    QVERIFY2(loaded.contains(QStringLiteral("libQt6Widgets")), "LD_DEBUG names the libraries");
    for (const QString& library :
         {QStringLiteral("/imageformats/"), QStringLiteral("triq-print"),
          QStringLiteral("libQt6PrintSupport"), QStringLiteral("libQt6Svg")})
        QVERIFY2(!loaded.contains(library),
                 qPrintable(library + loaded.section(library, 1).left(200)));
}

QTEST_MAIN(TestWindow)
#include "tst_window.moc"
