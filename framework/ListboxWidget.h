#pragma once
#include <string>
#include <vector>

#include <QListWidget>
#include <QStyledItemDelegate>

namespace fw {

class Listbox;

// Row bytes are kept beside the shown text.
inline constexpr int kRowBytesRole = Qt::UserRole + 1;

class ListboxWidget : public QListWidget {
 public:
  ListboxWidget(Listbox& owner, QWidget* parent);
  int fixedRowHeight = -1;

  // A list filled from a big folder gets its rows one at a time; one insertion for the whole run
  // saves the model's signals and the view's bookkeeping per row. Every reader of the list, and every
  // event of the widget, inserts the waiting rows first, so no one sees the list without them.
  void AddRowLater(std::string bytes) { pendingRows_.push_back(std::move(bytes)); }
  void InsertPendingRows();

 protected:
  bool event(QEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  Listbox& owner_;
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
