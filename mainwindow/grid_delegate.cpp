#include "mainwindow/grid_delegate.h"

#include <QPainter>

namespace minasera::mainwindow {

namespace {

// Room between the cell's top edge and its text, as the grid leaves it.
constexpr int kTopMargin = 1;
// Far more distinct texts than a table holds (times and day numbers).
constexpr qsizetype kMaxLayouts = 4096;

}  // namespace

const QStaticText& GridDelegate::Layout(const QString& text, const QFont& font) const {
  if (font != layoutFont_ || layouts_.size() > kMaxLayouts) {
    layouts_.clear();
    layoutFont_ = font;
  }
  auto it = layouts_.find(text);
  if (it == layouts_.end()) {
    QStaticText s(text);
    s.setTextFormat(Qt::PlainText);
    s.prepare(QTransform(), font);
    it = layouts_.insert(text, s);
  }
  return it.value();
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                         const QModelIndex& index) const {
  const QRect r = option.rect;
  painter->fillRect(r, index.data(Qt::BackgroundRole).value<QBrush>());
  const QString text = index.data(Qt::DisplayRole).toString();
  if (!text.isEmpty()) {
    PaintText(painter, option, index, text);
  }
  if (option.state & QStyle::State_HasFocus) {
    PaintFocus(painter, option);
  }
}

void GridDelegate::PaintText(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index, const QString& text) const {
  const QRect r = option.rect;
  const QStaticText& s = Layout(text, option.font);
  const QSizeF size = s.size();
  const auto align = Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt());
  double x = r.left();
  if (align & Qt::AlignHCenter) {
    x += (r.width() - size.width()) / 2;
  } else if (align & Qt::AlignRight) {
    x += r.width() - size.width();
  }
  double y = r.top() + kTopMargin;
  if (align & Qt::AlignVCenter) {
    y = r.top() + (r.height() - size.height()) / 2;
  } else if (align & Qt::AlignBottom) {
    y = r.bottom() - size.height();
  }
  painter->save();
  painter->setClipRect(r);
  painter->setFont(option.font);
  painter->setPen(index.data(Qt::ForegroundRole).value<QBrush>().color());
  painter->drawStaticText(QPointF(x, y), s);
  painter->restore();
}

void GridDelegate::PaintFocus(QPainter* painter, const QStyleOptionViewItem& option) {
  // A solid frame inside the cell in the highlight colour: the style's
  // own focus frame is too faint to find among 744 cells.
  painter->save();
  painter->setPen(QPen(option.palette.color(QPalette::Highlight), 1));
  painter->setBrush(Qt::NoBrush);
  painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
  painter->restore();
}

}  // namespace minasera::mainwindow
