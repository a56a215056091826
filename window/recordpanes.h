// The status-bar panes that say where the user is in the record: the position shown, the
// record's length and the next move ("第25手 / 共40手 · 下一手：白26"), the record's file name,
// marked "*" while it has unsaved changes, and the players once they are named.
#pragma once

#include "record/clientdoc.h"
#include "view/coordinates.h"

#include <QObject>

class CClientView;
class QLabel;
class QStatusBar;

// "第25手 / 共40手 · 下一手：白26"; "开局" in place of "第0手". The next move is always move
// m_nCurMove + 1, the one a click plays (inside the record it starts another continuation), with
// the colour name of its number. The move shown is followed by its point, named in the view's
// coordinates ("第25手 C六"; none for a pass), and " · 有注释" follows when it carries a comment.
// When the next move has alternatives, " · 变化 2/3" says which of them the current line takes.
QString MovePaneText(const CClientDoc& doc,
                     CoordinateStyle coordinates = CoordinateStyle::CentreRelative);
// The file's name without its folder, or the record's title while it has no file ("Triq" for a
// new record, as the save question says), followed by "*" while the record is modified.
QString FilePaneText(const CClientDoc& doc);
// "张三 vs 李四" once either player is named (the other then "？"); empty otherwise.
QString PlayersPaneText(const GameInfo& info);

class CRecordPanes : public QObject, public CDocObserver {
    Q_OBJECT
public:
    // Adds the panes to the status bar, right of those added before, and keeps them up to date.
    // Like the "就绪" pane they give way to a command's prompt while it is shown.
    CRecordPanes(CClientDoc& doc, const CClientView& view, QStatusBar* bar);
    ~CRecordPanes() override;

protected:
    void OnDocumentChanged(const CClientDoc& doc, unsigned changes) override;

private:
    void Refresh();

    CClientDoc& m_doc;
    const CClientView& m_view;
    QLabel* m_pMove;
    QLabel* m_pFile;
    QLabel* m_pPlayers;
};
