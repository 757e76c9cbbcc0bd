/*
 * Builds list widgets of checkable items whose texts wrap, and keeps a bool array in step with
 * their ticks. MakeCheckList creates the list and its unticked items, and gives them a delegate
 * that paints and sizes each item itself. ShowTicks copies the array into the items with the
 * list's signals blocked. TrackTicks copies ticks the user makes back into the array and calls a
 * handler. Because ShowTicks blocks signals, showing stored ticks never calls that handler.
 */
#include "app/ui/CheckList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace {

// The gap in pixels around the tick box, between box and text, and around the text.
constexpr int kMargin = 3;

// Draws the tick box and the wrapped text itself, so that the height an item asks for is exactly
// the height its text is drawn in, whatever the list's width.
class TWrappedCheckDelegate : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    QStyle* style = Style(item);
    // The item's background and selection are painted first, then the tick box, then the text over
    // them.
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &item, painter, item.widget);

    QStyleOptionViewItem check = item;
    check.rect = CheckRect(item);
    // The focus flag is cleared for the box, so no focus frame is drawn around the tick box
    // itself.
    check.state &= ~QStyle::State_HasFocus;
    check.state |= item.checkState == Qt::Checked ? QStyle::State_On : QStyle::State_Off;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, item.widget);

    const bool selected = item.state & QStyle::State_Selected;
    painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(item.font);
    // The text gets the item's height less both margins, the same layout sizeHint measured, so
    // wrapped lines land where their height was counted.
    painter->drawText(TextRect(item, item.rect.width(), item.rect.height() - 2 * kMargin),
                      kTextFlags, item.text);
  }

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    // The width comes from the view's viewport, not the option, so the height is measured for the
    // width the item will actually get.
    const int width = ItemWidth(item);
    // The height of 65536 lets boundingRect wrap by width alone.
    constexpr int kUnlimited = 1 << 16;
    const QRect text =
        item.fontMetrics.boundingRect(TextRect(item, width, kUnlimited), kTextFlags, item.text);
    const int checkHeight = CheckSize(item).height();
    // For example, two text lines of 16 pixels next to a 13-pixel box ask for 32 + 6 = 38 pixels.
    return QSize(width, std::max(text.height(), checkHeight) + 2 * kMargin);
  }

  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    const Qt::ItemFlags flags = index.flags();
    // Items that are not checkable or not enabled are left to the list's default handling.
    if (!(flags & Qt::ItemIsUserCheckable) || !(flags & Qt::ItemIsEnabled)) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        // A left press or double-click inside the item is swallowed, so only the release toggles
        // and a double-click does not toggle twice.
        return LeftClickInside(event, option);
      case QEvent::MouseButtonRelease:
        // A release that is not a left click inside the item leaves the tick as it is.
        if (!LeftClickInside(event, option)) return false;
        break;
      case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Space && key != Qt::Key_Select) return false;
        break;
      }
      default:
        return false;
    }
    const bool on = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    // The tick is flipped through the model. The list then emits itemChanged, which is what
    // TrackTicks listens to.
    return model->setData(index, on ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
  }

private:
  static constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap;

  static QStyle* Style(const QStyleOptionViewItem& item) {
    return item.widget ? item.widget->style() : QApplication::style();
  }

  static QSize CheckSize(const QStyleOptionViewItem& item) {
    QStyle* style = Style(item);
    return QSize(style->pixelMetric(QStyle::PM_IndicatorWidth, &item, item.widget),
                 style->pixelMetric(QStyle::PM_IndicatorHeight, &item, item.widget));
  }

  static QRect CheckRect(const QStyleOptionViewItem& item) {
    const QSize size = CheckSize(item);
    return QRect(item.rect.left() + kMargin,
                 item.rect.top() + (item.rect.height() - size.height()) / 2, size.width(),
                 size.height());
  }

  static QRect TextRect(const QStyleOptionViewItem& item, int width, int height) {
    // The text starts after margin, box and two margins; a 13-pixel box puts it 22 pixels in.
    const int left = kMargin + CheckSize(item).width() + 2 * kMargin;
    return QRect(item.rect.left() + left, item.rect.top() + kMargin,
                 std::max(1, width - left - kMargin), std::max(1, height));
  }

  // The room an item has: the list's visible width less its spacing.
  static int ItemWidth(const QStyleOptionViewItem& item) {
    const auto* view = qobject_cast<const QListView*>(item.widget);
    // Outside a list view, the item's own rectangle decides the width.
    if (!view) return item.rect.width();
    return std::max(1, view->viewport()->width() - 2 * view->spacing());
  }

  static bool LeftClickInside(QEvent* event, const QStyleOptionViewItem& option) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    return mouse->button() == Qt::LeftButton && option.rect.contains(mouse->position().toPoint());
  }
};

}  // namespace

QListWidget* MakeCheckList(const char* name, const char* const* texts, int count, QWidget* parent) {
  auto* list = new QListWidget(parent);
  list->setObjectName(name);
  // The delegate is parented to the list and goes with it.
  list->setItemDelegate(new TWrappedCheckDelegate(list));
  list->setWordWrap(true);
  // Adjust lays the items out again on every resize, so wrapped heights follow the list's width.
  list->setResizeMode(QListView::Adjust);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  for (int i = 0; i < count; ++i) {
    // count entries of texts are read as UTF-8, and each item is parented to the list.
    auto* item = new QListWidgetItem(QString::fromUtf8(texts[i]), list);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  return list;
}

void ShowTicks(QListWidget& list, const bool* ticks, int count) {
  // With signals blocked, itemChanged does not fire, so the TrackTicks handler does not see these
  // ticks or call changed.
  const QSignalBlocker blocker(list);
  for (int i = 0; i < count && i < list.count(); ++i) {
    const Qt::CheckState state = ticks[i] ? Qt::Checked : Qt::Unchecked;
    // Only items whose tick differs from the array are touched.
    if (list.item(i)->checkState() != state) list.item(i)->setCheckState(state);
  }
  // The viewport is repainted so the new ticks show.
  list.viewport()->update();
}

void TrackTicks(QListWidget& list, bool* ticks, int count, std::function<void()> changed) {
  // The list and the ticks array are captured by reference and pointer, so both must outlive the
  // connection. The list as context object ends the connection with it.
  QObject::connect(&list, &QListWidget::itemChanged, &list,
                   [&list, ticks, count, changed = std::move(changed)](QListWidgetItem* item) {
                     const int row = list.row(item);
                     // Rows at or past count have no slot in the array and are ignored.
                     if (row < 0 || row >= count) return;
                     const bool on = item->checkState() == Qt::Checked;
                     // itemChanged also fires for changes other than the tick. When the tick
                     // matches the array, nothing is stored and changed is not called.
                     if (ticks[row] == on) return;
                     ticks[row] = on;
                     changed();
                   });
}
