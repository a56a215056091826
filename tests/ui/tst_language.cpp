// The program in English and in Chinese: the menus, the toolbar, the status bar, the dialogs, the
// messages and --help speak the language chosen (English on an English system, Chinese on any
// other, --lang and the remembered choice over both), while the batch mode's output and the
// files it writes are the same in every language.
#include "uifixture.h"

#include "dialogs/aboutdlg.h"
#include "dialogs/gameinfodlg.h"
#include "dialogs/qtdialogs.h"
#include "window/language.h"
#include "window/recordfiles.h"
#include "window/viewsettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDockWidget>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QSet>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <tuple>

namespace {

// A Chinese character or Chinese punctuation, outside the names that stay Chinese in every
// language: the numerals of the centre coordinates (一–九) and the language's own name 中文.
bool HasChinese(QString text) {
    text.remove(QStringLiteral("中文"));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        const bool numeral = QStringView(u"一二三四五六七八九").contains(c);
        if ((u >= 0x2E80 && u <= 0x9FFF && !numeral) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}

// Every text of a menu and its submenus: titles, items and their status-bar prompts.
void MenuTexts(const QMenu* menu, QStringList& texts) {
    texts << menu->title();
    for (const QAction* action : menu->actions()) {
        if (action->isSeparator())
            continue;
        if (action->menu()) {
            MenuTexts(action->menu(), texts);
            continue;
        }
        texts << action->text() << action->statusTip();
    }
}

// The menus (the menu bar counts as one) in which two items share an access key, each as
// "TITLE: KEY".
QStringList SharedAccessKeys(const QMenuBar* bar) {
    QStringList shared;
    auto check = [&shared](const QString& title, const QList<QAction*>& actions) {
        QSet<QChar> keys;
        for (const QAction* action : actions) {
            const QString text = action->menu() ? action->menu()->title() : action->text();
            const qsizetype at = text.indexOf(u'&');
            if (at < 0 || at + 1 >= text.size())
                continue;
            const QChar key = text[at + 1].toLower();
            if (keys.contains(key))
                shared << title + QStringLiteral(": ") + key;
            keys.insert(key);
        }
    };
    check(QStringLiteral("menu bar"), bar->actions());
    std::function<void(const QMenu*)> walk = [&](const QMenu* menu) {
        check(menu->title(), menu->actions());
        for (const QAction* action : menu->actions())
            if (action->menu())
                walk(action->menu());
    };
    for (const QAction* action : bar->actions())
        walk(action->menu());
    return shared;
}

// What a dialog or pane shows: its title, labels, buttons, fields' hints and list headings.
QStringList WidgetTexts(const QWidget* widget) {
    QStringList texts{widget->windowTitle(), widget->toolTip()};
    for (const QLabel* label : widget->findChildren<QLabel*>())
        texts << label->text() << label->toolTip();
    for (const QAbstractButton* button : widget->findChildren<QAbstractButton*>())
        texts << button->text();
    for (const QLineEdit* edit : widget->findChildren<QLineEdit*>())
        texts << edit->placeholderText();
    for (const QTreeWidget* tree : widget->findChildren<QTreeWidget*>())
        for (int i = 0; i < tree->columnCount(); ++i)
            texts << tree->headerItem()->text(i);
    return texts;
}

QStringList Chinese(const QStringList& texts) {
    QStringList found;
    for (const QString& text : texts)
        if (HasChinese(text))
            found << text;
    return found;
}

// The texts of the modal dialog that `ask` opens, which is then closed.
QStringList ModalTexts(const std::function<void()>& ask) {
    QStringList texts;
    QTimer::singleShot(0, [&texts] {
        QWidget* dialog = QApplication::activeModalWidget();
        if (!dialog)
            return;
        texts = WidgetTexts(dialog);
        dialog->close();
    });
    ask();
    return texts;
}

struct Run {
    int status = -1;
    QByteArray out, err;
};

// The program with the locale `lang` (LANG and LC_ALL), the settings in `config`.
Run Triq(const QStringList& args, const QString& lang, const QString& config,
         const QByteArray& input = {}) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("LANGUAGE"));
    env.remove(QStringLiteral("LC_MESSAGES"));
    env.insert(QStringLiteral("LANG"), lang);
    env.insert(QStringLiteral("LC_ALL"), lang);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(TRIQ_BINARY), args);
    Run run;
    if (!process.waitForStarted(10000))
        return run;
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

const QString EN = QStringLiteral("en_US.UTF-8");
const QString ZH = QStringLiteral("zh_CN.UTF-8");

} // namespace

class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { UseTemporarySettings(); }
    void englishWindow();
    void chineseWindow();
    void englishDialogsAndMessages();
    void languageMenuRemembersTheChoice();
    void helpFollowsTheLanguage_data();
    void helpFollowsTheLanguage();
    void batchIsTheSameInEveryLanguage();
};

// Every menu item, prompt and toolbar tooltip, the caption, the status bar and the comment pane.
void TestLanguage::englishWindow() {
    const CTranslations english(Language::English);
    QVERIFY(english.loaded());
    QCOMPARE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    UiFixture f;
    // A variation at move 1, the second line current, up to a flower move next.
    f.play({{4, 4}});
    f.run(ID_BACK_ONE);
    f.play({{10, 10}, {16, 16}, {3, 3}, {5, 5}, {7, 7}, {9, 9}, {11, 11}, {13, 13}, {15, 15}});
    f.run(ID_VIEW_COMMENT_PANE);
    f.run(ID_VARIATION_PANE);
    QStringList texts{f.frame->windowTitle()};
    for (const QAction* action : f.frame->menuBar()->actions())
        MenuTexts(action->menu(), texts);
    const auto* toolBar = f.frame->findChild<QToolBar*>();
    QVERIFY(toolBar);
    for (const QAction* action : toolBar->actions())
        if (!action->isSeparator())
            texts << action->toolTip() << action->statusTip();
    texts << WidgetTexts(f.frame->statusBar());
    const QList<QDockWidget*> panes = f.frame->findChildren<QDockWidget*>();
    QCOMPARE(panes.size(), 2);
    for (const QDockWidget* pane : panes)
        texts << WidgetTexts(pane);
    // The 变化 pane's rows, with what they say to a screen reader.
    const auto* tree = f.frame->findChild<QTreeView*>();
    QVERIFY(tree);
    std::function<void(const QModelIndex&)> rows = [&](const QModelIndex& parent) {
        for (int r = 0; r < tree->model()->rowCount(parent); ++r) {
            const QModelIndex index = tree->model()->index(r, 0, parent);
            texts << index.data().toString()
                  << index.data(Qt::AccessibleDescriptionRole).toString();
            rows(index);
        }
    };
    rows(QModelIndex());
    texts << f.view().accessibleName();
    texts.removeAll(QString());
    QVERIFY(texts.size() > 150);
    QCOMPARE(Chinese(texts), QStringList());
    QVERIFY(texts.contains(QStringLiteral("&File")));
    QVERIFY(texts.contains(QStringLiteral("Number the last 10 moves")));
    QVERIFY(texts.contains(QStringLiteral("中文 (&Chinese)")));
    QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
        return t.startsWith(QLatin1String("Move 9 ")) &&
               t.endsWith(QStringLiteral(" / 9 moves · Next: Flower 10"));
    }));
    QVERIFY(std::any_of(texts.begin(), texts.end(), [](const QString& t) {
        return t.startsWith(QStringLiteral("Current line: 1—9 Black "));
    }));
    QVERIFY(texts.contains(QStringLiteral("Ready")));
    QCOMPARE(SharedAccessKeys(f.frame->menuBar()), QStringList());
}

// Without a translation installed every text is the Chinese of the sources.
void TestLanguage::chineseWindow() {
    const CTranslations chinese(Language::Chinese);
    UiFixture f;
    QStringList titles;
    for (const QAction* action : f.frame->menuBar()->actions())
        titles << action->menu()->title();
    QCOMPARE(Chinese(titles), titles);
    QCOMPARE(titles.first(), QStringLiteral("文件(&F)"));
    QCOMPARE(SharedAccessKeys(f.frame->menuBar()), QStringList());
    QCOMPARE(f.commands().action(ID_BACK_ONE)->toolTip(), QStringLiteral("后退1手"));
    QCOMPARE(f.commands().action(ID_LANGUAGE_ENGLISH)->text(), QStringLiteral("English(&E)"));
    // Qt's own dialogs speak Chinese with the program (Qt's translations are installed with it).
    QVERIFY(HasChinese(QCoreApplication::translate("QFileDialog", "Look in:")));
}

// The dialogs of the desktop and the messages a command and a file give.
void TestLanguage::englishDialogsAndMessages() {
    const CTranslations english(Language::English);
    QWidget parent;
    CQtDialogs dialogs;
    dialogs.setParentWidget(&parent);
    QStringList texts;
    texts << ModalTexts([&] { dialogs.askMoveNumber(3, 10); });
    texts << ModalTexts([&] { dialogs.askLastNumberCount(5); });
    texts << ModalTexts([&] { dialogs.askAutoplayInterval(1000); });
    texts << ModalTexts([&] { dialogs.askSave(QStringLiteral("Save?")); });
    texts << ModalTexts([&] { dialogs.askOverwrite(QStringLiteral("Overwrite?")); });
    texts << ModalTexts([&] {
        dialogs.askRestore(QStringLiteral("Restore?"), {{QStringLiteral("a.tqp"), true}});
    });
    texts << WidgetTexts(new CAboutDlg(&parent)) << WidgetTexts(new CGameInfoDlg({}, &parent));
    texts.removeAll(QString());
    QVERIFY(texts.size() > 40);
    QCOMPARE(Chinese(texts), QStringList());
    QVERIFY(texts.contains(QStringLiteral("Go to Move")));
    QVERIFY(texts.contains(QStringLiteral("&Discard")));

    // A fault of a text record quotes the text form's own words.
    QTemporaryDir dir;
    const QString bad = dir.filePath(QStringLiteral("bad.txt"));
    QFile file(bad);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Triq 文本棋谱\n赛事：X\n1 白 O O\n");
    file.close();
    UiFixture f;
    f.play({{4, 4}, {4, 4}});
    QVERIFY(!f.frame->files().openFile(QStringLiteral("/nonexistent/a.tqp")));
    QVERIFY(!f.frame->files().openFile(bad));
    QCOMPARE(f.dialogs.messages(),
             QStringList({QStringLiteral("Illegal move!"),
                          QStringLiteral("Failed to open the document."),
                          QStringLiteral("The text record has a fault: line 3: expected the "
                                         "colour “黑” of move 1, not “白”.")}));
}

// 查看 → 语言 checks the language spoken, and a choice is kept for the next start.
void TestLanguage::languageMenuRemembersTheChoice() {
    const CTranslations chinese(Language::Chinese);
    UiFixture f;
    QVERIFY(f.commands().action(ID_LANGUAGE_CHINESE)->isChecked());
    f.run(ID_LANGUAGE_ENGLISH);
    QVERIFY(f.commands().action(ID_LANGUAGE_ENGLISH)->isChecked());
    QVERIFY(!f.commands().action(ID_LANGUAGE_CHINESE)->isChecked());
    QCOMPARE(StoredLanguage(), Language::English);
    QCOMPARE(ChooseLanguage(std::nullopt), Language::English);
    QCOMPARE(ChooseLanguage(Language::Chinese), Language::Chinese);
    QCOMPARE(f.dialogs.messages().size(), 1);
    f.run(ID_LANGUAGE_CHINESE);
    QCOMPARE(StoredLanguage(), Language::Chinese);
}

void TestLanguage::helpFollowsTheLanguage_data() {
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("stored"); // View/Language in the settings, or empty
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("english");
    const QStringList help{QStringLiteral("--help")};
    QTest::newRow("English system") << EN << QString() << help << true;
    QTest::newRow("Chinese system") << ZH << QString() << help << false;
    QTest::newRow("C locale") << QStringLiteral("C") << QString() << help << false;
    QTest::newRow("German system") << QStringLiteral("de_DE.UTF-8") << QString() << help << false;
    QTest::newRow("--lang en") << ZH << QString() << QStringList{"--lang", "en", "--help"} << true;
    QTest::newRow("--lang after --help")
        << ZH << QString() << QStringList{"--help", "--lang", "en"} << true;
    QTest::newRow("--lang zh") << EN << QString() << QStringList{"--lang", "zh", "-h"} << false;
    QTest::newRow("chosen zh") << EN << QStringLiteral("zh") << help << false;
    QTest::newRow("chosen en") << ZH << QStringLiteral("en") << help << true;
    QTest::newRow("--lang over chosen")
        << ZH << QStringLiteral("en") << QStringList{"--lang", "zh", "--help"} << false;
    // A bad command line is answered with the usage text, in the same language.
    QTest::newRow("error, English")
        << EN << QString() << QStringList{"--scale", "7", "a.tqp"} << true;
    QTest::newRow("error, Chinese")
        << ZH << QString() << QStringList{"--scale", "7", "a.tqp"} << false;
}

void TestLanguage::helpFollowsTheLanguage() {
    QFETCH(QString, lang);
    QFETCH(QString, stored);
    QFETCH(QStringList, args);
    QFETCH(bool, english);
    QTemporaryDir config;
    if (!stored.isEmpty()) {
        QSettings settings(config.path() + QStringLiteral("/" TRIQ_SETTINGS_ORGANISATION
                                                          "/" TRIQ_SETTINGS_APPLICATION ".conf"),
                           QSettings::IniFormat);
        settings.setValue(QStringLiteral("View/Language"), stored);
    }
    const Run run = Triq(args, lang, config.path());
    const QString text = QString::fromUtf8(run.out + run.err);
    QVERIFY2(text.count(u'\n') > 40, qPrintable(text));
    if (english) {
        QVERIFY2(!HasChinese(text), qPrintable(text));
        QVERIFY(text.contains(QLatin1String("Usage: triq")));
        QVERIFY(text.contains(QLatin1String("--lang zh|en")));
    } else {
        QVERIFY(text.contains(QStringLiteral("用法：triq")));
    }
}

// The batch mode is an interface: the same output, messages and files under any language.
void TestLanguage::batchIsTheSameInEveryLanguage() {
    QTemporaryDir dir;
    const QByteArray script = QStringLiteral("click 4 4\nclick 4 4\nclick 16 4\n"
                                             "command ID_RCLICK_DELETE_STONE\nrclick 16 4\n"
                                             "command ID_BACK_ONE\nopen DIR/none.tqp\n"
                                             "dump\nsave DIR/LANG.tqp\nsave DIR/LANG.txt\n"
                                             "dump\ncommand ID_NOPE\n")
                                  .replace(QLatin1String("DIR"), dir.path())
                                  .toUtf8();
    QList<Run> runs;
    for (const auto& [lang, args, name] :
         {std::tuple{ZH, QStringList{"--batch"}, "zh"},
          std::tuple{EN, QStringList{"--batch"}, "en"},
          std::tuple{EN, QStringList{"--lang", "en", "--batch"}, "lang"}}) {
        QTemporaryDir config;
        runs << Triq(args, lang, config.path(), QByteArray(script).replace("LANG", name));
        for (const char* ending : {".tqp", ".txt"})
            QVERIFY(QFile::exists(dir.filePath(QLatin1String(name) + QLatin1String(ending))));
    }
    QVERIFY(runs[0].out.contains("message 禁手!"));
    QVERIFY(runs[0].out.contains("message 打开文档失败。"));
    QVERIFY(runs[0].err.contains("未知的命令"));
    for (int i = 1; i < runs.size(); ++i) {
        QCOMPARE(runs[i].status, runs[0].status);
        QCOMPARE(runs[i].out, QByteArray(runs[0].out).replace("zh.t", i == 1 ? "en.t" : "lang.t"));
        QCOMPARE(runs[i].err, runs[0].err);
    }
    auto bytes = [&dir](const char* name) {
        QFile file(dir.filePath(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (const char* ending : {".tqp", ".txt"}) {
        const QByteArray zh = bytes(qPrintable(QStringLiteral("zh") + QLatin1String(ending)));
        QVERIFY(!zh.isEmpty());
        QCOMPARE(bytes(qPrintable(QStringLiteral("en") + QLatin1String(ending))), zh);
        QCOMPARE(bytes(qPrintable(QStringLiteral("lang") + QLatin1String(ending))), zh);
    }
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
