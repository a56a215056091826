#include "commandset.h"

#include "res/embeddedpictures.h"
#include "view/boardpictures.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QProxyStyle>
#include <QToolBar>

#include <algorithm>
#include <cmath>
#include <optional>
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

// Relative luminance of a colour (0 black .. 1 white), as contrast between colours is reckoned.
double Luminance(const QColor& colour) {
    auto channel = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The pictures are drawn in black and strong colours for a light button face. Where black would
// stand on the palette's buttons or window with less contrast than 4.5 : 1, each goes onto a
// light plate of its own.
bool NeedsPlates(const QPalette& palette) {
    const double face = std::min(Luminance(palette.color(QPalette::Button)),
                                 Luminance(palette.color(QPalette::Window)));
    return (face + 0.05) / 0.05 < 4.5;
}

// The light plate of a dark palette, and the dimmer one of a disabled button (whose picture is
// greyed on it).
const QColor PLATE(0xe8, 0xe8, 0xe8);
const QColor DISABLED_PLATE(0xa8, 0xa8, 0xa8);

QPixmap OnPlate(const QPixmap& picture, bool enabled) {
    QImage image(picture.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal corner = picture.width() / 8.0;
    painter.setPen(Qt::NoPen);
    painter.setBrush(enabled ? PLATE : DISABLED_PLATE);
    painter.drawRoundedRect(QRectF(image.rect()), corner, corner);
    if (enabled) {
        painter.drawPixmap(0, 0, picture);
    } else {
        // Grey and lighter than an enabled picture, yet darker than its plate.
        QImage grey = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < grey.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(grey.scanLine(y));
            for (int x = 0; x < grey.width(); ++x) {
                const int g = 40 + qGray(line[x]) * 60 / 255;
                line[x] = qRgba(g, g, g, qAlpha(line[x]));
            }
        }
        painter.drawImage(0, 0, grey);
    }
    return QPixmap::fromImage(image);
}

// The pictures of the toolbar's buttons, put on plates or taken off them whenever the
// toolbar's palette changes between a light and a dark one.
class CToolBarPictures : public QObject {
public:
    CToolBarPictures(QToolBar* toolBar,
                     std::vector<std::pair<QAction*, std::vector<QPixmap>>> pictures)
        : QObject(toolBar), m_toolBar(toolBar), m_pictures(std::move(pictures)) {
        apply();
        toolBar->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == m_toolBar && event->type() == QEvent::PaletteChange)
            apply();
        return QObject::eventFilter(watched, event);
    }

private:
    void apply() {
        const bool plates = NeedsPlates(m_toolBar->palette());
        if (m_applied && *m_applied == plates)
            return;
        m_applied = plates;
        for (const auto& [action, sizes] : m_pictures) {
            QIcon icon;
            for (const QPixmap& picture : sizes) {
                if (plates) {
                    icon.addPixmap(OnPlate(picture, true), QIcon::Normal);
                    icon.addPixmap(OnPlate(picture, false), QIcon::Disabled);
                } else {
                    icon.addPixmap(picture);
                }
            }
            action->setIcon(icon);
        }
    }

    QToolBar* m_toolBar;
    std::vector<std::pair<QAction*, std::vector<QPixmap>>> m_pictures;
    std::optional<bool> m_applied;
};

// The command table's texts and the menus' titles in the program's language.
QString CommandText(const char* text) { return QCoreApplication::translate("Command", text); }
QString MenuTitle(const char* title) { return QCoreApplication::translate("Menu", title); }

bool IsRecentFile(CommandId id) {
    return id >= ID_FILE_MRU_FILE1 && id < ID_FILE_MRU_FILE1 + RECENT_FILE_COUNT;
}

} // namespace

CCommandSet::CCommandSet(const CommandContext& context, QObject* parent)
    : QObject(parent), m_context(context) {
    for (const CommandInfo& command : CommandTable()) {
        auto* action = new QAction(this);
        const char* text = command.menuText ? command.menuText : command.tooltip;
        action->setText(text ? CommandText(text) : QString::fromLatin1(command.name));
        if (command.prompt)
            action->setStatusTip(CommandText(command.prompt));
        if (command.tooltip)
            action->setToolTip(CommandText(command.tooltip));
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
                action->setText(text.isEmpty() ? CommandText(command.menuText) : text);
            else
                action->setText(text);
            action->setVisible(index == 0 || !text.isEmpty());
        }
    }
}

void CCommandSet::buildMenuBar(QMenuBar* menuBar) const {
    for (const MenuLayout& layout : MenuBarLayout()) {
        QMenu* menu = menuBar->addMenu(MenuTitle(layout.title));
        for (CommandId id : layout.items) {
            if (id == 0) {
                menu->addSeparator();
            } else if (id <= SubmenuLayout().size()) {
                const MenuLayout& sub = SubmenuLayout()[id - 1];
                QMenu* submenu = menu->addMenu(MenuTitle(sub.title));
                for (CommandId item : sub.items) {
                    if (item == 0)
                        submenu->addSeparator();
                    else
                        submenu->addAction(m_actions.value(item));
                }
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
    std::vector<std::pair<QAction*, std::vector<QPixmap>>> pictures;
    for (CommandId id : ToolBarLayout()) {
        if (id == 0) {
            toolBar->addSeparator();
            continue;
        }
        QAction* action = m_actions.value(id);
        std::vector<QPixmap> sizes{
            strip.copy(image * TOOLBAR_IMAGE_WIDTH, 0, TOOLBAR_IMAGE_WIDTH, TOOLBAR_IMAGE_HEIGHT)};
        for (const auto& [scale, pixmap] : larger)
            sizes.push_back(pixmap.copy(image * TOOLBAR_IMAGE_WIDTH * scale, 0,
                                        TOOLBAR_IMAGE_WIDTH * scale, TOOLBAR_IMAGE_HEIGHT * scale));
        pictures.emplace_back(action, std::move(sizes));
        action->setIconVisibleInMenu(false);
        toolBar->addAction(action);
        toolBar->widgetForAction(action)->setStyle(style);
        ++image;
    }
    new CToolBarPictures(toolBar, std::move(pictures)); // the toolbar owns it
}

void CCommandSet::addShortcutsTo(QWidget* window) const {
    for (QAction* action : m_actions)
        if (!action->shortcuts().isEmpty())
            window->addAction(action);
}
