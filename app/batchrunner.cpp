#include "batchrunner.h"

#include "dialogs/scripteddialogs.h"
#include "input/commandset.h"
#include "record/dumptext.h"
#include "view/boardgeometry.h"
#include "view/clientview.h"
#include "window/mainframe.h"
#include "window/picturesexport.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextStream>

#include <limits>

namespace {

// A cell coordinate whose pixel 30 * v still fits the view's integers.
bool ParseCoordinate(const QString& text, int* value) {
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    constexpr qlonglong limit = std::numeric_limits<int>::max() / CELL_PIXELS - 1;
    if (!ok || v < -limit || v > limit)
        return false;
    *value = static_cast<int>(v);
    return true;
}

} // namespace

CBatchRunner::CBatchRunner(CMainFrame& frame, CScriptedDialogs& dialogs, QTextStream& out,
                           QTextStream& err)
    : m_frame(frame), m_out(out), m_err(err) {
    dialogs.setMessageSink([this](const QString& text) {
        m_out << "message " << text << '\n';
        m_out.flush();
    });
}

int CBatchRunner::run(QIODevice& in) {
    int lineNumber = 0;
    for (;;) {
        QByteArray line = in.readLine(MAX_LINE_BYTES + 2);
        if (line.isEmpty())
            break;
        ++lineNumber;
        QString error;
        if (line.endsWith('\n'))
            line.chop(1);
        bool good = line.size() <= MAX_LINE_BYTES;
        if (!good)
            error = QStringLiteral("行太长（超过 1 MB）");
        if (line.endsWith('\r'))
            line.chop(1);
        if (lineNumber == 1 && line.startsWith("\xEF\xBB\xBF"))
            line.remove(0, 3); // a byte order mark
        if (good)
            good = runLine(line, &error);
        if (!good) {
            m_out.flush();
            m_err << "triq: 第 " << lineNumber << " 行：" << error << '\n';
            m_err.flush();
            return BAD_INPUT;
        }
        m_out.flush();
        if (m_frame.hasClosed())
            break;
    }
    return OK;
}

bool CBatchRunner::runLine(const QByteArray& bytes, QString* error) {
    if (bytes.trimmed().startsWith('#'))
        return true; // a comment, whatever its bytes
    if (bytes.contains('\0')) {
        *error = QStringLiteral("含有 NUL 字符");
        return false;
    }
    // A file name too: Qt takes names as UTF-8, so one that is not could only be replaced by
    // another name.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (utf8.hasError()) {
        *error = QStringLiteral("含有无效的 UTF-8");
        return false;
    }
    return runLine(text, error);
}

struct CBatchRunner::Line {
    QString word;
    QString rest;
    QStringList args;
    QString path;
};

namespace {

bool Bad(QString* error, const QString& text) {
    *error = text;
    return false;
}

} // namespace

bool CBatchRunner::runLine(const QString& rawLine, QString* error) {
    const QString text = rawLine.trimmed();
    if (text.isEmpty() || text.startsWith(u'#'))
        return true;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const qsizetype gap = text.indexOf(space);
    Line line;
    line.word = gap < 0 ? text : text.left(gap);
    line.rest = gap < 0 ? QString() : text.mid(gap).trimmed();
    line.args = line.rest.isEmpty() ? QStringList() : line.rest.split(space);
    // A file name is the line's bytes, decoded as file names are.
    line.path = QFile::decodeName(line.rest.toUtf8());

    enum class Takes { Words, Nothing, Path };
    static const struct {
        const char* word;
        Takes takes;
        bool (CBatchRunner::*run)(const Line&, QString*);
    } instructions[] = {
        {"click", Takes::Words, &CBatchRunner::runClick},
        {"rclick", Takes::Words, &CBatchRunner::runClick},
        {"command", Takes::Words, &CBatchRunner::runCommand},
        {"new", Takes::Nothing, &CBatchRunner::runNew},
        {"open", Takes::Path, &CBatchRunner::runOpen},
        {"save", Takes::Path, &CBatchRunner::runSave},
        {"export", Takes::Path, &CBatchRunner::runExport},
        {"dump", Takes::Nothing, &CBatchRunner::runDump},
        {"tree", Takes::Nothing, &CBatchRunner::runTree},
    };
    for (const auto& instruction : instructions) {
        if (line.word != QLatin1String(instruction.word))
            continue;
        if (instruction.takes == Takes::Nothing && !line.args.isEmpty())
            return Bad(error, QStringLiteral("%1 不带参数").arg(line.word));
        if (instruction.takes == Takes::Path && line.rest.isEmpty())
            return Bad(error, QStringLiteral("%1 需要一个文件路径").arg(line.word));
        return (this->*instruction.run)(line, error);
    }
    return Bad(error, QStringLiteral("未知的指令：%1").arg(line.word));
}

bool CBatchRunner::runClick(const Line& line, QString* error) {
    int x = 0;
    int y = 0;
    if (line.args.size() != 2 || !ParseCoordinate(line.args[0], &x) ||
        !ParseCoordinate(line.args[1], &y))
        return Bad(error, QStringLiteral("%1 需要两个整数 X Y").arg(line.word));
    click(x, y, line.word == QLatin1String("rclick"));
    return true;
}

bool CBatchRunner::runCommand(const Line& line, QString* error) {
    if (line.args.size() != 1)
        return Bad(error, QStringLiteral("command 需要一个命令名或命令号"));
    const CommandInfo* command = FindCommand(line.args[0]);
    if (!command)
        return Bad(error, QStringLiteral("未知的命令：%1").arg(line.args[0]));
    if (m_frame.commands().run(command->id) == CCommandSet::RunResult::Disabled)
        m_out << "disabled " << line.args[0] << '\n';
    return true;
}

bool CBatchRunner::runNew(const Line&, QString*) {
    m_frame.files().newRecord();
    return true;
}

bool CBatchRunner::runOpen(const Line& line, QString*) {
    if (m_frame.files().maybeSave())
        m_frame.files().openFile(line.path);
    return true;
}

bool CBatchRunner::runSave(const Line& line, QString*) {
    m_frame.files().saveFileAs(line.path);
    return true;
}

bool CBatchRunner::runExport(const Line& line, QString* error) {
    if (!line.path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
        return Bad(error, QStringLiteral("export 的文件名须以 .png 结尾"));
    if (!WritePng(m_frame.view()->grabPicture(), line.path))
        return Bad(error, QStringLiteral("无法写入图片：%1").arg(line.path));
    return true;
}

bool CBatchRunner::runDump(const Line&, QString*) {
    const std::string text = DumpText(m_frame.document());
    m_out << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return true;
}

bool CBatchRunner::runTree(const Line&, QString*) {
    const std::string text = m_frame.document().TreeText();
    m_out << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return true;
}

// A real press and release of the button at the cell's centre pixel, through the view's own
// mouse handling.
void CBatchRunner::click(int x, int y, bool right) {
    CClientView* view = m_frame.view();
    const QPointF local = view->widgetPointOf(QPointF(CELL_PIXELS * x, CELL_PIXELS * y));
    const QPointF global = view->mapToGlobal(local);
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(view, &release);
}
