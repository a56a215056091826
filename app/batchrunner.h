// The batch mode: commands read line by line and run on the main window's document, view and
// command handlers, with the window never shown. Messages print as "message TEXT"; the save
// question is answered No. See the README for the command set.
#pragma once

#include <QByteArray>
#include <QString>

class CMainFrame;
class CScriptedDialogs;
class QIODevice;
class QTextStream;

class CBatchRunner {
public:
    // Exit statuses.
    static constexpr int OK = 0;
    static constexpr int BAD_INPUT = 2;

    // The longest line read, without its line break.
    static constexpr qsizetype MAX_LINE_BYTES = 1024 * 1024;

    CBatchRunner(CMainFrame& frame, CScriptedDialogs& dialogs, QTextStream& out, QTextStream& err);

    // Runs every line; stops at the first bad line (BAD_INPUT) or when the window closes. The
    // input is bytes: a line holding a NUL, a line that is not UTF-8 and a line longer than
    // MAX_LINE_BYTES are bad.
    int run(QIODevice& in);
    // One line; false with a description when it is bad.
    bool runLine(const QByteArray& line, QString* error);

private:
    // A line split into its instruction word, the rest of the line, the rest's words and the
    // rest taken as a file name.
    struct Line;

    bool runLine(const QString& line, QString* error);
    // The instructions, each given the line (its arguments checked as the table says).
    bool runClick(const Line& line, QString* error);
    bool runCommand(const Line& line, QString* error);
    bool runNew(const Line& line, QString* error);
    bool runOpen(const Line& line, QString* error);
    bool runSave(const Line& line, QString* error);
    bool runExport(const Line& line, QString* error);
    bool runDump(const Line& line, QString* error);
    bool runTree(const Line& line, QString* error);
    void click(int x, int y, bool right);

    CMainFrame& m_frame;
    QTextStream& m_out;
    QTextStream& m_err;
};
