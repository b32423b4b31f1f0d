#include <QPainter>
#include <QScrollBar>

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

// In the colour of the painter's pen.
void PaintCheckMark(QPainter& painter, const QRect& cell) {
  constexpr QPointF kStroke[] = {{-0.28, 0}, {-0.08, 0.2}, {0.3, -0.26}};
  constexpr qreal kThickness = 0.13;
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.translate(QRectF(cell).center());
  painter.scale(cell.height(), cell.height());
  painter.setPen({painter.pen().color(), kThickness, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin});
  painter.drawPolyline(kStroke, std::size(kStroke));
  painter.restore();
}

void PaintStatus(QPainter& painter, const QRect& cell, const StreamParamBlock& params) {
  if (params.archived) {
    painter.fillRect(cell, kArchivedBackground);
    painter.setPen(Qt::black);
    PaintTextInRect(painter, cell, "a", Qt::AlignCenter);
  } else if (params.mute) {
    PaintTextInRect(painter, cell, "m", Qt::AlignCenter);
  } else {
    PaintCheckMark(painter, cell);
  }
}

}  // namespace

void TrackPane::Paint(QPainter& painter, const QRect& area) {
  PaintTitles(painter);
  const auto [first, end] = TracksIn(area);
  for (int track = first; track < end; ++track) {
    if (columns_bar_.value() == 0) PaintNumber(painter, track);
    if (shell_.document.StreamOf(track)) PaintParameters(painter, track);
  }
  PaintRowRules(painter, area);
  for (int position = columns_bar_.value(); position < TrackColumns::kCount; ++position) {
    PaintRule(painter, {QPoint(ColumnLeft(position), RowHeight()),
                        QPoint(ColumnLeft(position), GridRect().bottom())});
  }
  PaintCursor(painter, CellRect(cursor_column_, shell_.document.current_track));
}

QRect TrackPane::TextRect(int position, int track) const {
  return {ColumnLeft(position) + CharWidth() / 2, RowRect(track).top(),
          columns_[position].width * CharWidth(), RowHeight()};
}

void TrackPane::PaintTitles(QPainter& painter) const {
  painter.fillRect(0, 0, width(), kHeadingRows * RowHeight(), palette().button());
  painter.setPen(palette().buttonText().color());
  painter.setFont(shell_.fonts.ui);
  for (int position = columns_bar_.value(); position < TrackColumns::kCount; ++position) {
    const QRect cell = TextRect(position, TopTrack() - 1);
    if (columns_[position].kind == ColumnKind::Status) {
      PaintCheckMark(painter, cell);
    } else {
      PaintTextInRect(painter, cell, columns_[position].title,
                      CellAlignment(columns_[position].kind) | Qt::AlignVCenter);
    }
  }
}

void TrackPane::PaintNumber(QPainter& painter, int track) const {
  const Document& document = shell_.document;
  const QRect cell = CellRect(0, track);
  QColor text = shell_.colors.ColorOf(ScreenElement::WindowText);
  if (document.tracks[track].selected) {
    painter.fillRect(cell, text);
    text = shell_.colors.ColorOf(ScreenElement::WindowBackground);
  } else if (track == document.current_track) {
    painter.fillRect(cell, palette().color(QPalette::Active, QPalette::Highlight));
    text = palette().color(QPalette::Active, QPalette::HighlightedText);
  }
  painter.setPen(text);
  painter.setFont(document.StreamOf(track) ? shell_.fonts.ui_bold : shell_.fonts.ui);
  PaintTextInRect(painter, cell, QString::number(track + 1), Qt::AlignCenter);
}

void TrackPane::PaintParameters(QPainter& painter, int track) const {
  const HSTREAM stream = shell_.document.StreamOf(track);
  const StreamParamBlock params = StreamParams(stream);
  const QPen pen = shell_.colors.ColorOf(ScreenElement::WindowText);
  painter.setFont(shell_.fonts.ui_bold);
  for (int position = std::max(columns_bar_.value(), 1);
       position < TrackColumns::kCount && ColumnLeft(position) < width(); ++position) {
    const ColumnKind kind = columns_[position].kind;
    painter.setPen(pen);
    if (kind == ColumnKind::Status) {
      PaintStatus(painter, CellRect(position, track), params);
    } else {
      const QRect cell = TextRect(position, track);
      QString text = CellText(shell_, stream, params, kind);
      if (kind == ColumnKind::Name || kind == ColumnKind::Patch) {
        text = painter.fontMetrics().elidedText(text, Qt::ElideRight, cell.width());
      }
      PaintTextInRect(painter, cell, text, CellAlignment(kind) | Qt::AlignVCenter);
    }
  }
}

}  // namespace lumarok
