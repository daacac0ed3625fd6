#include "MenuBarView.h"
#include "QtText.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include "Application.h"
#include "MenuItem.h"
#include "Runtime.h"
#include "Trace.h"
#include "Window.h"

namespace fw {
namespace {

void AddItems(Window& window, QMenu& menu, const MenuItem& title) {
  for (std::size_t i = 0; i < title.Count(); ++i) {
    const MenuItem& item = title.Item(i);
    if (!item.Visible()) continue;
    if (item.IsSeparator()) {
      menu.addSeparator()->setObjectName(ToQString(item.Name()));
      continue;
    }
    QAction* action = menu.addAction(ToQString(item.Text()));
    action->setObjectName(ToQString(item.Name()));
    if (item.KeyboardShortcut() && !item.KeyboardShortcut()->IsEmpty())
      action->setShortcut(QKeySequence(QString::fromStdString(ShortcutToKeySequence(*item.KeyboardShortcut()))));
    const String name = item.Name();
    Window* owner = &window;
    QObject::connect(action, &QAction::triggered, action, [owner, name] { ChooseMenuItem(owner, name); });
  }
}

}  // namespace

void ShowMenuBar(Window& window, QMainWindow& topLevel, const MenuBar& menuBar) {
  QMenuBar* bar = topLevel.menuBar();
  bar->setNativeMenuBar(false);
  bar->setAutoFillBackground(true);
  for (std::size_t i = 0; i < menuBar.Count(); ++i) {
    const MenuItem& title = menuBar.Item(i);
    if (!title.Visible()) continue;
    QMenu* menu = bar->addMenu(ToQString(title.Text()));
    menu->setObjectName(ToQString(title.Name()));
    menu->setSeparatorsCollapsible(false);  // a menu may end in a separator, as the Edit menu does
    Window* owner = &window;
    QObject::connect(menu, &QMenu::aboutToShow, menu, [owner] { owner->HandleMenuAboutToShow(); });
    AddItems(window, *menu, title);
  }
}

void ChooseMenuItem(Window* frontWindow, const String& itemName) {
  if (!DeliveringEvents()) return;
  trace::Note("Menu.Choose " + itemName.Bytes());
  if (frontWindow && frontWindow->HasMenuHandler(itemName)) {
    bool handled = false;
    CallHandler([&] { handled = frontWindow->HandleMenuCommand(itemName); });
    if (handled) return;
  }
  if (auto app = _GetAppObject(); app && app->HasMenuHandler(itemName))
    CallHandler([&] { app->HandleMenuCommand(itemName); });
}

}  // namespace fw
