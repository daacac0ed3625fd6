#include "MainMenuBar.h"

#include <optional>

#include "framework/Exceptions.h"

using fw::MenuItem;

std::shared_ptr<class MainMenuBar> MainMenuBar::_implicitInstance;

namespace {

struct ItemRecord {
  const char* name;
  const char* text;
  std::optional<const char*> shortcut;  // separators get none assigned
};

template <typename ItemClass>
std::shared_ptr<MenuItem> MakeItem(const ItemRecord& record) {
  auto item = std::make_shared<ItemClass>();
  item->SetName(record.name);
  item->SetAutoEnable(true);
  item->SetText(record.text);
  item->SetVisible(true);
  if (record.shortcut) item->SetKeyboardShortcut(*record.shortcut);
  return item;
}

// A menu's title goes on the bar; every further item on the child of the bar with the title's Name.
void AppendToMenu(fw::MenuBar& bar, const char* menuName, std::shared_ptr<MenuItem> item) {
  fw::Required(bar.Child(menuName), menuName).Append(std::move(item));
}

}  // namespace

void MainMenuBar::Constructor() {
  Untitled0();
  Untitled1();
  Untitled2();
}

void MainMenuBar::Untitled0() {
  Append(MakeItem<MenuItem>({"FileMenu", "ファイル", ""}));
  AppendToMenu(*this, "FileMenu", MakeItem<fw::QuitMenuItem>({"FileQuit", "終了", "Cmd+Q"}));
}

void MainMenuBar::Untitled1() {
  Append(MakeItem<MenuItem>({"EditMenu", "編集", ""}));
  const ItemRecord items[] = {
      {"EditUndo", "取り消す", "Cmd+Z"},
      {"EditSeparator1", "-", std::nullopt},
      {"EditCut", "カット", "Cmd+X"},
      {"EditCopy", "コピー", "Cmd+C"},
      {"EditPaste", "貼り付け", "Cmd+V"},
      {"EditClear", "削除", ""},
      {"EditSeparator2", "-", std::nullopt},
      {"EditSelectAll", "すべてを選択", "Cmd+A"},
      {"UntitledSeparator", "-", std::nullopt},
  };
  for (const auto& record : items) AppendToMenu(*this, "EditMenu", MakeItem<MenuItem>(record));
}

void MainMenuBar::Untitled2() {
  Append(MakeItem<MenuItem>({"HelpMenu", "ヘルプ", ""}));
  AppendToMenu(*this, "HelpMenu", MakeItem<MenuItem>({"WendlebrookHelp", "Wendlebrook ヘルプ(HelpViewer)", "Cmd+?"}));
  AppendToMenu(*this, "HelpMenu", MakeItem<fw::ApplicationMenuItem>({"About", "Wendlebrook について", ""}));
}

std::shared_ptr<class MainMenuBar> MainMenuBar() {
  if (MainMenuBar::_implicitInstance) return MainMenuBar::_implicitInstance;
  auto bar = std::make_shared<class MainMenuBar>();
  bar->Constructor();  // stored only once it is complete
  MainMenuBar::_implicitInstance = bar;
  return bar;
}
