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

bool CBatchRunner::runLine(const QString& rawLine, QString* error) {
    const QString line = rawLine.trimmed();
    if (line.isEmpty() || line.startsWith(u'#'))
        return true;
    static const QRegularExpression space(QStringLiteral("\\s+"));
    const qsizetype gap = line.indexOf(space);
    const QString word = gap < 0 ? line : line.left(gap);
    const QString rest = gap < 0 ? QString() : line.mid(gap).trimmed();
    const QStringList args = rest.isEmpty() ? QStringList() : rest.split(space);
    // A file name is the line's bytes, decoded as file names are.
    const QString path = QFile::decodeName(rest.toUtf8());

    auto bad = [error](const QString& text) {
        *error = text;
        return false;
    };
    auto needsNoArgument = [&] {
        return args.isEmpty() || bad(QStringLiteral("%1 不带参数").arg(word));
    };
    auto needsPath = [&] {
        return !rest.isEmpty() || bad(QStringLiteral("%1 需要一个文件路径").arg(word));
    };

    if (word == QLatin1String("click") || word == QLatin1String("rclick")) {
        int x = 0;
        int y = 0;
        if (args.size() != 2 || !ParseCoordinate(args[0], &x) || !ParseCoordinate(args[1], &y))
            return bad(QStringLiteral("%1 需要两个整数 X Y").arg(word));
        click(x, y, word == QLatin1String("rclick"));
        return true;
    }
    if (word == QLatin1String("command")) {
        if (args.size() != 1)
            return bad(QStringLiteral("command 需要一个命令名或命令号"));
        const CommandInfo* command = FindCommand(args[0]);
        if (!command)
            return bad(QStringLiteral("未知的命令：%1").arg(args[0]));
        if (m_frame.commands().run(command->id) == CCommandSet::RunResult::Disabled)
            m_out << "disabled " << args[0] << '\n';
        return true;
    }
    if (word == QLatin1String("new")) {
        if (!needsNoArgument())
            return false;
        m_frame.files().newRecord();
        return true;
    }
    if (word == QLatin1String("open")) {
        if (!needsPath())
            return false;
        if (m_frame.files().maybeSave())
            m_frame.files().openFile(path);
        return true;
    }
    if (word == QLatin1String("save")) {
        if (!needsPath())
            return false;
        m_frame.files().saveFileAs(path);
        return true;
    }
    if (word == QLatin1String("export")) {
        if (!needsPath())
            return false;
        if (!path.endsWith(QLatin1String(".png"), Qt::CaseInsensitive))
            return bad(QStringLiteral("export 的文件名须以 .png 结尾"));
        if (!WritePng(m_frame.view()->grabPicture(), path))
            return bad(QStringLiteral("无法写入图片：%1").arg(path));
        return true;
    }
    if (word == QLatin1String("dump")) {
        if (!needsNoArgument())
            return false;
        dump();
        return true;
    }
    return bad(QStringLiteral("未知的指令：%1").arg(word));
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

void CBatchRunner::dump() {
    const std::string text = DumpText(m_frame.document());
    m_out << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
