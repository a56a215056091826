// CMainFrame: the program's one top-level window. It carries the fixed caption, the menu bar and
// toolbar built from the command table, the status bar with its prompt pane, the panes naming
// the position, the file and the players, the pane naming the right-click tool and number mode
// and three lock indicators, the board view, which takes the mouse wheel and dropped record
// files, and beside it the comment pane and the 变化 pane (each hidden unless the user showed it
// last time). It runs autoplay. It
// serves the commands of the file, edit, print, help and view menus (CCommandHost), keeps the
// undo history, and re-evaluates every command's state whenever the document changes.
#pragma once

#include "commands/commandhost.h"
#include "input/commandset.h"
#include "printjobs.h"
#include "recentfilelist.h"
#include "record/clientdoc.h"
#include "record/undohistory.h"
#include "recordfiles.h"

#include <QMainWindow>

class CAutoPlay;
class CCommentPane;
class CClientView;
class CRecordPanes;
class CUserDialogs;
class CVariationPane;
class QLabel;
class QToolBar;

// "岚式三色围棋Triq2.5  …… 岚式围棋Huaqi单机打谱程序 ……"
extern const QString MAIN_FRAME_CAPTION;

class CMainFrame : public QMainWindow, public CCommandHost, public CDocObserver {
    Q_OBJECT
public:
    CMainFrame(CClientDoc& doc, CUserDialogs& dialogs, QWidget* parent = nullptr);
    ~CMainFrame() override;

    CClientDoc& document() const { return m_doc; }
    CClientView* view() const { return m_pView; }
    CCommandSet& commands() const { return *m_pCommands; }
    CRecordFiles& files() { return m_files; }
    CPrintJobs& printJobs() { return m_print; }
    CRecentFileList& recentFiles() { return m_recent; }
    CUndoHistory& history() { return m_history; }
    QToolBar* toolBar() const { return m_pToolBar; }
    CAutoPlay& autoPlay() const { return *m_pAutoPlay; }
    CCommentPane& commentPane() const { return *m_pCommentPane; }
    CVariationPane& variationPane() const { return *m_pVariationPane; }
    // True once the window accepted to close (exit, or the close box).
    bool hasClosed() const { return m_bClosed; }
    // Before the window is first shown: makes it smaller where it would not fit `room` (the
    // screen's free area) with its frame, down to its minimum size; the board scales with it.
    void FitToScreen(const QRect& room);
    // Gives the keys to the board: after another record is shown, and when the comment pane
    // lets them go.
    void FocusBoard();
    // From now on the view's coordinates are those of the settings, and a change is kept there
    // for the next run (the window does this; the batch mode keeps the default).
    void UseStoredCoordinates();
    // The same for whether the board letters the other continuations (查看 → 显示变化).
    void UseStoredVariationLetters();

    // ---- CCommandHost ----------------------------------------------------------------------
    void OnFileNew() override;
    void OnFileOpen() override;
    void OnFileSave() override;
    void OnFileSaveAs() override;
    void OnFileMruFile(int index) override;
    void OnFilePrint() override;
    void OnFilePrintDirect() override;
    void OnFilePrintPreview() override;
    void OnFilePrintSetup() override;
    void OnFilePrintFigures() override;
    void OnAppAbout() override;
    void OnAppExit() override;
    void OnViewToolbar() override;
    void OnViewStatusBar() override;
    void OnFileExportPicture() override;
    void OnFileExportText() override;
    void OnEditCopy() override;
    void OnAutoplay() override;
    void OnAutoplayInterval() override;
    void OnViewCommentPane() override;
    void OnViewVariationPane() override;
    void OnFileGameInfo() override;
    void OnBoardCursor() override;
    std::optional<int32_t> AskMoveNumber(int32_t current, int32_t count) override;
    std::optional<int32_t> AskLastNumberCount() override;
    bool AskDeleteVariation(int32_t moves) override;
    std::string recentFileMenuText(int index) const override;
    bool isToolBarShown() const override;
    bool isStatusBarShown() const override;
    bool isAutoplaying() const override;
    bool canAutoplay() const override;
    bool isCommentPaneShown() const override;
    bool isVariationPaneShown() const override;
    bool hasPendingEdit() const override;
    bool isBoardCursorOn() const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    QMenu* createPopupMenu() override;
    void OnDocumentChanged(const CClientDoc& doc, unsigned changes) override;

private:
    void CreateToolBar();
    void CreateStatusBar();
    void CreateCommentPane();
    void CreateVariationPane();
    // The panes beside the board: the window widens for the first one shown and gives the room
    // back once none is.
    bool isSidePaneShown() const;
    void ShowSidePane(QDockWidget* pane, bool show);
    void WidenForSidePane(const QDockWidget* pane);
    void NarrowAfterSidePanes();
    void SizeToBoard();

    CClientDoc& m_doc;
    CUserDialogs& m_dialogs;
    CRecentFileList m_recent;
    CRecordFiles m_files;
    CUndoHistory m_history;
    CClientView* m_pView;
    CCommandSet* m_pCommands;
    CPrintJobs m_print;
    QToolBar* m_pToolBar = nullptr;
    CAutoPlay* m_pAutoPlay = nullptr;
    CCommentPane* m_pCommentPane = nullptr;
    CVariationPane* m_pVariationPane = nullptr;
    int m_nPaneRoom = 0; // the width the window grew by for the panes beside the board
    bool m_bClosed = false;
    bool m_bStoresCoordinates = false;
    bool m_bStoresVariationLetters = false;
};
