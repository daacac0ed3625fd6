#include "PopupMenu.h"
#include "QtText.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace fw {

QWidget* PopupMenu::CreateWidget(QWidget* parent) {
  combo_ = new QComboBox(parent);
  QObject::connect(combo_, &QComboBox::currentIndexChanged, combo_, [this](int) { Change.Raise(Delivering(), *this); });
  return combo_;
}

bool PopupMenu::ApplyProperty(const Property& p) {
  if (RectControl::ApplyProperty(p)) return true;
  if (p.name == "ListIndex") SetListIndex(AsInteger(p));
  else if (p.name == "InitialValue") {
    if (!AsString(p).IsEmpty()) AddRows(Split(AsString(p), "\r"));
  } else
    return false;
  return true;
}

void PopupMenu::AddRow(const String& text) { AddRows({text}); }

void PopupMenu::AddRows(const std::vector<String>& rows) {
  if (!combo_) return;
  const int selected = combo_->currentIndex();
  // Adding rows selects nothing: the toolkit would select the first row of an empty popup.
  QSignalBlocker quiet(combo_);
  for (const auto& row : rows) {
    rows_.push_back(row);
    combo_->addItem(ToQString(row));
  }
  combo_->setCurrentIndex(selected);
}

std::int64_t PopupMenu::ListCount() const { return std::int64_t(rows_.size()); }

std::int64_t PopupMenu::ListIndex() const { return combo_ ? combo_->currentIndex() : -1; }

void PopupMenu::SetListIndex(std::int64_t index) {
  if (!combo_ || index < -1 || index >= ListCount()) return;
  combo_->setCurrentIndex(int(index));
}

String PopupMenu::List(std::int64_t row) const {
  return row >= 0 && row < ListCount() ? rows_[std::size_t(row)] : String();
}

String PopupMenu::Text() const { return List(ListIndex()); }

}  // namespace fw
