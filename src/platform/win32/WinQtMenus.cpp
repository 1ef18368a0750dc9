// Menus on screen: a window's menu bar is a QMenuBar in the band at the top of its widget, a
// pop-up a QMenu. Qt menus are filled from the records each time they open, after the window
// has had WM_INITMENU and WM_INITMENUPOPUP to bring the records up to date.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <map>
#include <set>
#include <vector>

#include "platform/win32/WinMenuTable.h"
#include "platform/win32/WinMetrics.h"
#include "platform/win32/WinQtBacking.h"
#include "platform/win32/WinQtBridge.h"
#include "platform/win32/WinQtEvents.h"
#include "platform/win32/WinWindowTable.h"

namespace WinLayer {
namespace {

// Each QMenu carries its HMENU, target window and two flags as dynamic properties, so the
// aboutToShow and hovered handlers and Fill can read them back from the menu alone.
constexpr char kMenuProperty[] = "orvaneMenu";      // the HMENU a QMenu shows
constexpr char kWindowProperty[] = "orvaneWindow";  // the window its choices go to
constexpr char kPostsProperty[] = "orvanePosts";    // choices post WM_COMMAND (bar menus)
constexpr char kNotifyProperty[] = "orvaneNotify";  // opening sends WM_INITMENUPOPUP

// One bar per top-level window handle; QPointer becomes null once Qt deletes the bar, so every use
// tests it first.
std::map<HWND, QPointer<QMenuBar>> gBars;
// Windows whose bars must be rebuilt; they are batched into one zero-delay timer, and
// gSyncScheduled stops a second timer from being queued before the first runs.
std::set<HWND> gDirty;
bool gSyncScheduled = false;
// Non-null from the WM_INITMENU of BeginMenuLoop until the closing WM_MENUSELECT, which keeps
// nested sub-menu openings from sending WM_INITMENU again.
HWND gLoopWindow = nullptr;  // the window whose menu is open

template <class T>
T PropertyOf(const QObject* o, const char* name) {
  // Handles travel as qulonglong in QVariant; a missing property reads as 0 and so gives a null
  // handle.
  return reinterpret_cast<T>(o->property(name).value<qulonglong>());
}
template <class T>
void SetPropertyOf(QObject* o, const char* name, T value) {
  o->setProperty(name, QVariant::fromValue<qulonglong>(reinterpret_cast<qulonglong>(value)));
}

// Slots must not let anything unwind into Qt.
template <class F>
void Guarded(F f) {
  try {
    f();
  } catch (...) {
  }
}

bool Usable(const MenuItem& item) {
  return !(item.state & (MF_GRAYED | MF_DISABLED));
}

void EndMenuLoopLater() {
  // Deferred by a zero-delay timer so that when one menu hides and another opens (a neighbour on
  // the bar, a sub-menu), activePopupWidget already shows the new one and the loop is not ended.
  QTimer::singleShot(0, [] {
    Guarded([] {
      if (QApplication::activePopupWidget() || !gLoopWindow) return;
      const HWND window = gLoopWindow;
      gLoopWindow = nullptr;
      // Flags 0xFFFF with a null menu is the WM_MENUSELECT form that tells the window its menu has
      // closed.
      if (IsWindow(window)) SendMessageA(window, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    });
  });
}

void BeginMenuLoop(HWND window, HMENU root) {
  if (gLoopWindow) return;
  gLoopWindow = window;
  SendMessageA(window, WM_INITMENU, reinterpret_cast<WPARAM>(root), 0);
}

void Fill(QMenu* qm);

QMenu* MakeMenu(const QString& title, HMENU menu, HWND window, bool posts, bool notify,
                QWidget* parent) {
  auto* qm = new QMenu(title, parent);
  SetPropertyOf(qm, kMenuProperty, menu);
  SetPropertyOf(qm, kWindowProperty, window);
  qm->setProperty(kPostsProperty, posts);
  qm->setProperty(kNotifyProperty, notify);
  QObject::connect(qm, &QMenu::aboutToShow, qm, [qm] {
    Guarded([qm] {
      const HMENU menu = PropertyOf<HMENU>(qm, kMenuProperty);
      const HWND window = PropertyOf<HWND>(qm, kWindowProperty);
      // Bar menus open the loop with the bar as root and report the highlighted bar item by its
      // position in the bar's records, e.g. the third top item is sent as index 2 with MF_POPUP.
      if (qm->property(kPostsProperty).toBool()) {
        const HMENU bar = GetMenu(window);
        BeginMenuLoop(window, bar);
        if (Menu* b = FindMenu(bar))
          for (size_t i = 0; i < b->items.size(); ++i)
            if (b->items[i].submenu == menu)
              SendMessageA(window, WM_MENUSELECT,
                           MAKEWPARAM(static_cast<int>(i), MF_POPUP | MF_HILITE | MF_MOUSESELECT),
                           reinterpret_cast<LPARAM>(bar));
      }
      // Sent before Fill so the window can update check and grey states in the records that Fill
      // then reads.
      if (qm->property(kNotifyProperty).toBool() && IsWindow(window) && FindMenu(menu))
        SendMessageA(window, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), 0);
      Fill(qm);
    });
  });
  QObject::connect(qm, &QMenu::aboutToHide, qm, [] { EndMenuLoopLater(); });
  QObject::connect(qm, &QMenu::hovered, qm, [qm](QAction* action) {
    Guarded([qm, action] {
      const HMENU menu = PropertyOf<HMENU>(qm, kMenuProperty);
      const HWND window = PropertyOf<HWND>(qm, kWindowProperty);
      Menu* m = FindMenu(menu);
      // Fill stores each action's position; the bounds test covers records that shrank after the
      // fill.
      const int index = action->property("orvaneIndex").toInt();
      if (!m || index < 0 || size_t(index) >= m->items.size() || !IsWindow(window)) return;
      const MenuItem& item = m->items[index];
      UINT flags = MF_HILITE | MF_MOUSESELECT | (item.state & (MF_GRAYED | MF_DISABLED));
      // Pop-up items are reported by position and command items by id, as WM_MENUSELECT expects.
      const int idOrIndex = item.submenu ? index : static_cast<int>(item.id);
      if (item.submenu) flags |= MF_POPUP;
      SendMessageA(window, WM_MENUSELECT, MAKEWPARAM(idOrIndex, static_cast<int>(flags)),
                   reinterpret_cast<LPARAM>(menu));
    });
  });
  return qm;
}

QString TextOf(const MenuItem& item) {
  return PlatformFromWindows1252(item.text.c_str());
}

void Fill(QMenu* qm) {
  const HMENU menu = PropertyOf<HMENU>(qm, kMenuProperty);
  const HWND window = PropertyOf<HWND>(qm, kWindowProperty);
  const bool posts = qm->property(kPostsProperty).toBool();
  const bool notify = qm->property(kNotifyProperty).toBool();
  // clear() removes the actions but not the QMenu children that MakeMenu parented to qm, so
  // sub-menus from the last fill are dropped here with deleteLater.
  for (QMenu* child : qm->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) child->deleteLater();
  qm->clear();
  Menu* m = FindMenu(menu);
  if (!m) return;
  for (size_t i = 0; i < m->items.size(); ++i) {
    const MenuItem& item = m->items[i];
    QAction* action = nullptr;
    if (item.type == MFT_SEPARATOR) {
      action = qm->addSeparator();
    } else if (item.submenu) {
      // Sub-menus inherit posts and notify, so a whole tree of pop-ups behaves alike.
      action = qm->addMenu(MakeMenu(TextOf(item), item.submenu, window, posts, notify, qm));
    } else {
      action = qm->addAction(TextOf(item));
      // The command id, read back by QtTrackPopup from the chosen action.
      action->setData(static_cast<qulonglong>(item.id));
      if (item.state & MF_CHECKED) {
        action->setCheckable(true);
        action->setChecked(true);
      }
      // Bar menus post WM_COMMAND themselves; tracked pop-ups are made with posts false and return
      // the id instead.
      if (posts) {
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, action, [window, id] {
          if (IsWindow(window))
            PostMessageA(window, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
        });
      }
    }
    // Separators get a position too, so the index always matches the record position.
    action->setProperty("orvaneIndex", static_cast<int>(i));
    action->setEnabled(Usable(item));
  }
}

// Brings the bar's own items up to date, keeping the Qt menus whose sub-menus did not change so
// that an open menu stays open.
void SyncBarItems(QMenuBar* bar, HWND window, HMENU menu) {
  Menu* m = FindMenu(menu);
  QList<QAction*> actions = bar->actions();
  // The Qt objects are kept only when the count, the sub-menu handle at each position and the
  // separators all match; otherwise the bar is rebuilt from the records.
  bool same = m && actions.size() == qsizetype(m->items.size());
  for (qsizetype i = 0; same && i < actions.size(); ++i) {
    QMenu* sub = actions[i]->menu();
    const HMENU shown = sub ? PropertyOf<HMENU>(sub, kMenuProperty) : nullptr;
    same = shown == m->items[i].submenu &&
           actions[i]->isSeparator() == (m->items[i].type == MFT_SEPARATOR);
  }
  if (!same) {
    for (QMenu* child : bar->findChildren<QMenu*>(Qt::FindDirectChildrenOnly)) child->deleteLater();
    bar->clear();
    if (!m) return;
    for (size_t i = 0; i < m->items.size(); ++i) {
      const MenuItem& item = m->items[i];
      if (item.type == MFT_SEPARATOR) {
        bar->addSeparator();
      } else if (item.submenu) {
        bar->addMenu(MakeMenu(TextOf(item), item.submenu, window, true, true, bar));
      } else {
        QAction* action = bar->addAction(TextOf(item));
        const UINT id = item.id;
        QObject::connect(action, &QAction::triggered, action, [window, id] {
          if (!IsWindow(window)) return;
          // A bar item without a sub-menu is a command chosen directly; a one-off loop around the
          // post still gives the window WM_INITMENU and the closing WM_MENUSELECT.
          BeginMenuLoop(window, GetMenu(window));
          PostMessageA(window, WM_COMMAND, MAKEWPARAM(static_cast<int>(id), 0), 0);
          EndMenuLoopLater();
        });
      }
    }
    // From either branch the actions now match m->items one to one, which the loop below relies on
    // when indexing m.
    actions = bar->actions();
  }
  for (qsizetype i = 0; i < actions.size(); ++i) {
    const MenuItem& item = m->items[i];
    if (item.type == MFT_SEPARATOR) continue;
    // Text and enabled state are refreshed even when the structure is kept, so an open menu is not
    // torn down for a rename.
    if (actions[i]->text() != TextOf(item)) actions[i]->setText(TextOf(item));
    actions[i]->setEnabled(Usable(item));
  }
}

void SyncDirtyBars() {
  gSyncScheduled = false;
  // Copied and cleared before syncing, so a window marked again during the pass is kept for a new
  // timer rather than lost.
  const std::vector<HWND> dirty(gDirty.begin(), gDirty.end());
  gDirty.clear();
  for (HWND h : dirty)
    if (Window* w = Find(h)) QtSyncMenuBar(*w);
}

}  // namespace

int MenuBand(const Window& w) {
  // E.g. a top-level window with a menu gets SM_CYMENU pixels; a child window or one without a
  // menu gets 0.
  return IsTopLevel(w) && w.menu ? GetSystemMetrics(SM_CYMENU) : 0;
}

void QtSyncMenuBar(Window& w) {
  if (!OnQtThread() || !w.widget || !IsTopLevel(w)) return;
  // operator[] adds a null entry when none exists; it is erased below if the window has no menu.
  QPointer<QMenuBar>& bar = gBars[w.handle];
  if (!w.menu) {
    // Hidden at once: the deferred delete would leave the bar drawn over the client area.
    if (bar) {
      bar->hide();
      bar->deleteLater();
    }
    gBars.erase(w.handle);
    return;
  }
  // Recreated when Qt has deleted the bar or the window's widget has been replaced.
  if (!bar || bar->parentWidget() != w.widget) {
    bar = new QMenuBar(w.widget);
    bar->setNativeMenuBar(false);
    bar->setFocusPolicy(Qt::NoFocus);
  }
  // The bar fills the band across the widget's full width at its top.
  bar->setGeometry(0, 0, w.widget->width(), MenuBand(w));
  SyncBarItems(bar, w.handle, w.menu);
  bar->show();
}

void QtLayoutMenuBar(HWND window, QWidget* widget) {
  auto it = gBars.find(window);
  if (it == gBars.end() || !it->second) return;
  if (Window* w = Find(window)) it->second->setGeometry(0, 0, widget->width(), MenuBand(*w));
}

// Only windows whose menu tree holds the changed menu are marked, and the rebuild runs later in
// one pass, so several changes in a row rebuild each bar once.
void QtMenuChanged(HMENU menu) {
  if (!OnQtThread()) return;
  for (auto& [window, bar] : gBars) {
    Window* w = Find(window);
    if (w && bar && MenuContains(w->menu, menu)) gDirty.insert(window);
  }
  if (!gDirty.empty() && !gSyncScheduled) {
    gSyncScheduled = true;
    QTimer::singleShot(0, [] { Guarded(SyncDirtyBars); });
  }
}

void QtMenuDestroyed(HMENU menu) {
  for (HWND h : AllWindows()) {
    Window* w = Find(h);
    // Dropping the dead handle and syncing removes the bar, so no bar keeps showing a destroyed
    // menu.
    if (w && IsTopLevel(*w) && w->menu == menu) {
      w->menu = nullptr;
      QtSyncMenuBar(*w);
    }
  }
}

// Notes a left press outside the pop-up, which closes it.
class OutsidePressFilter : public QObject {
 public:
  explicit OutsidePressFilter(QMenu* menu) : fMenu(menu) {}
  bool eventFilter(QObject* object, QEvent* event) override {
    if (object == fMenu && event->type() == QEvent::MouseButtonPress) {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const QPoint global = mouse->globalPosition().toPoint();
      if (mouse->button() == Qt::LeftButton &&
          !fMenu->rect().contains(fMenu->mapFromGlobal(global))) {
        pressed = true;
        where = global;
      }
    }
    // Returns false so the menu still gets the press and closes itself.
    return false;
  }
  bool pressed = false;
  QPoint where;

 private:
  QMenu* fMenu;
};

// Returns the chosen command id, or 0 when nothing was chosen or the call fails; exec runs a
// nested event loop until the menu closes.
UINT QtTrackPopup(HMENU menu, int x, int y, HWND owner, bool notify, bool bottomAlign,
                  bool* clickedOutside, POINT* outsidePoint) {
  if (clickedOutside) *clickedOutside = false;
  if (!OnQtThread()) return 0;
  if (notify) BeginMenuLoop(owner, menu);
  if (!FindMenu(menu) || !IsWindow(owner)) return 0;
  // No parent, so it is deleted below; posts is false, so a choice comes back as the return value.
  QMenu* qm = MakeMenu(QString(), menu, owner, false, notify, nullptr);
  // Whatever way an item is triggered, it is the choice and the menu closes.
  QAction* chosen = nullptr;
  // chosen is captured by reference, which holds because exec does not return before the menu
  // closes.
  QObject::connect(qm, &QMenu::triggered, qm, [&chosen, qm](QAction* action) {
    chosen = action;
    qm->close();
  });
  OutsidePressFilter filter(qm);
  qm->installEventFilter(&filter);
  QPoint at(x, y);
  // With bottomAlign the menu ends at y, e.g. y = 500 and a height of 120 opens it at 380.
  if (bottomAlign) at.ry() -= qm->sizeHint().height();
  if (QAction* clicked = qm->exec(at)) chosen = clicked;
  const UINT id = chosen ? static_cast<UINT>(chosen->data().toULongLong()) : 0;
  // An outside press is reported only when nothing was chosen.
  if (!chosen && filter.pressed && clickedOutside && outsidePoint) {
    *clickedOutside = true;
    outsidePoint->x = filter.where.x();
    outsidePoint->y = filter.where.y();
  }
  qm->removeEventFilter(&filter);
  delete qm;
  // Ends the loop at once; the EndMenuLoopLater that aboutToHide queued then finds gLoopWindow
  // null and does nothing.
  if (notify && gLoopWindow == owner) {
    gLoopWindow = nullptr;
    if (IsWindow(owner)) SendMessageA(owner, WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
  }
  return id;
}

}  // namespace WinLayer

// Null when the window has no bar or Qt has already deleted it.
QMenuBar* PlatformMenuBarWidget(HWND window) {
  auto it = WinLayer::gBars.find(window);
  return it == WinLayer::gBars.end() ? nullptr : it->second.data();
}
