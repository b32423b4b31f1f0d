/*
 * Fills a row with a song's path and delay and draws it with the name in bold. The line is stored
 * in three pieces under roles of their own, which the delegate reads back when it paints. The
 * whole text is stored as well, in the usual place.
 */
#include "app/views/play_list/song_line.h"

#include <QPainter>
#include <QTreeWidgetItem>

#include "app/shell/controls/drawing.h"
#include "app/shell/text/conversions.h"

namespace lumarok {
namespace {

enum PieceRole : int { kDirectoryRole = Qt::UserRole, kNameRole, kRestRole };

QString DelayText(int delay) {
  if (delay == kNoDelay) return {};
  return delay == kWaitForKey ? "  (wait for keypress)" : QString("  (wait %1 sec.)").arg(delay);
}

}  // namespace

void SetSongLine(QTreeWidgetItem& row, int column, const PlayListEntry& entry, bool full_path) {
  const std::filesystem::path& song = entry.song;
  // Joining with an empty path adds the closing separator. With full paths, "songs/tune.mid" and a
  // delay of 5 give "songs/", "tune" and ".mid  (wait 5 sec.)".
  const QString directory = full_path ? FromPath(song.parent_path() / "") : QString();
  const QString name = FromPath(song.stem());
  const QString rest =
      (full_path ? FromPath(song.extension()) : QString()) + DelayText(entry.delay);
  row.setText(column, directory + name + rest);
  row.setData(column, kDirectoryRole, directory);
  row.setData(column, kNameRole, name);
  row.setData(column, kRestRole, rest);
}

SongLineDelegate::SongLineDelegate(const Fonts& fonts, QObject* parent)
    : QStyledItemDelegate(parent), fonts_(fonts) {}

// The style is left only the background.
void SongLineDelegate::initStyleOption(QStyleOptionViewItem* option,
                                       const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  // With the text left in, the base class would paint the whole line beneath the three pieces.
  option->text.clear();
}

void SongLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  QStyledItemDelegate::paint(painter, option, index);
  const QString name = index.data(kNameRole).toString();
  const QString rest = index.data(kRestRole).toString();
  const QFontMetrics plain(fonts_.ui);
  // What the name and the rest leave over goes to the directory, so only that is shortened, in its
  // middle.
  const int room = option.rect.width() - QFontMetrics(fonts_.ui_bold).horizontalAdvance(name) -
                   plain.horizontalAdvance(rest) - fonts_.char_width;

  painter->save();
  const bool selected = option.state.testFlag(QStyle::State_Selected);
  painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
  QRect area = option.rect;
  const auto paint_piece = [&](const QString& text, const QFont& font) {
    painter->setFont(font);
    PaintTextInRect(*painter, area, text);
    // Each piece begins where the one before it ended. The width is measured in the font just set,
    // as bold text is wider.
    area.setLeft(area.left() + painter->fontMetrics().horizontalAdvance(text));
  };
  paint_piece(plain.elidedText(index.data(kDirectoryRole).toString(), Qt::ElideMiddle, room),
              fonts_.ui);
  paint_piece(name, fonts_.ui_bold);
  paint_piece(rest, fonts_.ui);
  painter->restore();
}

}  // namespace lumarok
