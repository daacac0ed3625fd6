#include "Toolbar1.h"

#include "app/ImageResources.h"

namespace {

struct ItemRecord {
  std::shared_ptr<fw::ToolButton> Toolbar1::*property;
  const char* name;
  std::int64_t style;
  const char* caption;
  const char* helpTag;
  fw::PicturePtr (*icon)();  // none for the spaces and separators
};

constexpr const char* kUntitled = "名称未設定";

}  // namespace

void Toolbar1::Constructor() {
  fw::Toolbar::Constructor();
  const ItemRecord items[] = {
      {&Toolbar1::ToolItem2, "ToolItem2", fw::ToolButton::Space, kUntitled, "", nullptr},
      {&Toolbar1::ToolItem1, "ToolItem1", fw::ToolButton::Space, kUntitled, "", nullptr},
      {&Toolbar1::ButtonItem1, "ButtonItem1", fw::ToolButton::PushButton, "ピクチャーリスト更新", "", &Reread},
      {&Toolbar1::ButtonItem0, "ButtonItem0", fw::ToolButton::PushButton, "ピクチャーフォルダを開く",
       "ディスクトップピクチャーフォルダを開いて編集します。", &Folder},
      {&Toolbar1::ToolItem5, "ToolItem5", fw::ToolButton::Separator, kUntitled, "", nullptr},
      {&Toolbar1::ButtonItem2, "ButtonItem2", fw::ToolButton::PushButton, "デスクトップに設定",
       "表示画像をディスクトップ画像に設定します。", &Monitor},
      {&Toolbar1::ButtonItem3, "ButtonItem3", fw::ToolButton::ToggleButton, "スクリーンセイバー",
       "スクリーセイバー用な動きをします。", &ScreenSaver},
      {&Toolbar1::ButtonItem4, "ButtonItem4", fw::ToolButton::PushButton, "リソースのファイルを抽出",
       "ターミナルを起動して、拡張子で指定したすべてのファイルを抽出します。", &OpenFolder},
      {&Toolbar1::ToolItem11, "ToolItem11", fw::ToolButton::Separator, kUntitled, "", nullptr},
      {&Toolbar1::ButtonItem5, "ButtonItem5", fw::ToolButton::PushButton, "サウンドフォルダを開く", "", &Folder},
      {&Toolbar1::ButtonItem6, "ButtonItem6", fw::ToolButton::PushButton, "サウンドリスト更新", "", &Reread},
  };
  for (const auto& record : items) {
    auto& item = this->*record.property;
    item = std::make_shared<fw::ToolButton>();
    item->SetName(record.name);
    item->SetStyle(record.style);
    item->SetEnabled(true);
    item->SetCaption(record.caption);
    item->SetHelpTag(record.helpTag);
    if (record.icon) item->SetIcon(record.icon());
    Append(item);
  }
}
