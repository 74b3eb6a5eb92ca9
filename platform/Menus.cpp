/*
 * Builds a menu bar for a window from a list of titles and turns a chosen item into a MenuPick
 * event. setMenuBar makes or refills the Bar, which remembers the list it shows so that an equal
 * one changes nothing. Each plain item's action carries its window, menu number and path, and
 * queues them when triggered; actionAt follows such a path back to the action. Menus count from 0,
 * the items at each level from 1.
 */
#include "platform/Menus.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>

#include <chrono>

#include "platform/Window.h"

namespace platform {

namespace {

// Shared by the bars of all windows; while it is null, a press goes straight to Qt.
void (*pressHandler)(Window *) = nullptr;

uint32_t clockMs()
{
    using namespace std::chrono;
    // Cut to 32 bits, the count wraps after about 49.7 days, so only differences between times
    // mean anything.
    return uint32_t(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// "&" is shown as it is: the toolkit's mnemonic marker is doubled.
QString shownText(const MenuEntry &entry)
{
    QString text = QString::fromUtf8(entry.text.data(), qsizetype(entry.text.size()));
    text.replace(QLatin1Char('&'), QStringLiteral("&&"));
    // The key text after a tab is shown at the right, as text only.
    if (!entry.keyText.empty())
        text += QLatin1Char('\t') + QString::fromUtf8(entry.keyText.data(), qsizetype(entry.keyText.size()));
    return text;
}

// The bar of one window: builds its menus and reports choices.
class Bar : public QMenuBar {
public:
    // A native bar may be drawn by the system outside the window, where the press handling, height
    // and title positions used here would not apply.
    explicit Bar(Window *owner) : owner(owner) { setNativeMenuBar(false); }

    void fill(const std::vector<MenuTitle> &menus)
    {
        shown = menus;
        clear();
        // clear() only takes the actions off the bar; the menus are its children and would pile up
        // with each refill. deleteLater lets a signal still running in an old menu finish first.
        for (QMenu *m : made)
            m->deleteLater();
        made.clear();
        for (size_t i = 0; i < menus.size(); i++) {
            QString title = QString::fromUtf8(menus[i].title.data(), qsizetype(menus[i].title.size()));
            title.replace(QLatin1Char('&'), QStringLiteral("&&"));
            QMenu *menu = new QMenu(title, this);
            made.push_back(menu);
            std::vector<uint16_t> path;
            fillMenu(menu, menus[i].items, int(i), path);
            // One action is added per title, in order, so menu number i is actions()[i], as
            // actionAt expects.
            addMenu(menu)->setEnabled(menus[i].enabled);
        }
    }

    Window *owner;
    std::vector<MenuTitle> shown;

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        QPointer<Bar> alive(this);
        if (pressHandler != nullptr) {
            // Marks the press while the handler runs. If the mark is cleared or the bar deleted
            // meanwhile, the press ends here and no menu opens.
            setProperty("pressing", true);
            pressHandler(owner);
            if (alive.isNull() || !property("pressing").toBool())
                return; // the window went while the engine answered
            setProperty("pressing", false);
        }
        // Comes after the handler, so the menu that opens holds what the handler may just have
        // set.
        QMenuBar::mousePressEvent(event);
    }

private:
    void fillMenu(QMenu *menu, const std::vector<MenuEntry> &items, int number, std::vector<uint16_t> &path)
    {
        for (size_t i = 0; i < items.size(); i++) {
            const MenuEntry &entry = items[i];
            // Separators are numbered too, since they are actions of the menu as well: in Open,
            // separator, Quit, the last is 3.
            path.push_back(uint16_t(i + 1));
            if (entry.separator) {
                menu->addSeparator();
            } else if (!entry.children.empty()) {
                QString title = QString::fromUtf8(entry.text.data(), qsizetype(entry.text.size()));
                title.replace(QLatin1Char('&'), QStringLiteral("&&"));
                QMenu *sub = menu->addMenu(title);
                sub->setEnabled(entry.enabled);
                fillMenu(sub, entry.children, number, path);
            } else {
                QAction *action = menu->addAction(shownText(entry));
                action->setEnabled(entry.enabled);
                if (entry.mark != MENU_NO_MARK) {
                    // Must come before setChecked, which has no effect on an action that is not
                    // checkable.
                    action->setCheckable(true);
                    action->setChecked(true);
                    if (entry.mark == MENU_DIAMOND) {
                        // Being in an exclusive group makes the mark a radio one. Each item has a
                        // group of its own, so several diamonds in one menu do not clear each
                        // other.
                        auto *group = new QActionGroup(menu);
                        group->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
                        group->addAction(action);
                    }
                }
                // Copied for the handler, because path goes on changing as the menus are filled.
                std::vector<uint16_t> chosen = path;
                Window *w = owner;
                QObject::connect(action, &QAction::triggered, action, [w, number, chosen] {
                    Event e;
                    e.kind = EventKind::MenuPick;
                    e.window = w;
                    e.time = clockMs();
                    e.menu = number;
                    e.menuPath = chosen;
                    queueEvent(e);
                });
            }
            path.pop_back();
        }
    }

    std::vector<QMenu *> made;
};

Bar *barOf(Window &window)
{
    return dynamic_cast<Bar *>(window.bar());
}

QAction *actionAt(Window &window, int menu, const std::vector<uint16_t> &path)
{
    Bar *bar = barOf(window);
    if (bar == nullptr || menu < 0 || menu >= int(bar->actions().size()) || path.empty())
        return nullptr;
    // Menu 1 with path {3, 2} means the second title, its third item, and the second item of that
    // submenu. The path fails at an item without a submenu, at a 0 or past the last item.
    QAction *at = bar->actions()[menu];
    for (uint16_t n : path) {
        QMenu *m = at->menu();
        if (m == nullptr || n == 0 || n > m->actions().size())
            return nullptr;
        at = m->actions()[n - 1];
    }
    return at;
}

} // namespace

void setMenuBar(Window &window, const std::vector<MenuTitle> &menus)
{
    Bar *bar = barOf(window);
    if (menus.empty()) {
        // A bar being pressed goes when its press is over.
        if (bar != nullptr)
            window.setBar(nullptr);
        return;
    }
    if (bar != nullptr && bar->shown == menus)
        return;
    bool fresh = bar == nullptr;
    if (fresh)
        bar = new Bar(&window);
    // A new bar is filled before the window gets it, so it is not handed over empty.
    bar->fill(menus);
    if (fresh)
        window.setBar(bar);
}

int menuBarHeight(Window &window)
{
    Bar *bar = barOf(window);
    return bar != nullptr ? bar->height() : 0;
}

void setMenuBarPressHandler(void (*handler)(Window *window))
{
    pressHandler = handler;
}

bool triggerMenuBarItem(Window &window, int menu, const std::vector<uint16_t> &path)
{
    QAction *action = actionAt(window, menu, path);
    // Only plain items were connected in fillMenu, so submenu titles and separators are refused.
    if (action == nullptr || !action->isEnabled() || action->menu() != nullptr || action->isSeparator())
        return false;
    action->trigger();
    return true;
}

bool menuTitleArea(Window &window, int menu, int &left, int &top, int &right, int &bottom)
{
    Bar *bar = barOf(window);
    if (bar == nullptr || menu < 0 || menu >= int(bar->actions().size()))
        return false;
    QRect r = bar->actionGeometry(bar->actions()[menu]);
    QPoint g = bar->mapToGlobal(r.topLeft());
    left = g.x();
    top = g.y();
    // Right and bottom lie just past the title; QRect's own right() and bottom() would be one
    // less.
    right = g.x() + r.width();
    bottom = g.y() + r.height();
    return true;
}

} // namespace platform
