// What the commands ask of the front end around the board: files, printing, the About box, the
// bars and panes, autoplay, and the questions a command asks before it acts. The desktop window
// (CMainFrame) is one; a front end without these services has none, and the commands that need
// it are disabled there.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

class CCommandHost {
public:
    virtual ~CCommandHost() = default;

    virtual void OnFileNew() = 0;
    virtual void OnFileOpen() = 0;
    virtual void OnFileSave() = 0;
    virtual void OnFileSaveAs() = 0;
    virtual void OnFileMruFile(int index) = 0; // 0 = newest
    virtual void OnFilePrint() = 0;
    virtual void OnFilePrintDirect() = 0;
    virtual void OnFilePrintPreview() = 0;
    virtual void OnFilePrintSetup() = 0;
    virtual void OnFilePrintFigures() = 0; // the record as figures, in the print preview
    virtual void OnAppAbout() = 0;
    virtual void OnAppExit() = 0;
    virtual void OnViewToolbar() = 0;
    virtual void OnViewStatusBar() = 0;
    virtual void OnFileExportPicture() = 0;
    virtual void OnFileExportText() = 0;
    virtual void OnEditCopy() = 0;
    virtual void OnAutoplay() = 0;          // starts or stops stepping forward by itself
    virtual void OnAutoplayInterval() = 0;  // asks for the time between two steps
    virtual void OnViewCommentPane() = 0;   // shows or hides the comment pane
    virtual void OnViewVariationPane() = 0; // shows or hides the variation pane
    virtual void OnFileGameInfo() = 0;      // edits the game information
    virtual void OnBoardCursor() = 0;       // turns playing from the keys on or off

    // Asks for a move number to go to; nothing when the question was cancelled.
    virtual std::optional<int32_t> AskMoveNumber(int32_t current, int32_t count) = 0;
    // Asks how many of the latest moves to number, the last choice offered; the answer is
    // within 1 to 99 and remembered. Nothing when the question was cancelled.
    virtual std::optional<int32_t> AskLastNumberCount() = 0;
    // Asks whether to delete the continuation of `moves` moves that starts at the next move;
    // true to delete it.
    virtual bool AskDeleteVariation(int32_t moves) = 0;

    // The menu text of recent file `index` ("&1 ...", UTF-8), or an empty string when there is
    // none.
    virtual std::string recentFileMenuText(int index) const = 0;
    virtual bool isToolBarShown() const = 0;
    virtual bool isStatusBarShown() const = 0;
    virtual bool isAutoplaying() const = 0;
    // True when autoplay runs or could start: the record has a move after the replay position.
    virtual bool canAutoplay() const = 0;
    virtual bool isCommentPaneShown() const = 0;
    virtual bool isVariationPaneShown() const = 0;
    virtual bool isBoardCursorOn() const = 0;
    // True while the comment pane holds an edit not yet written into the record.
    virtual bool hasPendingEdit() const = 0;
};
