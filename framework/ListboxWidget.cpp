#include "ListboxWidget.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>

#include <algorithm>

#include "FileDrag.h"
#include "Listbox.h"
#include "QtText.h"
#include "cocoa/NSURL.h"

namespace fw {
namespace {

constexpr const char* kUriList = "text/uri-list";

// The files of a drop, as native paths: uri-list entries are percent-encoded bytes.
std::vector<std::string> DroppedPaths(const QMimeData* mime) {
  std::vector<std::string> paths;
  if (!mime || !mime->hasFormat(kUriList)) return paths;
  const QByteArray list = mime->data(kUriList);
  for (QByteArray line : list.split('\n')) {
    line = line.trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    if (auto path = cocoa::PathFromFileURI(line.toStdString())) paths.push_back(*path);
  }
  return paths;
}

}  // namespace

int ListboxRows::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : inserted_; }

QModelIndex ListboxRows::index(int row, int column, const QModelIndex& parent) const {
  if (parent.isValid() || column != 0 || row < 0 || row >= inserted_) return QModelIndex();
  return createIndex(row, 0);
}

QVariant ListboxRows::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= inserted_) return {};
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  return ToQString(Bytes(index.row()));
}

Qt::ItemFlags ListboxRows::flags(const QModelIndex& index) const {
  // As a list widget's rows have them; the list itself takes drops.
  if (!index.isValid()) return Qt::ItemIsDropEnabled;
  return Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsDragEnabled;
}

std::string_view ListboxRows::Bytes(int row) const {
  const std::size_t begin = row == 0 ? 0 : ends_[std::size_t(row) - 1];
  return std::string_view(bytes_).substr(begin, ends_[std::size_t(row)] - begin);
}

namespace {

// Grows a buffer eight times over rather than twice: room not yet written costs no memory, while
// every move to a larger buffer writes fresh pages and copies what was there.
template <typename Buffer>
void MakeRoom(Buffer& buffer, std::size_t more) {
  if (buffer.size() + more > buffer.capacity()) buffer.reserve(std::max(buffer.size() + more, 8 * buffer.capacity()));
}

}  // namespace

void ListboxRows::AddLater(std::string_view bytes) {
  MakeRoom(bytes_, bytes.size());
  MakeRoom(ends_, 1);
  bytes_.append(bytes);
  ends_.push_back(bytes_.size());
}

void ListboxRows::InsertWaiting() {
  const int all = int(ends_.size());
  if (all == inserted_) return;
  beginInsertRows(QModelIndex(), inserted_, all - 1);
  inserted_ = all;
  endInsertRows();
}

void ListboxRows::Clear() {
  beginResetModel();
  bytes_.clear();
  ends_.clear();
  inserted_ = 0;
  endResetModel();
}

ListboxWidget::ListboxWidget(Listbox& owner, QWidget* parent) : QListView(parent), owner_(owner) {
  setModel(&rows_);
  setUniformItemSizes(true);
  setDragDropMode(QAbstractItemView::DragOnly);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
    if (index.isValid()) owner_.RaiseDoubleClick();
  });
}

bool ListboxWidget::event(QEvent* event) {
  InsertPendingRows();
  return QListView::event(event);
}

bool ListboxWidget::viewportEvent(QEvent* event) {
  InsertPendingRows();
  return QListView::viewportEvent(event);
}

void ListboxWidget::startDrag(Qt::DropActions) {
  const QModelIndex current = currentIndex();
  DragItem item;
  if (!owner_.RaiseDragRow(item, current.isValid() ? current.row() : -1) || !item.FolderItem()) return;
  auto* drag = new QDrag(this);
  drag->setMimeData(FileDragMimeData(*item.FolderItem()));
  drag->exec(Qt::CopyAction | Qt::LinkAction, Qt::CopyAction);
}

void ListboxWidget::dragEnterEvent(QDragEnterEvent* event) {
  if (owner_.AcceptsFileDrops() && !DroppedPaths(event->mimeData()).empty()) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return;
  }
  event->ignore();
}

void ListboxWidget::dragMoveEvent(QDragMoveEvent* event) {
  if (owner_.AcceptsFileDrops() && event->mimeData()->hasFormat(kUriList)) {
    event->setDropAction(Qt::CopyAction);
    event->accept();
    return;
  }
  event->ignore();
}

void ListboxWidget::dropEvent(QDropEvent* event) {
  const auto paths = DroppedPaths(event->mimeData());
  if (!owner_.AcceptsFileDrops() || paths.empty()) {
    event->ignore();
    return;
  }
  // The dropped file only informs the program; nothing is moved.
  event->setDropAction(Qt::CopyAction);
  event->accept();
  DragItem item;
  item.SetFolderItem(std::make_shared<FolderItem>(paths.front()));
  owner_.RaiseDropObject(item, std::int64_t(event->dropAction()));
}

ListboxDelegate::ListboxDelegate(Listbox& owner, ListboxWidget& list) : QStyledItemDelegate(&list), owner_(owner), list_(list) {}

void ListboxDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const QRect cell = option.rect;
  painter->save();
  painter->translate(cell.topLeft());
  painter->setClipRect(QRect(QPoint(0, 0), cell.size()));
  const QBrush erase = option.palette.base();
  Graphics graphics(*painter, cell.width(), cell.height(), owner_.Transparent() ? nullptr : &erase);
  const bool handled = owner_.RaiseCellBackgroundPaint(graphics, index.row(), index.column());
  painter->restore();
  QStyleOptionViewItem rest = option;
  if (handled) rest.backgroundBrush = Qt::NoBrush;
  QStyledItemDelegate::paint(painter, rest, index);
}

QSize ListboxDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QSize size = QStyledItemDelegate::sizeHint(option, index);
  // The automatic row height leaves room around the text, as the platform's lists do.
  constexpr int kAutomaticRowHeight = 20;
  size.setHeight(list_.fixedRowHeight > 0 ? list_.fixedRowHeight
                                          : std::max(kAutomaticRowHeight, option.fontMetrics.height() + 4));
  return size;
}

}  // namespace fw
