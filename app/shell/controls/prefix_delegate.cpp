/*
 * The base class draws the row with a space where an icon would be, and paint then writes the
 * prefix into that space.
 */
#include "app/shell/controls/prefix_delegate.h"

#include <QPainter>

namespace lumarok {

void PrefixDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                           const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  painter->save();
  painter->setFont(index.data(Qt::FontRole).value<QFont>());
  painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  painter->drawText(QRect(option.rect.topLeft(), QSize(size_.width(), option.rect.height())),
                    Qt::AlignCenter, prefix_(index));
  painter->restore();
}

void PrefixDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // The prefix 3 turns a text of 3, tab, Piano into Piano; a text of 30, tab, Piano stays whole.
  if (const QString prefix = prefix_(index) + '\t'; option->text.startsWith(prefix)) {
    option->text.remove(0, prefix.size());
  }
  // Reserves the space of size_ even for a row that has no icon.
  option->features |= QStyleOptionViewItem::HasDecoration;
  option->decorationSize = size_;
  option->showDecorationSelected = true;
}

}  // namespace lumarok
