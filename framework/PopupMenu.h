#pragma once
// A popup menu of text rows. Choosing a row, by the user or by setting ListIndex, raises Change.
#include <vector>

#include "Control.h"

class QComboBox;

namespace fw {

class PopupMenu : public RectControl {
 public:
  const char* ClassName() const override { return "PopupMenu"; }

  void AddRow(const String& text);
  void AddRows(const std::vector<String>& rows);
  std::int64_t ListCount() const;
  std::int64_t ListIndex() const;  // -1 when no row is selected
  void SetListIndex(std::int64_t index);
  String List(std::int64_t row) const;
  String Text() const;  // the selected row's text

  Event<void(PopupMenu&)> Change;

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool ApplyProperty(const Property& property) override;

 private:
  QComboBox* combo_ = nullptr;
  std::vector<String> rows_;
};

}  // namespace fw
