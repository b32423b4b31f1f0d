#pragma once

#include <functional>

#include <QStyledItemDelegate>

namespace lumarok {

// Shows a short text in front of each row of a list, where an icon would be. A row whose own text
// begins with that prefix and a tab shows it only once.
class PrefixDelegate : public QStyledItemDelegate {
 public:
  using Prefix = std::function<QString(const QModelIndex& row)>;

  PrefixDelegate(Prefix prefix, const QSize& size, QObject* parent)
      : QStyledItemDelegate(parent), prefix_(std::move(prefix)), size_(size) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  const Prefix prefix_;
  const QSize size_;
};

}  // namespace lumarok
