#include "recordpanes.h"

#include "statusbarfit.h"
#include "view/clientview.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QStatusBar>

#include <algorithm>

namespace {

QString FromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// The widest the file pane grows, in average characters; a longer name is shortened in its
// middle, and the pane shows the whole path as its tooltip.
constexpr int FILE_PANE_CHARACTERS = 24;

// The move pane keeps its whole text; the others are shortened in their middle when the status
// bar is short of room.
QLabel* NewPane(const char* name, QStatusBar* bar, bool shortening) {
    QLabel* pane = shortening ? new CShorteningPane(bar) : new QLabel(bar);
    pane->setObjectName(QLatin1String(name));
    pane->setFrameShape(QFrame::Panel);
    pane->setFrameShadow(QFrame::Sunken);
    return pane;
}

} // namespace

QString MovePaneText(const CClientDoc& doc, CoordinateStyle coordinates) {
    const int32_t current = doc.curMove();
    const int32_t next = current + 1;
    QString shown = current == 0 ? QStringLiteral("开局") : QStringLiteral("第%1手").arg(current);
    if (current > 0) {
        const QString point =
            PointLabel(doc.moves()[static_cast<size_t>(current - 1)], coordinates);
        if (!point.isEmpty())
            shown += u' ' + point;
    }
    // Both flower moves of ten are named 花 here, as in the text form of the record.
    const MoveColor color = GetMoveColor(next);
    const QString who = color.value == STONE_FLOWER ? QStringLiteral("花") : FromUtf8(color.name);
    QString text = QStringLiteral("%1 / 共%2手 · 下一手：%3%4")
                       .arg(shown)
                       .arg(doc.moveCount())
                       .arg(who)
                       .arg(next);
    if (current > 0 && !doc.comment(current).empty())
        text += QStringLiteral(" · 有注释");
    // Which of the moves that can follow the next one is: "变化 2/3".
    const std::vector<CClientDoc::NextMove> nextMoves = doc.NextMoves();
    if (nextMoves.size() > 1) {
        const auto chosen = std::find_if(nextMoves.begin(), nextMoves.end(),
                                         [](const CClientDoc::NextMove& m) { return m.current; });
        text += QCoreApplication::translate("CRecordPanes", " · 变化 %1/%2")
                    .arg(chosen - nextMoves.begin() + 1)
                    .arg(nextMoves.size());
    }
    return text;
}

QString FilePaneText(const CClientDoc& doc) {
    // A record without a file goes by its title, as the save question names it ("Triq" for a
    // new record).
    const QString name = doc.pathName().empty() ? FromUtf8(doc.title())
                                                : QFileInfo(FromUtf8(doc.pathName())).fileName();
    return doc.IsModified() ? name + u'*' : name;
}

QString PlayersPaneText(const GameInfo& info) {
    if (info.black.empty() && info.white.empty())
        return QString();
    auto name = [](const std::string& s) {
        return s.empty() ? QStringLiteral("？") : QString::fromUtf8(s.data(), qsizetype(s.size()));
    };
    return QStringLiteral("%1 vs %2").arg(name(info.black), name(info.white));
}

CRecordPanes::CRecordPanes(CClientDoc& doc, const CClientView& view, QStatusBar* bar)
    : QObject(bar), m_doc(doc), m_view(view), m_pMove(NewPane("MovePane", bar, false)),
      m_pFile(NewPane("FilePane", bar, true)), m_pPlayers(NewPane("PlayersPane", bar, true)) {
    m_pMove->setToolTip(QStringLiteral("显示的手数、棋谱的总手数与下一手"));
    bar->addWidget(m_pMove);
    bar->addWidget(m_pFile);
    m_pPlayers->setToolTip(QStringLiteral("黑方 vs 白方"));
    bar->addWidget(m_pPlayers);
    m_doc.AddObserver(this);
    connect(&view, &CClientView::modesChanged, this, &CRecordPanes::Refresh);
    Refresh();
}

CRecordPanes::~CRecordPanes() { m_doc.RemoveObserver(this); }

void CRecordPanes::OnDocumentChanged(const CClientDoc&, unsigned) { Refresh(); }

void CRecordPanes::Refresh() {
    m_pMove->setText(MovePaneText(m_doc, m_view.coordinates()));
    const QString file = FilePaneText(m_doc);
    const QFontMetrics metrics = m_pFile->fontMetrics();
    m_pFile->setText(metrics.elidedText(file, Qt::ElideMiddle,
                                        metrics.averageCharWidth() * FILE_PANE_CHARACTERS));
    const QString players = PlayersPaneText(m_doc.gameInfo());
    m_pPlayers->setText(players);
    // Without names the pane stays in place, empty and without its frame: the status bar shows
    // and hides its panes around a command's prompt, which must not bring back an empty box.
    m_pPlayers->setFrameShape(players.isEmpty() ? QFrame::NoFrame : QFrame::Panel);
    m_pFile->setToolTip(m_doc.pathName().empty()
                            ? QStringLiteral("棋谱还没有保存过（* 表示有未保存的改动）")
                            : QDir::toNativeSeparators(FromUtf8(m_doc.pathName())));
}
