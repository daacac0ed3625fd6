#include "Listbox.h"
#include "QtText.h"

#include "ListboxWidget.h"

#include <algorithm>

namespace fw {
Listbox::Listbox() = default;
Listbox::~Listbox() = default;

QWidget* Listbox::CreateWidget(QWidget* parent) {
  list_ = new ListboxWidget(*this, parent);
  list_->setItemDelegate(new ListboxDelegate(*this, *list_));
  return list_;
}

bool Listbox::ApplyProperty(const Property& p) {
  if (RectControl::ApplyProperty(p)) return true;
  if (!list_) return false;
  const std::string& name = p.name;
  if (name == "Transparent") {
    transparent_ = AsBool(p);
    list_->setAutoFillBackground(!transparent_);
    list_->viewport()->setAutoFillBackground(!transparent_);
    list_->setAttribute(Qt::WA_TranslucentBackground, transparent_);
    if (transparent_) list_->setStyleSheet("QListView { background: transparent; }");
  } else if (name == "Border") {
    list_->setFrameShape(AsBool(p) ? QFrame::StyledPanel : QFrame::NoFrame);
  } else if (name == "ScrollBarVertical" || name == "AutoHideScrollbars") {
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  } else if (name == "ScrollbarHorizontal") {
    list_->setHorizontalScrollBarPolicy(AsBool(p) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  } else if (name == "EnableDrag") {
    list_->setDragEnabled(AsBool(p));
  } else if (name == "SelectionType") {
    list_->setSelectionMode(AsInteger(p) == 0 ? QAbstractItemView::SingleSelection
                                              : QAbstractItemView::ExtendedSelection);
  } else if (name == "DefaultRowHeight") {
    defaultRowHeight_ = int(AsInteger(p));
    list_->fixedRowHeight = defaultRowHeight_;
    list_->doItemsLayout();
  } else if (name == "UseFocusRing") {
    list_->setAttribute(Qt::WA_MacShowFocusRect, AsBool(p));
  } else if (name == "TabStop") {
    list_->setFocusPolicy(AsBool(p) ? Qt::StrongFocus : Qt::ClickFocus);
  } else {
    return false;
  }
  return true;
}

void Listbox::OnAcceptFileDrop() {
  if (!list_) return;
  list_->setAcceptDrops(true);
  list_->viewport()->setAcceptDrops(true);
  list_->setDragDropMode(QAbstractItemView::DragDrop);
  list_->setDefaultDropAction(Qt::CopyAction);
}

void Listbox::AddRow(const String& text) {
  if (list_) list_->AddRowLater(text.Bytes());
}

void Listbox::DeleteAllRows() {
  if (!list_) return;
  list_->InsertPendingRows();
  list_->clear();
}

std::int64_t Listbox::ListCount() const {
  if (!list_) return 0;
  list_->InsertPendingRows();
  return list_->count();
}

String Listbox::List(std::int64_t row) const {
  if (list_) list_->InsertPendingRows();
  if (!list_ || row < 0 || row >= list_->count()) return String();
  return String(list_->RowBytes(int(row)));
}

std::int64_t Listbox::ListIndex() const {
  if (list_) list_->InsertPendingRows();
  if (!list_) return -1;
  const QModelIndexList selected = list_->selectionModel()->selectedIndexes();
  return selected.isEmpty() ? -1 : selected.first().row();
}

String Listbox::Text() const { return List(ListIndex()); }

bool Listbox::Selected(std::int64_t row) const {
  if (list_) list_->InsertPendingRows();
  if (!list_ || row < 0 || row >= list_->count()) return false;
  return list_->selectionModel()->isSelected(list_->RowIndex(int(row)));
}

void Listbox::SetSelected(std::int64_t row, bool selected) {
  if (list_) list_->InsertPendingRows();
  if (!list_ || row < 0 || row >= list_->count()) return;
  const QModelIndex index = list_->RowIndex(int(row));
  QItemSelectionModel& selection = *list_->selectionModel();
  if (selected && list_->currentIndex() == index && selection.isSelected(index)) return;  // already so
  if (selected) {
    selection.setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    list_->scrollTo(index);
  } else {
    selection.select(index, QItemSelectionModel::Deselect);
  }
}

int Listbox::RowHeight() const {
  if (list_) list_->InsertPendingRows();
  if (!list_) return 0;
  if (defaultRowHeight_ > 0) return defaultRowHeight_;
  if (list_->count() > 0) return list_->visualRect(list_->RowIndex(0)).height();
  return std::max(20, list_->fontMetrics().height() + 4);
}

bool Listbox::RaiseDragRow(DragItem& item, std::int64_t row) { return DragRow.Raise(Delivering(), false, *this, item, row); }

void Listbox::RaiseDropObject(DragItem& item, std::int64_t action) { DropObject.Raise(Delivering(), *this, item, action); }

bool Listbox::RaiseCellBackgroundPaint(Graphics& graphics, std::int64_t row, std::int64_t column) {
  return CellBackgroundPaint.Raise(Delivering(), false, *this, graphics, row, column);
}

void Listbox::RaiseDoubleClick() { DoubleClick.Raise(Delivering(), *this); }

}  // namespace fw
