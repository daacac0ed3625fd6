#pragma once
// A list of rows of text, one column here. Rows hold bytes (file names need not be valid UTF-8);
// the list shows them as text. Rows can be dragged out as files, files dropped on it, and each
// cell's background painted by the program.
#include "Control.h"
#include "DragItem.h"
#include "Graphics.h"

namespace fw {

class ListboxWidget;

class Listbox : public RectControl {
 public:
  Listbox();
  ~Listbox() override;
  const char* ClassName() const override { return "Listbox"; }

  void AddRow(const String& text);
  void DeleteAllRows();
  std::int64_t ListCount() const;
  String List(std::int64_t row) const;  // the text of a row; empty outside the rows
  String Text() const;                  // the selected row's text; empty when none is selected
  std::int64_t ListIndex() const;       // the selected row, or -1
  bool Selected(std::int64_t row) const;
  void SetSelected(std::int64_t row, bool selected);
  int RowHeight() const;

  Event<void(Listbox&)> DoubleClick;
  Event<bool(Listbox&, DragItem&, std::int64_t)> DragRow;
  Event<void(Listbox&, DragItem&, std::int64_t)> DropObject;
  Event<bool(Listbox&, Graphics&, std::int64_t, std::int64_t)> CellBackgroundPaint;

  // From the toolkit.
  bool RaiseDragRow(DragItem& item, std::int64_t row);
  void RaiseDropObject(DragItem& item, std::int64_t action);
  bool RaiseCellBackgroundPaint(Graphics& graphics, std::int64_t row, std::int64_t column);
  void RaiseDoubleClick();
  bool Transparent() const { return transparent_; }

 protected:
  QWidget* CreateWidget(QWidget* parent) override;
  bool ApplyProperty(const Property& property) override;
  void OnAcceptFileDrop() override;

 private:
  ListboxWidget* list_ = nullptr;
  bool transparent_ = false;
  int defaultRowHeight_ = -1;
};

}  // namespace fw
