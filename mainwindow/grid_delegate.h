#pragma once

#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

namespace minasera::mainwindow {

// Paints a grid cell as the grid control does: its background, its text in
// its colour and alignment, clipped to the cell; the cell with the
// keyboard's focus gets a frame in the highlight colour. The table shows the same
// few hundred short texts again and again, so their layouts are kept.
class GridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  void PaintText(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index,
                 const QString& text) const;
  static void PaintFocus(QPainter* painter, const QStyleOptionViewItem& option);
  const QStaticText& Layout(const QString& text, const QFont& font) const;

  mutable QHash<QString, QStaticText> layouts_;
  mutable QFont layoutFont_;
};

}  // namespace minasera::mainwindow
