#include "commandset.h"

#include "res/embeddedpictures.h"
#include "view/boardpictures.h"

#include <QAction>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QProxyStyle>
#include <QToolBar>

#include <utility>
#include <vector>

namespace {

constexpr int TOOLBAR_IMAGE_WIDTH = 16;
constexpr int TOOLBAR_IMAGE_HEIGHT = 15;

QList<QKeySequence> KeySequences(const char* keys) {
    QList<QKeySequence> sequences;
    if (!keys)
        return sequences;
    const QStringList parts = QString::fromLatin1(keys).split(u';', Qt::SkipEmptyParts);
    for (const QString& part : parts)
        sequences.append(QKeySequence::fromString(part.trimmed(), QKeySequence::PortableText));
    return sequences;
}

// The toolbar's look: tight buttons, no spacing and no frame, so that all the buttons and
// separators fit the width of the board (a style, not a style sheet, which would cost memory and
// time at start-up for the same geometry). The buttons of the number modes and the right-click
// tools show the one in use pressed, as checkable actions do. Set on the toolbar and on every
// button.
class CToolBarStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override {
        switch (metric) {
        case PM_ToolBarItemSpacing:
        case PM_ToolBarItemMargin:
        case PM_ToolBarFrameWidth:
            return 0;
        default:
            return QProxyStyle::pixelMetric(metric, option, widget);
        }
    }

    QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                           const QWidget* widget) const override {
        if (type == CT_ToolButton)
            return size + QSize(TOOLBUTTON_EXTRA, TOOLBUTTON_EXTRA);
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    }

private:
    // Pixels a button adds to its image in each direction: its edge and padding, 3 on each side,
    // and 1 for the shift of its image when pressed.
    static constexpr int TOOLBUTTON_EXTRA = 7;
};

bool IsRecentFile(CommandId id) {
    return id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + RECENT_FILE_COUNT;
}

} // namespace

CCommandSet::CCommandSet(const CommandContext& context, QObject* parent)
    : QObject(parent), m_context(context) {
    for (const CommandInfo& command : CommandTable()) {
        auto* action = new QAction(this);
        const char* text = command.menuText ? command.menuText : command.tooltip;
        action->setText(QString::fromUtf8(text ? text : command.name));
        if (command.prompt)
            action->setStatusTip(QString::fromUtf8(command.prompt));
        if (command.tooltip)
            action->setToolTip(QString::fromUtf8(command.tooltip));
        action->setShortcuts(KeySequences(command.keys));
        action->setCheckable(command.checked != nullptr);
        action->setData(command.id);
        const CommandId id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { run(id); });
        m_actions.insert(command.id, action);
    }
}

bool CCommandSet::isEnabled(CommandId id) const {
    const CommandInfo* command = FindCommand(id);
    return command && IsCommandEnabled(*command, m_context);
}

CCommandSet::RunResult CCommandSet::run(CommandId id) {
    if (!FindCommand(id))
        return RunResult::Unknown;
    if (m_beforeRun)
        m_beforeRun();
    // Also after a command refused: a stale action state must not hide that the rule says no.
    const RunResult result = RunCommand(id, m_context);
    update();
    return result;
}

void CCommandSet::update() {
    for (const CommandInfo& command : CommandTable()) {
        QAction* action = m_actions.value(command.id);
        action->setEnabled(IsCommandEnabled(command, m_context));
        if (command.checked)
            action->setChecked(IsCommandChecked(command, m_context));
        if (IsRecentFile(command.id) && m_context.host) {
            const int index = command.id - ID_FILE_MRU_FILE1;
            const QString text = QString::fromStdString(m_context.host->recentFileMenuText(index));
            if (index == 0)
                action->setText(text.isEmpty() ? QString::fromUtf8(command.menuText) : text);
            else
                action->setText(text);
            action->setVisible(index == 0 || !text.isEmpty());
        }
    }
}

void CCommandSet::buildMenuBar(QMenuBar* menuBar) const {
    for (const MenuLayout& layout : MenuBarLayout()) {
        QMenu* menu = menuBar->addMenu(QString::fromUtf8(layout.title));
        for (CommandId id : layout.items) {
            if (id == 0) {
                menu->addSeparator();
            } else if (id <= SubmenuLayout().size()) {
                const MenuLayout& sub = SubmenuLayout()[id - 1];
                QMenu* submenu = menu->addMenu(QString::fromUtf8(sub.title));
                for (CommandId item : sub.items)
                    submenu->addAction(m_actions.value(item));
            } else {
                menu->addAction(m_actions.value(id));
            }
        }
    }
}

void CCommandSet::buildToolBar(QToolBar* toolBar) const {
    const QPixmap strip = QPixmap::fromImage(EmbeddedPictures::toolBar.image());
    // On screens of more than one device pixel a view pixel, the buttons drawn at two and three
    // times the size too, which the icons choose from for the screen.
    std::vector<std::pair<int, QPixmap>> larger;
    if (qApp->devicePixelRatio() > 1) {
        EnsureTriqResources();
        for (int scale : {2, 3}) {
            QImage picture(QStringLiteral(":/toolbar@%1x.png").arg(scale));
            picture.setDevicePixelRatio(1);
            if (!picture.isNull())
                larger.emplace_back(scale, QPixmap::fromImage(picture));
        }
    }
    toolBar->setIconSize(QSize(TOOLBAR_IMAGE_WIDTH, TOOLBAR_IMAGE_HEIGHT));
    auto* style = new CToolBarStyle;
    style->setParent(toolBar);
    toolBar->setStyle(style);
    int image = 0;
    for (CommandId id : ToolBarLayout()) {
        if (id == 0) {
            toolBar->addSeparator();
            continue;
        }
        QAction* action = m_actions.value(id);
        QIcon icon(
            strip.copy(image * TOOLBAR_IMAGE_WIDTH, 0, TOOLBAR_IMAGE_WIDTH, TOOLBAR_IMAGE_HEIGHT));
        for (const auto& [scale, pixmap] : larger)
            icon.addPixmap(pixmap.copy(image * TOOLBAR_IMAGE_WIDTH * scale, 0,
                                       TOOLBAR_IMAGE_WIDTH * scale, TOOLBAR_IMAGE_HEIGHT * scale));
        action->setIcon(icon);
        action->setIconVisibleInMenu(false);
        toolBar->addAction(action);
        toolBar->widgetForAction(action)->setStyle(style);
        ++image;
    }
}

void CCommandSet::addShortcutsTo(QWidget* window) const {
    for (QAction* action : m_actions)
        if (!action->shortcuts().isEmpty())
            window->addAction(action);
}
