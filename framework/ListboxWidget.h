#pragma once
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

 protected:
  void startDrag(Qt::DropActions supportedActions) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

 private:
  Listbox& owner_;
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
