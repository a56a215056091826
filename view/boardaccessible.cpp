/*
 * Builds the texts a screen reader speaks for the board and hooks them into Qt's accessibility.
 * Once the factory is installed, Qt asks it for an interface to a widget, and the board view gets
 * one that works out its name and description from the document at each request. No text is kept
 * here, so the answers follow the move shown, the coordinate style and the board cursor. Name and
 * description share one helper for the move shown, which keeps their wording alike.
 */
#include "boardaccessible.h"

#include "clientview.h"
#include "record/boardmarks.h"
#include "record/clientdoc.h"

#include <QAccessibleWidget>
#include <QCoreApplication>

#include <algorithm>
#include <vector>

namespace {

QString FromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// "第27手 C六" (a pass names no point), "开局".
QString ShownMove(const CClientDoc& doc, CoordinateStyle coordinates, bool withColour) {
    const int32_t current = doc.curMove();
    if (current == 0)
        return QStringLiteral("开局");
    QString shown = QStringLiteral("第%1手").arg(current);
    if (withColour)
        shown += QStringLiteral("，") + FromUtf8(GetMoveColor(current).name);
    // Moves count from 1 but the list from 0, so move 27 is read at index 26; the early return for
    // 0 keeps the index from going negative.
    const QString point = PointLabel(doc.moves()[static_cast<size_t>(current - 1)], coordinates);
    shown += point.isEmpty() ? QStringLiteral(" 虚着") : u' ' + point;
    return shown;
}

// The board to assistive technology: a drawing area, focusable, its texts made when asked.
class CBoardAccessible : public QAccessibleWidget {
public:
    explicit CBoardAccessible(CClientView* view) : QAccessibleWidget(view, QAccessible::Canvas) {}

    QString text(QAccessible::Text t) const override {
        // The cast holds because the constructor accepts nothing but a CClientView.
        const auto* view = static_cast<const CClientView*>(widget());
        switch (t) {
        case QAccessible::Name:
            return BoardAccessibleName(view->GetDocument(), view->coordinates());
        case QAccessible::Description:
            return BoardAccessibleDescription(view->GetDocument(), view->coordinates(),
                                              view->boardCursor());
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* BoardAccessibleFactory(const QString& className, QObject* object) {
    // The match is by class name, so the string must follow a renaming of the class; otherwise
    // null is returned and Qt looks elsewhere for an interface.
    if (className == QLatin1String("CClientView") && object && object->isWidgetType())
        return new CBoardAccessible(static_cast<CClientView*>(object));
    return nullptr;
}

} // namespace

QString PointContentName(int32_t value) {
    switch (value) {
    case STONE_BLACK:
        return QStringLiteral("黑子");
    case STONE_WHITE:
        return QStringLiteral("白子");
    case STONE_FLOWER:
        return QStringLiteral("花子");
    case STONE_FLOWER_BLACKSTAR:
        return QStringLiteral("黑星花子");
    case STONE_FLOWER_WHITESTAR:
        return QStringLiteral("白星花子");
    default:
        return QStringLiteral("空");
    }
}

QString BoardAccessibleName(const CClientDoc& doc, CoordinateStyle coordinates) {
    return QStringLiteral("棋盘：") + ShownMove(doc, coordinates, false);
}

QString BoardAccessibleDescription(const CClientDoc& doc, CoordinateStyle coordinates,
                                   std::optional<Cell> cursor) {
    // Counted from the move shown, not the record's length: stepping back to move 27 of 40
    // announces 28.
    const int32_t next = doc.curMove() + 1;
    const std::string caption = MoveCaption(doc);
    // Each arg() fills the lowest-numbered place left, so the calls must stay in the order %1 to
    // %4.
    QString text = QStringLiteral("显示%1，共%2手；下一手：%3%4")
                       .arg(ShownMove(doc, coordinates, true))
                       .arg(doc.moveCount())
                       .arg(FromUtf8(GetMoveColor(next).name))
                       .arg(next);
    // When other moves could follow the position too: which of them the current line takes.
    const std::vector<CClientDoc::NextMove> nextMoves = doc.NextMoves();
    if (nextMoves.size() > 1) {
        const auto chosen = std::find_if(nextMoves.begin(), nextMoves.end(),
                                         [](const CClientDoc::NextMove& m) { return m.current; });
        // The distance counts from 0, so a current move at index 1 of three reads as "第2个，共3个".
        text += QCoreApplication::translate("BoardAccessible", "；变化：第%1个，共%2个")
                    .arg(chosen - nextMoves.begin() + 1)
                    .arg(nextMoves.size());
    }
    text += QStringLiteral("；棋盘下方：%1")
                .arg(caption.empty() ? QStringLiteral("无") : FromUtf8(caption));
    if (cursor)
        text += QStringLiteral("；光标：%1，%2")
                    .arg(PointLabel(*cursor, coordinates),
                         PointContentName(doc.displayBoard().at(*cursor)));
    return text;
}

void InstallBoardAccessibility() {
    // A local static's initialiser runs on the first call only, even with several threads, which
    // keeps the factory from being registered twice.
    static const bool installed = [] {
        QAccessible::installFactory(BoardAccessibleFactory);
        return true;
    }();
    (void)installed;
}
