#pragma once
#include <string>
#include <string_view>
#include <vector>

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

namespace fw {

class Listbox;

// The rows as the program gave them, their bytes end to end in one buffer: a list filled from a big
// folder costs no allocation per row, and the text a row shows is made only when it is drawn. Rows
// added one at a time wait past the end until they are inserted together, so the model's signals and
// the view's bookkeeping run once for the whole run.
class ListboxRows : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  // The view lays out every row through this: answered without the base class's virtual calls.
  QModelIndex index(int row, int column = 0, const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  std::string_view Bytes(int row) const;
  void AddLater(std::string_view bytes);
  void InsertWaiting();
  void Clear();

 private:
  std::string bytes_;
  std::vector<std::size_t> ends_;  // row r holds bytes_[ends_[r - 1], ends_[r]), waiting ones included
  int inserted_ = 0;
};

class ListboxWidget : public QListView {
 public:
  ListboxWidget(Listbox& owner, QWidget* parent);
  int fixedRowHeight = -1;

  // Every reader of the list, and every event of the widget, inserts the waiting rows first, so no
  // one sees the list without them.
  void AddRowLater(std::string_view bytes) { rows_.AddLater(bytes); }
  void InsertPendingRows() { rows_.InsertWaiting(); }

  int count() const { return rows_.rowCount(); }
  std::string_view RowBytes(int row) const { return rows_.Bytes(row); }
  QModelIndex RowIndex(int row) const { return rows_.index(row); }
  void clear() { rows_.Clear(); }

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  Listbox& owner_;
  ListboxRows rows_;
};

class ListboxDelegate : public QStyledItemDelegate {
 public:
  ListboxDelegate(Listbox& owner, ListboxWidget& list);
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

 private:
  Listbox& owner_;
  ListboxWidget& list_;
};

}  // namespace fw
