#pragma once
// A window's toolbar: its items in the order they were appended. Clicking a button raises Action
// with the clicked item.
#include <memory>
#include <vector>

#include "Control.h"
#include "ToolItem.h"

class QObject;
class QToolBar;

namespace fw {

class Toolbar : public RectControl {
 public:
  Toolbar();
  ~Toolbar() override;
  const char* ClassName() const override { return "Toolbar"; }

  void Append(std::shared_ptr<ToolItem> item);
  std::size_t Count() const { return items_.size(); }
  ToolItem& Item(std::size_t index) const { return *items_.at(index); }

  Event<void(Toolbar&, ToolItem&)> ActionEvent;

  QToolBar* ToolBarWidget() const { return bar_; }

 protected:
  QWidget* CreateWidget(QWidget* parent) override;

 private:
  QToolBar* bar_ = nullptr;
  QObject* helpTagOnly_ = nullptr;  // owned by bar_
  std::vector<std::shared_ptr<ToolItem>> items_;
};

}  // namespace fw
