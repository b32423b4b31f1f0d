/*
 * Paints the track grid from back to front: titles, the rows that the area touches, the rules, and
 * the cursor last. Columns are drawn from the one the columns bar points at, so the number column
 * at position 0 shows its numbers just while that bar is at 0. Row text is shaped by the member
 * that belongs to its font, so the painter's font has to be set before the text is asked for.
 */
#include <QPainter>
#include <QScrollBar>
#include <QStyle>

#include "app/shell/controls/drawing.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/fonts.h"
#include "app/shell/settings/colors.h"
#include "app/views/track/track_cells.h"
#include "app/views/track/track_pane.h"

namespace lumarok {
namespace {

constexpr QRgb kArchivedBackground = qRgb(192, 192, 192);

// A square picture, so that the rows need not each draw the stroke.
QPixmap CheckMark(int side, qreal scale, const QColor& color) {
  // Points and thickness are fractions of the side. On a side of 20 the corner lies at (8.4, 14)
  // and the line is 2.6 thick.
  constexpr QPointF kStroke[] = {{0.22, 0.5}, {0.42, 0.7}, {0.8, 0.24}};
  constexpr qreal kThickness = 0.13;
  QPixmap picture = BlankPicture({side, side}, scale);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.scale(side, side);
  painter.setPen({color, kThickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
  painter.drawPolyline(kStroke, std::size(kStroke));
  // The painter refers to the picture, so it has to finish before that is returned.
  painter.end();
  return picture;
}

void PaintCheckMark(QPainter& painter, const QRect& cell, const QPixmap& check_mark) {
  // Centers the square, whose side is the row height: a cell 60 wide and 20 high puts it 20 from
  // the left.
  painter.drawPixmap(cell.left() + (cell.width() - cell.height()) / 2, cell.top(), check_mark);
}

// As PaintTextInRect, which is left the rare text that has to be clipped.
void PaintCellText(QPainter& painter, const QRect& cell, const QStaticText& text,
                   Qt::Alignment alignment) {
  const QSize size = text.size().toSize();
  alignment |= Qt::AlignVCenter;
  if (size.width() > cell.width()) return PaintTextInRect(painter, cell, text.text(), alignment);
  painter.drawStaticText(QStyle::alignedRect(Qt::LeftToRight, alignment, size, cell).topLeft(),
                         text);
}

}  // namespace

void TrackPane::Paint(QPainter& painter, const QRect& area) {
  PaintTitles(painter);
  const QPixmap check_mark =
      CheckMark(RowHeight(), devicePixelRatio(), shell_.colors.ColorOf(ScreenElement::WindowText));
  const auto [first, end] = TracksIn(area);
  for (int track = first; track < end; ++track) {
    if (columns_bar_.value() == 0) PaintNumber(painter, track);
    // A blank track gets its number alone, since the parameters need a stream.
    if (shell_.document.StreamOf(track)) PaintParameters(painter, track, check_mark);
  }
  PaintRowRules(painter, area);
  // After the rows, because the filled number and status cells cover the pixel column where the
  // rule stands.
  for (int position = columns_bar_.value(); position < TrackColumns::kCount; ++position) {
    PaintRule(painter, {QPoint(ColumnLeft(position), RowHeight()),
                        QPoint(ColumnLeft(position), GridRect().bottom())});
  }
  PaintCursor(painter, CellRect(cursor_column_, shell_.document.current_track));
}

// Half a character is left free on both sides: with a width of 6 at 8 pixels a character, the cell
// is 56 wide and the text takes pixels 4 to 51.
QRect TrackPane::TextRect(int position, int track) const {
  return {ColumnLeft(position) + CharWidth() / 2, RowRect(track).top(),
          columns_[position].width * CharWidth(), RowHeight()};
}

void TrackPane::PaintTitles(QPainter& painter) const {
  painter.fillRect(0, 0, width(), kHeadingRows * RowHeight(), palette().button());
  painter.setPen(palette().buttonText().color());
  painter.setFont(shell_.fonts.ui);
  for (int position = columns_bar_.value(); position < TrackColumns::kCount; ++position) {
    // The row just above the top track is the title row.
    const QRect cell = TextRect(position, TopTrack() - 1);
    if (columns_[position].kind == ColumnKind::Status) {
      PaintCheckMark(painter, cell,
                     CheckMark(RowHeight(), devicePixelRatio(), painter.pen().color()));
    } else {
      PaintTextInRect(painter, cell, columns_[position].title,
                      CellAlignment(columns_[position].kind) | Qt::AlignVCenter);
    }
  }
}

void TrackPane::PaintNumber(QPainter& painter, int track) {
  const Document& document = shell_.document;
  const QRect cell = CellRect(0, track);
  QColor text = shell_.colors.ColorOf(ScreenElement::WindowText);
  if (document.tracks[track].selected) {
    painter.fillRect(cell, text);
    text = shell_.colors.ColorOf(ScreenElement::WindowBackground);
  } else if (track == document.current_track) {
    // The Active group is named so that the colors do not change when the window loses focus.
    painter.fillRect(cell, palette().color(QPalette::Active, QPalette::Highlight));
    text = palette().color(QPalette::Active, QPalette::HighlightedText);
  }
  painter.setPen(text);
  const bool blank = !document.StreamOf(track);
  painter.setFont(blank ? shell_.fonts.ui : shell_.fonts.ui_bold);
  ShapedTexts& texts = blank ? plain_texts_ : bold_texts_;
  PaintCellText(painter, cell, texts.Of(painter, QString::number(track + 1)), Qt::AlignHCenter);
}

void TrackPane::PaintParameters(QPainter& painter, int track, const QPixmap& check_mark) {
  const HSTREAM stream = shell_.document.StreamOf(track);
  const StreamParamBlock params = StreamParams(stream);
  const QPen pen = shell_.colors.ColorOf(ScreenElement::WindowText);
  painter.setFont(shell_.fonts.ui_bold);
  for (int position = std::max(columns_bar_.value(), 1);
       position < TrackColumns::kCount && ColumnLeft(position) < width(); ++position) {
    const ColumnKind kind = columns_[position].kind;
    const QRect cell = TextRect(position, track);
    // Set again for each column, since an archived status cell leaves the pen black.
    painter.setPen(pen);
    const QString text = CellText(shell_, stream, params, kind);
    if (kind != ColumnKind::Status) {
      // Name and patch texts are shaped to the cell's width; the others are shaped in full and, if
      // too wide, clipped by PaintCellText.
      const bool elided = kind == ColumnKind::Name || kind == ColumnKind::Patch;
      const QStaticText& shaped =
          bold_texts_.Of(painter, text, elided ? std::optional(cell.width()) : std::nullopt);
      PaintCellText(painter, cell, shaped, CellAlignment(kind));
    } else if (text.isEmpty()) {
      // An empty status text stands for the check mark.
      PaintCheckMark(painter, cell, check_mark);
    } else {
      if (params.archived) {
        painter.fillRect(CellRect(position, track), kArchivedBackground);
        painter.setPen(Qt::black);
      }
      PaintCellText(painter, cell, bold_texts_.Of(painter, text), Qt::AlignHCenter);
    }
  }
}

}  // namespace lumarok
