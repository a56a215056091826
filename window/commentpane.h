// The comment pane: a dock beside the board showing the comment on the move on the board (move
// 0, the start, holds the comment on the whole game), editable. What the user types is written
// into the document when the edit is over: when the editor loses the focus, before any command
// runs (stepping, saving, New, ...), before the record is saved or replaced, and when the pane
// is closed; and, so that a crash loses nothing typed, whenever the typing pauses for a second
// (the record's recovery file follows the document). The writes of one edit join one undo
// step.
//
// The editor takes the keys only once it is clicked into; Escape gives them back. While it has
// them, the stepping keys that do not edit text (Page Up and Page Down, Ctrl+B and Ctrl+F,
// Ctrl+Home and Ctrl+End, Ctrl+Up and Ctrl+Down) still step, as they do from the board.
#pragma once

#include "record/clientdoc.h"

#include <QDockWidget>
#include <QPlainTextEdit>
#include <QTimer>

class CCommentPane : public QDockWidget, public CDocObserver {
    Q_OBJECT
public:
    CCommentPane(CClientDoc& doc, QWidget* parent = nullptr);
    ~CCommentPane() override;

    // Writes the edit in progress into the document; nothing when there is none.
    void commitEdit();
    bool hasPendingEdit() const { return m_bEdited; }
    // From now on the pane neither follows nor changes the document and sends no signals; for
    // the window's destruction, which moves the focus out of the editor.
    void detach();
    QPlainTextEdit* editor() const { return m_pEditor; }
    // The move whose comment the pane shows.
    int32_t shownMove() const { return m_nShownMove; }

signals:
    // The user closed the pane with its own close button.
    void closedByUser();
    // The editor started to differ from the document, or stopped.
    void pendingEditChanged();
    // Escape in the editor: the keys are to go back to the board.
    void leaveRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void OnDocumentChanged(const CClientDoc& doc, unsigned changes) override;

private:
    void Load();
    void SetEdited(bool edited);

    CClientDoc& m_doc;
    QPlainTextEdit* m_pEditor;
    QTimer m_pause; // runs from each keystroke; a second without one writes the edit
    int32_t m_nShownMove = 0;
    bool m_bEdited = false;  // the editor holds text the document does not have yet
    bool m_bLoading = false; // the editor's text is being set from the document
};
