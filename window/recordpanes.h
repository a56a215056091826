// The status-bar panes that say where the user is in the record: the position shown, the
// record's length and the next move ("第25手 / 共40手 · 下一手：白26"), the record's file name,
// marked "*" while it has unsaved changes, and the players once they are named.
#pragma once

#include "record/clientdoc.h"

#include <QObject>

class QLabel;
class QStatusBar;

// "第25手 / 共40手 · 下一手：白26"; "开局" in place of "第0手". The next move is always move
// m_nCurMove + 1, the one a click plays (inside the record it cuts the moves after it), with the
// colour name of its number.
QString MovePaneText(const CClientDoc& doc);
// The file's name without its folder, "未命名" before the first save, followed by "*" while the
// record is modified.
QString FilePaneText(const CClientDoc& doc);
// "张三 vs 李四" once either player is named (the other then "？"); empty otherwise.
QString PlayersPaneText(const GameInfo& info);

class CRecordPanes : public QObject, public CDocObserver {
    Q_OBJECT
public:
    // Adds the panes to the status bar, right of those added before, and keeps them up to date.
    // Like the "就绪" pane they give way to a command's prompt while it is shown.
    CRecordPanes(CClientDoc& doc, QStatusBar* bar);
    ~CRecordPanes() override;

protected:
    void OnDocumentChanged(const CClientDoc& doc, unsigned changes) override;

private:
    void Refresh();

    CClientDoc& m_doc;
    QLabel* m_pMove;
    QLabel* m_pFile;
    QLabel* m_pPlayers;
};
