// What the command handlers act on: the document, its view, and the services of the main window
// and the application (files, printing, About, exit, the bars).
#pragma once

#include <QString>

class CClientDoc;
class CClientView;

class CAppServices {
public:
    virtual ~CAppServices() = default;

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
    virtual void OnEditUndo() = 0;
    virtual void OnEditRedo() = 0;
    // Asks how many of the latest moves to number, the last choice offered, and numbers them.
    virtual void OnShowLastN() = 0;
    virtual void OnAutoplay() = 0;         // starts or stops stepping forward by itself
    virtual void OnAutoplayInterval() = 0; // asks for the time between two steps
    virtual void OnViewCommentPane() = 0;  // shows or hides the comment pane
    virtual void OnFileGameInfo() = 0;     // edits the game information

    // The menu text of recent file `index` ("&1 ..."), or an empty string when there is none.
    virtual QString recentFileMenuText(int index) const = 0;
    virtual bool isToolBarShown() const = 0;
    virtual bool isStatusBarShown() const = 0;
    virtual bool canUndo() const = 0;
    virtual bool canRedo() const = 0;
    virtual bool isAutoplaying() const = 0;
    // True when autoplay runs or could start: the record has a move after the replay position.
    virtual bool canAutoplay() const = 0;
    virtual bool isCommentPaneShown() const = 0;
    // True while the comment pane holds an edit not yet written into the record.
    virtual bool hasPendingEdit() const = 0;
};

struct CommandContext {
    CClientDoc& doc;
    CClientView& view;
    CAppServices& app;
};
