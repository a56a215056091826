#include "mainframe.h"

#include "autoplay.h"
#include "commentpane.h"
#include "modepane.h"
#include "picturesexport.h"
#include "recorddrop.h"
#include "recordpanes.h"
#include "res/identity.h"
#include "res/programicon.h"
#include "statusbarfit.h"
#include "textexport.h"
#include "variationpane.h"
#include "view/clientview.h"
#include "view/userdialogs.h"
#include "view/wheelstepper.h"
#include "viewsettings.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <functional>

namespace {

// Runs `then` once the widget has been painted for the first time, after that paint (queued to
// the event loop), and goes.
class CAfterFirstPaint : public QObject {
public:
    CAfterFirstPaint(QWidget* widget, std::function<void()> then)
        : QObject(widget), m_then(std::move(then)) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_then();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    std::function<void()> m_then;
};

} // namespace

const QString MAIN_FRAME_CAPTION = QStringLiteral(
    "岚式三色围棋Triq" TRIQ_VERSION_SHORT "  \u2026\u2026 岚式围棋Huaqi单机打谱程序 \u2026\u2026");

CMainFrame::CMainFrame(CClientDoc& doc, CUserDialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), m_doc(doc), m_dialogs(dialogs), m_files(doc, dialogs, m_recent),
      m_history(doc), m_pView(new CClientView(doc, dialogs, this)),
      m_pCommands(new CCommandSet(CommandContext{doc, m_pView->state(), &m_history, this}, this)),
      m_print(dialogs, *m_pView) {
    setWindowTitle(MAIN_FRAME_CAPTION);
    setCentralWidget(m_pView);
    m_pAutoPlay = new CAutoPlay(
        doc, m_pView, [this] { m_pCommands->run(ID_FORWARD_ONE); }, this);
    connect(m_pAutoPlay, &CAutoPlay::runningChanged, m_pCommands, &CCommandSet::update);
    // Escape leaves the board cursor without a command: its menu item follows.
    connect(m_pView, &CClientView::modesChanged, m_pCommands, &CCommandSet::update);
    m_pCommands->buildMenuBar(menuBar());
    CreateToolBar();
    CreateStatusBar();
    CreateCommentPane();
    CreateVariationPane();
    m_pCommands->addShortcutsTo(this);
    new CWheelStepper(m_pView, [this](bool forward) {
        m_pCommands->run(forward ? ID_FORWARD_ONE : ID_BACK_ONE);
    });
    new CRecordDrop(this, m_files, m_dialogs);

    m_recent.setOnChanged([this] { m_pCommands->update(); });
    m_doc.AddObserver(this);
    m_pCommands->update();
    SizeToBoard();

    // The window system decodes the icon's three sizes (about 1 ms) and hands them to the window
    // manager as the icon is set; the first paint need not wait for that.
    new CAfterFirstPaint(m_pView, [this] { setWindowIcon(ProgramIcon()); });
}

// The widgets go after this body: the pane must not write an edit, nor tell the commands, while
// the window around them is being taken down.
CMainFrame::~CMainFrame() {
    m_pCommentPane->detach();
    m_doc.RemoveObserver(this);
}

void CMainFrame::CreateToolBar() {
    m_pToolBar = new QToolBar(QStringLiteral("工具栏"), this);
    m_pToolBar->setObjectName(QStringLiteral("ToolBar"));
    m_pToolBar->setMovable(false);
    m_pToolBar->setFloatable(false);
    m_pToolBar->setAllowedAreas(Qt::TopToolBarArea);
    m_pCommands->buildToolBar(m_pToolBar);
    addToolBar(Qt::TopToolBarArea, m_pToolBar);
}

void CMainFrame::CreateStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(false);
    // The prompt pane shows "就绪" while no prompt is shown over it.
    auto* ready = new QLabel(QStringLiteral("就绪"), bar);
    ready->setObjectName(QStringLiteral("ReadyPane"));
    bar->addWidget(ready, 1);
    new CRecordPanes(m_doc, *m_pView, bar); // the status bar owns it
    bar->addPermanentWidget(new CModePane(*m_pView, bar));
    QList<QWidget*> giveWay{ready};
    for (const char* text : {"大写", "数字", "滚动"}) {
        auto* indicator = new QLabel(QString::fromUtf8(text), bar);
        indicator->setObjectName(QStringLiteral("Indicator"));
        indicator->setAlignment(Qt::AlignCenter);
        indicator->setFrameShape(QFrame::Panel);
        indicator->setFrameShadow(QFrame::Sunken);
        bar->addPermanentWidget(indicator);
        giveWay.insert(1, indicator);
    }
    // In a narrow window "就绪" gives way first, then the indicators from the right; only then
    // are the file, the players and the tool and number mode shortened. The move pane stays.
    new CStatusBarFit(bar, giveWay); // the status bar owns it
}

// Opens sized: the client area under the menu bar is 610 x 680 as long as that leaves the view
// room for the board and the caption line at their own size; otherwise it grows to give the view
// that room. The window may then be resized, down to half that size; the view scales the board
// to fit.
void CMainFrame::SizeToBoard() {
    const int bars = m_pToolBar->sizeHint().height() + statusBar()->sizeHint().height();
    const int client = std::max(680, bars + m_pView->sizeHint().height());
    resize(std::max(610, m_pView->sizeHint().width()), menuBar()->sizeHint().height() + client);
    setMinimumSize(size() / 2);
    // The panes left shown come beside the board rather than out of it.
    if (!m_pCommentPane->isHidden())
        WidenForSidePane(m_pCommentPane);
    else if (!m_pVariationPane->isHidden())
        WidenForSidePane(m_pVariationPane);
}

// The window manager's frame is not known before the window is first shown: this much is kept
// free for a title bar and the borders.
constexpr QSize FRAME_ALLOWANCE(16, 48);

void CMainFrame::FitToScreen(const QRect& room) {
    const QSize fits = (size().boundedTo(room.size() - FRAME_ALLOWANCE)).expandedTo(minimumSize());
    if (fits != size())
        resize(fits);
}

// Widens the window by the room the pane takes, as far as the screen allows, and remembers by
// how much, to give it back when no pane is shown.
void CMainFrame::WidenForSidePane(const QDockWidget* pane) {
    const int room = pane->sizeHint().width() +
                     style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, this);
    int wider = width() + room;
    if (const QScreen* s = screen())
        wider = std::min(wider, s->availableGeometry().width());
    m_nPaneRoom = std::max(0, wider - width());
    resize(width() + m_nPaneRoom, height());
}

// The keys go to the board unless the user is typing: the board has the focus from the start
// and again whenever another record is shown, and the pane's editor takes it only from a click
// into it (Escape gives it back). Clicks on the board take the focus, so that an edit in the
// comment pane ends before the click plays or edits; commands and file work end it too.
void CMainFrame::CreateCommentPane() {
    m_pCommentPane = new CCommentPane(m_doc, this);
    addDockWidget(Qt::RightDockWidgetArea, m_pCommentPane);
    m_pCommentPane->setVisible(StoredCommentPaneShown());
    m_pView->setFocusPolicy(Qt::ClickFocus);
    m_pView->setFocus(); // taken when the window is first activated
    m_pCommands->setBeforeRun([this] { m_pCommentPane->commitEdit(); });
    m_files.setBeforeFileWork([this] { m_pCommentPane->commitEdit(); });
    m_files.setAfterRecordReplaced([this] { FocusBoard(); });
    connect(m_pCommentPane, &CCommentPane::leaveRequested, this, &CMainFrame::FocusBoard);
    connect(m_pCommentPane, &CCommentPane::pendingEditChanged, m_pCommands, &CCommandSet::update);
    connect(m_pCommentPane, &CCommentPane::closedByUser, this, [this] {
        if (!isSidePaneShown())
            NarrowAfterSidePanes();
        StoreCommentPaneShown(false);
        m_pCommands->update();
    });
}

// Below the comment pane when both are shown. Like the comment pane it leaves the keys with the
// board until it is clicked into.
void CMainFrame::CreateVariationPane() {
    m_pVariationPane = new CVariationPane(m_doc, *m_pView, this);
    addDockWidget(Qt::RightDockWidgetArea, m_pVariationPane);
    m_pVariationPane->setVisible(StoredVariationPaneShown());
    connect(m_pVariationPane, &CVariationPane::leaveRequested, this, &CMainFrame::FocusBoard);
    connect(m_pVariationPane, &CVariationPane::closedByUser, this, [this] {
        if (!isSidePaneShown())
            NarrowAfterSidePanes();
        StoreVariationPaneShown(false);
        m_pCommands->update();
    });
}

void CMainFrame::FocusBoard() { m_pView->setFocus(Qt::OtherFocusReason); }

void CMainFrame::UseStoredCoordinates() {
    m_pView->SetCoordinates(StoredStandardCoordinates() ? CoordinateStyle::Standard
                                                        : CoordinateStyle::CentreRelative);
    if (m_bStoresCoordinates)
        return;
    m_bStoresCoordinates = true;
    connect(m_pView, &CClientView::modesChanged, this, [this] {
        const bool standard = m_pView->coordinates() == CoordinateStyle::Standard;
        if (standard != StoredStandardCoordinates())
            StoreStandardCoordinates(standard);
    });
}

void CMainFrame::UseStoredVariationLetters() {
    m_pView->state().SetVariationsShown(StoredVariationLettersShown());
    if (m_bStoresVariationLetters)
        return;
    m_bStoresVariationLetters = true;
    connect(m_pView, &CClientView::modesChanged, this, [this] {
        const bool shown = m_pView->state().variationsShown();
        if (shown != StoredVariationLettersShown())
            StoreVariationLettersShown(shown);
    });
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (!m_files.maybeSave()) {
        event->ignore();
        return;
    }
    m_bClosed = true;
    event->accept();
}

// The bars are shown and hidden with their menu items only.
QMenu* CMainFrame::createPopupMenu() { return nullptr; }

void CMainFrame::OnDocumentChanged(const CClientDoc&, unsigned) { m_pCommands->update(); }

// ---- File ------------------------------------------------------------------------------------

void CMainFrame::OnFileNew() { m_files.newRecord(); }
void CMainFrame::OnFileOpen() { m_files.open(); }
void CMainFrame::OnFileSave() { m_files.save(); }
void CMainFrame::OnFileSaveAs() { m_files.saveAs(); }
void CMainFrame::OnFileMruFile(int index) { m_files.openRecent(index); }
std::string CMainFrame::recentFileMenuText(int index) const {
    return m_recent.menuText(index).toStdString();
}

// ---- Printing ----------------------------------------------------------------------------------

void CMainFrame::OnFilePrint() { m_print.print(); }
void CMainFrame::OnFilePrintDirect() { m_print.printDirect(); }
void CMainFrame::OnFilePrintPreview() { m_print.preview(); }
void CMainFrame::OnFilePrintSetup() { m_print.setup(); }
void CMainFrame::OnFilePrintFigures() { m_print.previewFigures(); }

// ---- Application -------------------------------------------------------------------------------

void CMainFrame::OnAppAbout() { m_dialogs.showAbout(); }
void CMainFrame::OnAppExit() { close(); }

// ---- Bars: isHidden, not isVisible, so that the state holds while the window is not shown -----

void CMainFrame::OnViewToolbar() { m_pToolBar->setHidden(!m_pToolBar->isHidden()); }
void CMainFrame::OnViewStatusBar() { statusBar()->setHidden(!statusBar()->isHidden()); }
bool CMainFrame::isToolBarShown() const { return !m_pToolBar->isHidden(); }
bool CMainFrame::isStatusBarShown() const { return !statusBar()->isHidden(); }

// ---- Picture -------------------------------------------------------------------------

void CMainFrame::OnFileExportPicture() { ExportViewPicture(*m_pView, m_dialogs); }

void CMainFrame::OnFileExportText() { ExportRecordText(m_doc, m_dialogs); }
void CMainFrame::OnEditCopy() { CopyViewPicture(*m_pView); }

// ---- The questions of the commands -----------------------------------------------------------

std::optional<int32_t> CMainFrame::AskMoveNumber(int32_t current, int32_t count) {
    return m_dialogs.askMoveNumber(current, count);
}

bool CMainFrame::AskDeleteVariation(int32_t moves) {
    return m_dialogs.askYesNo(tr("确实要删除此变化吗？它共有 %1 手，删除后可以撤消。").arg(moves));
}

// Numbers on the latest N moves: N from 1 to 99, remembered.
std::optional<int32_t> CMainFrame::AskLastNumberCount() {
    const std::optional<int> count = m_dialogs.askLastNumberCount(StoredLastNumberCount());
    if (!count)
        return std::nullopt;
    const int n = std::clamp(*count, LAST_NUMBERS_MIN, LAST_NUMBERS_MAX);
    StoreLastNumberCount(n);
    return n;
}

// ---- Autoplay ----------------------------------------------------------------------------------

void CMainFrame::OnAutoplay() { m_pAutoPlay->toggle(); }

void CMainFrame::OnAutoplayInterval() {
    if (const std::optional<int> ms = m_dialogs.askAutoplayInterval(m_pAutoPlay->interval()))
        m_pAutoPlay->setInterval(*ms);
}

bool CMainFrame::isAutoplaying() const { return m_pAutoPlay->isRunning(); }
bool CMainFrame::canAutoplay() const { return isAutoplaying() || m_pAutoPlay->canStart(); }

// ---- Comments and game information -----------------------------------------------------------

void CMainFrame::NarrowAfterSidePanes() {
    if (!isMaximized() && !isFullScreen())
        resize(std::max(minimumWidth(), width() - m_nPaneRoom), height());
    m_nPaneRoom = 0;
}

bool CMainFrame::isSidePaneShown() const {
    return !m_pCommentPane->isHidden() || !m_pVariationPane->isHidden();
}

// The window widens to hold the first pane beside the board, as far as the screen allows, and
// gives the room back once none is shown; a maximised window keeps its size and the board makes
// room.
void CMainFrame::ShowSidePane(QDockWidget* pane, bool show) {
    if (show) {
        if (!isSidePaneShown()) {
            m_nPaneRoom = 0;
            if (!isMaximized() && !isFullScreen())
                WidenForSidePane(pane);
        }
        pane->show();
    } else {
        pane->hide();
        if (!isSidePaneShown())
            NarrowAfterSidePanes();
    }
}

void CMainFrame::OnViewCommentPane() {
    const bool show = m_pCommentPane->isHidden();
    ShowSidePane(m_pCommentPane, show);
    StoreCommentPaneShown(show);
}

void CMainFrame::OnViewVariationPane() {
    const bool show = m_pVariationPane->isHidden();
    if (show)
        m_pVariationPane->createTree(); // the room it takes is that of its tree
    ShowSidePane(m_pVariationPane, show);
    StoreVariationPaneShown(show);
}

bool CMainFrame::isVariationPaneShown() const { return !m_pVariationPane->isHidden(); }

void CMainFrame::OnBoardCursor() { m_pView->OnBoardCursor(); }
bool CMainFrame::isBoardCursorOn() const { return m_pView->isBoardCursorOn(); }

bool CMainFrame::isCommentPaneShown() const { return !m_pCommentPane->isHidden(); }
bool CMainFrame::hasPendingEdit() const { return m_pCommentPane->hasPendingEdit(); }

void CMainFrame::OnFileGameInfo() {
    if (const std::optional<GameInfo> info = m_dialogs.editGameInfo(m_doc.gameInfo()))
        m_doc.SetGameInfo(*info);
}
