/*
 * Carries out a batch script on the main window. run() hands the script one line at a time, and
 * the script calls back into this class, its host, to click, run commands and work with files.
 * Script output and dialog messages share m_out, while errors go to m_err. Each write is flushed
 * at once, so that a program reading the output gets every answer as it is made.
 */
#include "batchrunner.h"

#include "dialogs/scripteddialogs.h"
#include "input/commandset.h"
#include "view/boardgeometry.h"
#include "view/clientview.h"
#include "window/mainframe.h"
#include "window/picturesexport.h"

#include <QCoreApplication>
#include <QFile>
#include <QIODevice>
#include <QMouseEvent>
#include <QTextStream>

namespace {

void Print(QTextStream& stream, std::string_view text) {
    // The size is passed because a string_view need not end in a null byte.
    stream << QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    stream.flush();
}

// A file name is the line's bytes, decoded as file names are.
QString PathOf(const std::string& path) {
    return QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size())));
}

} // namespace

CBatchRunner::CBatchRunner(CMainFrame& frame, CScriptedDialogs& dialogs, QTextStream& out,
                           QTextStream& err)
    : m_frame(frame), m_out(out), m_err(err),
      m_script(
          *this, [this](std::string_view text) { Print(m_out, text); },
          [this](std::string_view text) {
              // What m_out still holds leaves first, so that an error follows the output made
              // before it when both streams go to one place.
              m_out.flush();
              Print(m_err, text);
          }) {
    dialogs.setMessageSink([this](const QString& text) {
        m_out << "message " << text << '\n';
        m_out.flush();
    });
}

int CBatchRunner::run(QIODevice& in) {
    return m_script.Run([&in](std::string& line) {
        // Two bytes beyond the longest line leave room for its line break. A blank line still
        // arrives as its break, so an empty array means that nothing more can be read.
        const QByteArray bytes = in.readLine(MAX_LINE_BYTES + 2);
        line.assign(bytes.constData(), static_cast<size_t>(bytes.size()));
        return !bytes.isEmpty();
    });
}

// A real press and release of the button at the cell's centre pixel, through the view's own
// mouse handling.
void CBatchRunner::Click(int x, int y, bool right) {
    CClientView* view = m_frame.view();
    const QPointF local = view->widgetPointOf(QPointF(CELL_PIXELS * x, CELL_PIXELS * y));
    const QPointF global = view->mapToGlobal(local);
    const Qt::MouseButton button = right ? Qt::RightButton : Qt::LeftButton;
    QMouseEvent press(QEvent::MouseButtonPress, local, global, button, button, Qt::NoModifier);
    QCoreApplication::sendEvent(view, &press);
    // The buttons held are those after the event, so a release names its button but holds none.
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, button, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(view, &release);
}

bool CBatchRunner::RunCommand(CommandId id) {
    return m_frame.commands().run(id) != CCommandSet::RunResult::Disabled;
}

void CBatchRunner::NewRecord() { m_frame.files().newRecord(); }

void CBatchRunner::Open(const std::string& path) {
    if (m_frame.files().maybeSave())
        m_frame.files().openFile(PathOf(path));
}

void CBatchRunner::Save(const std::string& path) { m_frame.files().saveFileAs(PathOf(path)); }

std::optional<std::string> CBatchRunner::Export(const std::string& path) {
    if (!WritePng(m_frame.view()->grabPicture(), PathOf(path)))
        return "无法写入图片：" + path;
    return std::nullopt;
}

const CClientDoc& CBatchRunner::Document() const { return m_frame.document(); }

bool CBatchRunner::HasClosed() const { return m_frame.hasClosed(); }
