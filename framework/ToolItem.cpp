#include "ToolItem.h"
#include "QtText.h"

#include <QAction>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace fw {
namespace {

constexpr char kHasHelpTag[] = "wendlebrookHasHelpTag";

}  // namespace

bool ToolItem::HasHelpTag(const QAction& action) { return action.property(kHasHelpTag).toBool(); }

void ToolItem::SetCaption(const String& caption) {
  caption_ = caption;
  Update();
}

void ToolItem::SetHelpTag(const String& helpTag) {
  helpTag_ = helpTag;
  Update();
}

void ToolItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Update();
}

void ToolItem::Bind(QAction* action) {
  action_ = action;
  Update();
}

void ToolItem::Update() {
  if (!action_) return;
  action_->setObjectName(ToQString(name_));
  if (!action_->isSeparator()) action_->setText(ToQString(caption_));
  action_->setToolTip(helpTag_.IsEmpty() ? QString() : ToQString(helpTag_));
  action_->setProperty(kHasHelpTag, !helpTag_.IsEmpty());
  action_->setEnabled(enabled_);
}

void ToolButton::SetIcon(PicturePtr icon) {
  icon_ = std::move(icon);
  Update();
}

bool ToolButton::Pushed() const { return Action() && Action()->isChecked(); }

void ToolButton::SetPushed(bool pushed) {
  if (Action()) Action()->setChecked(pushed);
}

void ToolButton::Update() {
  ToolItem::Update();
  if (!Action()) return;
  Action()->setCheckable(style_ == ToggleButton);
  QIcon icon;
  if (icon_) {
    // The toolkit picks the form that suits the screen the toolbar is on.
    icon.addPixmap(QPixmap::fromImage(icon_->Image()));
    const QImage& doubleForm = icon_->ImageFor(2);
    if (&doubleForm != &icon_->Image()) icon.addPixmap(QPixmap::fromImage(doubleForm));
  }
  Action()->setIcon(icon);
}

}  // namespace fw
