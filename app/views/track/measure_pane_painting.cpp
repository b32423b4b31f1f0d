/*
 * Draws the measure pane in layers, and Paint sets their order: track cells, rules, markers,
 * measure numbers and at last the cursor, so that a later layer may cover an earlier one. The
 * horizontal position comes from MeasureAt and MeasureLeft, the vertical one from the row
 * functions of SheetPane. Cells and rules keep to the area that needs painting. Marker names and
 * measure numbers run over their cells, so they are gone through for the whole width of the pane.
 */
#include <algorithm>

#include <QPainter>

#include "app/shell/controls/drawing.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/fonts.h"
#include "app/shell/settings/colors.h"
#include "app/shell/text/conversions.h"
#include "app/views/track/measure_pane.h"

namespace lumarok {
namespace {

// Numbers of four digits need more room.
constexpr int kFirstLongNumber = 1000;
constexpr int kNumberSpacing = 4;
constexpr int kLongNumberSpacing = 8;

// A measure with events and one without. There can be thousands of them, so each is drawn once.
class CellPictures {
 public:
  // The second picture starts as a copy of the first while that is still blank, so with_events_
  // has to be declared first. QPainter detaches the pixmap it draws on, which keeps the two apart.
  CellPictures(QSize cell, qreal scale, const QColor& color)
      : with_events_(BlankPicture(cell, scale)), without_events_(with_events_) {
    constexpr qreal kRadius = 2.5;
    // The rules take the cell's left and bottom pixels.
    const QRect box = QRect({}, cell).adjusted(3, 2, -2, -3);
    QPainter full(&with_events_);
    full.setRenderHint(QPainter::Antialiasing);
    full.setPen(Qt::NoPen);
    full.setBrush(color);
    full.drawRoundedRect(box, kRadius, kRadius);

    // A dotted line, one pixel on and one off. In a cell 10 pixels wide the box runs from 3 to 7,
    // which gives dots at 3, 5 and 7.
    QPainter empty(&without_events_);
    for (int x = box.left(); x <= box.right(); x += 2) {
      empty.fillRect(x, box.center().y(), 1, 1, color);
    }
  }

  const QPixmap& For(bool has_events) const { return has_events ? with_events_ : without_events_; }

 private:
  QPixmap with_events_;
  QPixmap without_events_;
};

}  // namespace

void MeasurePane::Paint(QPainter& painter, const QRect& area) {
  PaintTracks(painter, area);
  PaintRowRules(painter, area);
  const QRect grid = GridRect();
  for (int measure = MeasureAt(area.left()), last = MeasureAt(area.right()); measure <= last;
       ++measure) {
    PaintRule(painter, {MeasureLeft(measure), grid.top(), 1, grid.height()});
  }
  PaintMarkers(painter);
  PaintMeasureNumbers(painter, area);
  // Last, because the frame is XORed with the pixels that are there. Anything painted over it
  // later would break it up.
  PaintCursor(painter, CellRect(now_measure_, shell_.document.current_track));
}

void MeasurePane::PaintTracks(QPainter& painter, const QRect& area) const {
  const Document& document = shell_.document;
  const QColor ink = shell_.colors.ColorOf(ScreenElement::WindowText);
  const QSize cell(CellWidth(), RowHeight());
  const CellPictures plain(cell, devicePixelRatio(), ink);
  const CellPictures inverted(cell, devicePixelRatio(),
                              shell_.colors.ColorOf(ScreenElement::WindowBackground));
  const int left = MeasureAt(area.left());
  const int right = MeasureAt(area.right());
  // The marked range is cut to the measures being painted. When it lies wholly to one side, `from`
  // ends up greater than `thru` and no track counts as marked.
  const int from = std::max(MeasureOf(document.from), left);
  const int thru = std::min(MeasureOf(document.thru), right);

  for (auto [track, end] = TracksIn(area); track < end; ++track) {
    const bool marked =
        document.from != document.thru && from <= thru && document.IsCurrentOrSelected(track);
    // One fill from the first marked cell to the last. It comes before the test for a stream, so a
    // blank track shows the marking too.
    if (marked) painter.fillRect(CellRect(from, track) | CellRect(thru, track), ink);
    const HSTREAM stream = document.StreamOf(track);
    if (!stream) continue;
    const int last = std::min(MeasureOf(SEQSTREAMDUR(stream)), right);
    for (int measure = left; measure <= last; ++measure) {
      // The marked cells already have the ink as their background, so their pictures are drawn in
      // the window's background colour.
      const CellPictures& pictures =
          marked && measure >= from && measure <= thru ? inverted : plain;
      painter.drawPixmap(CellRect(measure, track).topLeft(),
                         pictures.For(SEQMEASHASEVTS(stream, measure)));
    }
  }
}

void MeasurePane::PaintMeasureNumbers(QPainter& painter, const QRect& area) const {
  // The numbers stand in the headings, so an area that begins below their row needs none of them.
  if (RowAt(area.top()) > kNumberRow) return;
  const int row = TopTrack() - 1;
  const int spacing = first_measure_ < kFirstLongNumber ? kNumberSpacing : kLongNumberSpacing;
  const auto paint_numbers = [&](ScreenElement color) {
    painter.setPen(shell_.colors.ColorOf(color));
    for (int measure = first_measure_, last = MeasureAt(width()); measure <= last; ++measure) {
      // With a spacing of 4 this leaves 1, 5, 9 and so on, with 8 it leaves 1001, 1009, 1017. The
      // first measure in sight decides on the spacing for the whole row.
      if (measure % spacing != 1) continue;
      painter.drawText(CellRect(measure, row), Qt::AlignCenter | Qt::TextDontClip,
                       QString::number(measure));
    }
  };
  // The font, the pen and above all the clip must not reach the cursor, which is painted next with
  // the same painter.
  painter.save();
  painter.setFont(shell_.fonts.ui_bold);
  paint_numbers(ScreenElement::WindowText);

  // Now's cell is inverted, with whatever part of a number falls into it.
  const QRect now_cell = CellRect(now_measure_, row);
  painter.setClipRect(now_cell);
  painter.fillRect(now_cell, shell_.colors.ColorOf(ScreenElement::WindowText));
  paint_numbers(ScreenElement::WindowBackground);
  painter.restore();
}

// Only the first marker of a measure is shown. Each name runs on until the next marker covers it.
void MeasurePane::PaintMarkers(QPainter& painter) const {
  const HSEQ sequence = Sequence();
  const QColor color = shell_.colors.ColorOf(ScreenElement::MajorRules);
  const int name_offset = CharWidth() * 5 / 4;
  painter.setFont(shell_.fonts.ui);
  painter.setPen(shell_.colors.ColorOf(ScreenElement::WindowText));

  const int last = MeasureAt(width());
  uint32_t index = SEQMARKERFORTIME(sequence, MeasureStart(sequence, first_measure_));
  for (int painted = 0; const std::optional<Marker> marker = MarkerAt(sequence, index); ++index) {
    const int measure = MeasureOf(marker->tick);
    if (measure > last) break;
    // Markers in measures 5, 5 and 9 make `painted` go from 0 to 5, stay there and go to 9, so the
    // second one is skipped.
    if (std::exchange(painted, measure) == measure) continue;
    const int x = MeasureLeft(measure);
    const QRect rest(QPoint(x, 0), QPoint(width(), RowHeight() - 1));
    painter.fillRect(rest, shell_.colors.GetBackgroundBrush());
    PaintTextInRect(painter, rest.adjusted(name_offset, 0, 0, 0), FromSongText(marker->name));
    painter.fillRect(x, RowHeight() / 4, CharWidth(), RowHeight() / 2, color);
    // The line begins at half the height of the name's row, in the middle of the flag. It has the
    // same x and width as the measure's rule, so it must be painted after the rules.
    painter.fillRect(QRect(QPoint(x, RowHeight() / 2), QPoint(x, height())), color);
  }
}

}  // namespace lumarok
