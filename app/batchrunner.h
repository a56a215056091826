// The batch mode: commands read line by line (commands/batchscript.h) and run on the main
// window's document, view and command handlers, with the window never shown. Messages print as
// "message TEXT"; the save question is answered No. See the README for the command set.
#pragma once

#include "commands/batchscript.h"

#include <QByteArray>
#include <QString>

class CMainFrame;
class CScriptedDialogs;
class QIODevice;
class QTextStream;

class CBatchRunner : public CBatchHost {
public:
    // Exit statuses.
    static constexpr int OK = CBatchScript::OK;
    static constexpr int BAD_INPUT = CBatchScript::BAD_INPUT;

    // The longest line read, without its line break.
    static constexpr qsizetype MAX_LINE_BYTES = qsizetype(CBatchScript::MAX_LINE_BYTES);

    CBatchRunner(CMainFrame& frame, CScriptedDialogs& dialogs, QTextStream& out, QTextStream& err);

    // Runs every line; stops at the first bad line (BAD_INPUT) or when the window closes.
    int run(QIODevice& in);

    // The instructions' work in the window.
    void Click(int x, int y, bool right) override;
    bool RunCommand(CommandId id) override;
    void NewRecord() override;
    void Open(const std::string& path) override;
    void Save(const std::string& path) override;
    std::optional<std::string> Export(const std::string& path) override;
    const CClientDoc& Document() const override;
    bool HasClosed() const override;

private:
    CMainFrame& m_frame;
    QTextStream& m_out;
    QTextStream& m_err;
    CBatchScript m_script;
};
