#include "commentpane.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QTimer>

#include <algorithm>

namespace {

// How long the typing pauses before what was typed is written into the document.
constexpr int TYPING_PAUSE_MS = 1000;
// A longer comment is shown cut here and cannot be edited in the pane: laying out all of a
// comment of a megabyte takes the editor fifty times its size and half a second at every step.
constexpr size_t SHOWN_BYTES = 64 * 1024;

// The stepping keys that mean nothing to the text: the editor lets them through to the window's
// shortcuts. Left, Right, Home and End move the text cursor.
bool StepsFromTheEditor(QKeyCombination key) {
    static const QKeyCombination PASSED[] = {
        QKeyCombination(Qt::Key_PageUp),
        QKeyCombination(Qt::Key_PageDown),
        QKeyCombination(Qt::ControlModifier, Qt::Key_B),
        QKeyCombination(Qt::ControlModifier, Qt::Key_F),
        QKeyCombination(Qt::ControlModifier, Qt::Key_Home),
        QKeyCombination(Qt::ControlModifier, Qt::Key_End),
        QKeyCombination(Qt::ControlModifier, Qt::Key_Up),
        QKeyCombination(Qt::ControlModifier, Qt::Key_Down),
    };
    const QKeyCombination plain(key.keyboardModifiers() & ~Qt::KeypadModifier, key.key());
    return std::find(std::begin(PASSED), std::end(PASSED), plain) != std::end(PASSED);
}

} // namespace

CCommentPane::CCommentPane(CClientDoc& doc, QWidget* parent)
    : QDockWidget(parent), m_doc(doc), m_pEditor(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("CommentPane"));
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable);
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea | Qt::BottomDockWidgetArea);
    m_pEditor->setObjectName(QStringLiteral("CommentEditor"));
    m_pEditor->setPlaceholderText(QCoreApplication::translate("CCommentPane", "在此输入注释"));
    m_pEditor->installEventFilter(this);
    m_pEditor->setFocusPolicy(Qt::ClickFocus);
    // Wide enough for a line of comment; the window widens to hold it beside the board.
    m_pEditor->setMinimumWidth(m_pEditor->fontMetrics().averageCharWidth() * 32);
    setWidget(m_pEditor);
    m_pause.setSingleShot(true);
    m_pause.setInterval(TYPING_PAUSE_MS);
    connect(&m_pause, &QTimer::timeout, this, &CCommentPane::commitEdit);
    connect(m_pEditor, &QPlainTextEdit::textChanged, this, [this] {
        if (m_bLoading)
            return;
        SetEdited(true);
        m_pause.start();
    });
    m_doc.AddObserver(this);
    Load();
}

CCommentPane::~CCommentPane() { m_doc.RemoveObserver(this); }

void CCommentPane::detach() {
    m_pEditor->removeEventFilter(this);
    m_pEditor->disconnect(this);
    m_doc.RemoveObserver(this);
    m_pause.stop();
    m_bEdited = false;
    blockSignals(true);
}

void CCommentPane::commitEdit() {
    m_pause.stop();
    if (!m_bEdited)
        return;
    SetEdited(false);
    m_doc.SetComment(m_nShownMove, m_pEditor->toPlainText().toUtf8().toStdString());
}

void CCommentPane::closeEvent(QCloseEvent* event) {
    commitEdit();
    QDockWidget::closeEvent(event);
    if (event->isAccepted()) {
        hide(); // before the signal, so that its receivers see the pane hidden
        emit closedByUser();
    }
}

// Opening a menu or the editor's own context menu does not end the edit; a command chosen from
// the menu commits it before it runs.
bool CCommentPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_pEditor)
        return QDockWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusOut:
        if (static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason)
            commitEdit();
        break;
    case QEvent::ShortcutOverride:
        // Not taken by the editor: the window's shortcut runs.
        if (StepsFromTheEditor(static_cast<QKeyEvent*>(event)->keyCombination())) {
            event->ignore();
            return true;
        }
        break;
    case QEvent::KeyPress:
        if (const auto* key = static_cast<QKeyEvent*>(event);
            key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
            emit leaveRequested();
            return true;
        }
        break;
    default:
        break;
    }
    return QDockWidget::eventFilter(watched, event);
}

void CCommentPane::OnDocumentChanged(const CClientDoc&, unsigned) { Load(); }

// Shows the comment on the move on the board. An edit not yet written stays as typed while the
// pane still shows its move; should the position have moved on under it, the edit is written
// to its move once the change that moved it is over.
void CCommentPane::Load() {
    const int32_t move = m_doc.curMove();
    if (m_bEdited && move == m_nShownMove)
        return;
    if (m_bEdited) {
        m_pause.stop();
        SetEdited(false);
        const int32_t edited = m_nShownMove;
        const std::string text = m_pEditor->toPlainText().toUtf8().toStdString();
        QTimer::singleShot(0, this, [this, edited, text] {
            if (edited <= m_doc.moveCount())
                m_doc.SetComment(edited, text);
        });
    }
    m_nShownMove = move;
    setWindowTitle(move == 0
                       ? QCoreApplication::translate("CCommentPane", "注释（全局）")
                       : QCoreApplication::translate("CCommentPane", "注释（第%1手）").arg(move));
    const std::string& comment = m_doc.comment(move);
    const bool cut = comment.size() > SHOWN_BYTES;
    QString text = QString::fromStdString(
        cut ? CutText(comment.substr(0, SHOWN_BYTES + 4), SHOWN_BYTES) : comment);
    if (cut)
        text += QCoreApplication::translate(
                    "CCommentPane", "……\n（注释过长，共 %1 字节：这里只显示开头，不能编辑。）")
                    .arg(comment.size());
    m_pEditor->setReadOnly(cut);
    if (m_pEditor->toPlainText() != text) {
        m_bLoading = true;
        m_pEditor->setPlainText(text);
        m_bLoading = false;
    }
}

void CCommentPane::SetEdited(bool edited) {
    if (m_bEdited == edited)
        return;
    m_bEdited = edited;
    emit pendingEditChanged();
}
