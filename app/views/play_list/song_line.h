#pragma once

#include <QStyledItemDelegate>

#include "app/shell/fonts.h"
#include "app/views/play_list/play_list.h"

class QTreeWidgetItem;

namespace lumarok {

// Writes the song's path and its delay into a cell, for a SongLineDelegate to paint.
void SetSongLine(QTreeWidgetItem& row, int column, const PlayListEntry& entry, bool full_path);

// Paints the song's name in bold, and shortens the directory when the line does not fit.
class SongLineDelegate : public QStyledItemDelegate {
 public:
  SongLineDelegate(const Fonts& fonts, QObject* parent);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

 private:
  const Fonts& fonts_;
};

}  // namespace lumarok
