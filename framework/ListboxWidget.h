#pragma once
#include <string>
#include <vector>

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>

namespace fw {

class Listbox;

// The rows as the program gave them, bytes each; the text a row shows is made when it is drawn, so a
// list of a hundred thousand file names costs one string per row and nothing more.
class ListboxRows : public QAbstractListModel {
 public:
  using QAbstractListModel::QAbstractListModel;
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  const std::string& Bytes(int row) const { return rows_[std::size_t(row)]; }
  void Append(std::vector<std::string>& rows);
  void Clear();

 private:
  std::vector<std::string> rows_;
};

class ListboxWidget : public QListView {
 public:
  ListboxWidget(Listbox& owner, QWidget* parent);
  int fixedRowHeight = -1;

  // A list filled from a big folder gets its rows one at a time; one insertion for the whole run
  // saves the model's signals and the view's bookkeeping per row. Every reader of the list, and every
  // event of the widget, inserts the waiting rows first, so no one sees the list without them.
  void AddRowLater(std::string bytes) { pendingRows_.push_back(std::move(bytes)); }
  void InsertPendingRows();

  int count() const { return rows_.rowCount(); }
  const std::string& RowBytes(int row) const { return rows_.Bytes(row); }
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
  std::vector<std::string> pendingRows_;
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
