#include "Toolbar.h"

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QWidget>

#include "Window.h"

namespace fw {
namespace {

constexpr int kSpaceWidth = 16;

// The toolkit shows a button's caption as its tool tip when it has none; an item without a help tag
// shows no tip at all.
class HelpTagOnly final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return false;
    const auto* button = qobject_cast<QToolButton*>(watched);
    const QAction* action = button ? button->defaultAction() : nullptr;
    if (!action || ToolItem::HasHelpTag(*action)) return false;
    QToolTip::hideText();
    event->ignore();
    return true;
  }
};

}  // namespace

Toolbar::Toolbar() = default;
Toolbar::~Toolbar() = default;

QWidget* Toolbar::CreateWidget(QWidget*) {
  bar_ = new QToolBar;
  bar_->setObjectName("Toolbar");
  bar_->setMovable(false);
  bar_->setFloatable(false);
  bar_->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  bar_->setIconSize(QSize(32, 32));
  bar_->setAutoFillBackground(true);
  bar_->setContextMenuPolicy(Qt::PreventContextMenu);
  QFont small = bar_->font();  // toolbar captions are set small, under their icons
  small.setPixelSize(11);
  bar_->setFont(small);
  if (Window()) Window()->InstallToolbar(*this);
  return bar_;
}

void Toolbar::Append(std::shared_ptr<ToolItem> item) {
  if (!item) throw NilObjectException("Toolbar.Append: item");
  items_.push_back(item);
  if (!bar_) return;
  QAction* action = nullptr;
  const auto* button = dynamic_cast<const ToolButton*>(item.get());
  const std::int64_t style = button ? button->Style() : ToolButton::PushButton;
  if (style == ToolButton::Separator) {
    action = bar_->addSeparator();
  } else if (style == ToolButton::Space) {
    auto* space = new QWidget(bar_);
    space->setFixedWidth(kSpaceWidth);
    action = bar_->addWidget(space);
  } else {
    action = bar_->addAction(QString());
    if (QWidget* shown = bar_->widgetForAction(action)) {
      if (!helpTagOnly_) helpTagOnly_ = new HelpTagOnly(bar_);
      shown->installEventFilter(helpTagOnly_);
    }
    ToolItem* clicked = item.get();
    QObject::connect(action, &QAction::triggered, action,
                     [this, clicked] { ActionEvent.Raise(Delivering(), *this, *clicked); });
  }
  item->Bind(action);
}

}  // namespace fw
