/*
 * Declares the measure grid, which owns its horizontal position and turns pixels into measures and
 * back. Its drags use the public conversions and scrolling, while painting and mouse handling stay
 * private and are reached through the base pane.
 */
#pragma once

#include <QCursor>

#include <qezseq.h>

#include "app/shell/view/view_notify.h"
#include "app/views/track/sheet_pane.h"

namespace lumarok {

class Editor;
struct DropOptions;

// The song as a grid of tracks by measures, under a ruler of markers and measure numbers.
class MeasurePane : public SheetPane {
 public:
  static constexpr int kMarkerRow = 0;
  static constexpr int kNumberRow = 1;

  MeasurePane(Editor& editor, DropOptions& drop_options, QScrollBar& rows_bar,
              QScrollBar& measures_bar, QWidget* view);

  void OnChange(const ViewNotify& change);

  int FirstMeasure() const { return first_measure_; }
  int VisibleMeasures() const;
  void ScrollTo(int first_measure);
  int MeasureAt(int x) const;
  // Negative for a measure left of the view, and beyond the width for one to the right.
  int MeasureLeft(int measure) const { return (measure - first_measure_) * CellWidth(); }
  QRect CellRect(int measure, int track) const;

  // To the start of the measure, unless the song is playing.
  void MoveNowTo(int measure);

 private:
  bool PressKey(const QKeyEvent& key) override;
  void PressLeft(const QMouseEvent& event) override;
  void PressRight(const QMouseEvent& event) override;
  void Hover(const QMouseEvent& event) override;
  // The width sets how many measures fit, and with it the bar's page step.
  void resizeEvent(QResizeEvent*) override { UpdateScrollBar(); }

  void PressTrackRow(const QMouseEvent& event, int measure);
  void ExtendSelection(int measure, int track);
  void OnScrollAction(int action);
  void UpdateScrollBar();
  void FollowNow(uint32_t now);
  void SetNowMeasure(int measure);

  void Paint(QPainter& painter, const QRect& area) override;
  void PaintTracks(QPainter& painter, const QRect& area) const;
  void PaintMeasureNumbers(QPainter& painter, const QRect& area) const;
  void PaintMarkers(QPainter& painter) const;

  int CellWidth() const { return 2 * CharWidth(); }
  HSEQ Sequence() const;
  int MeasureOf(uint32_t tick) const { return SEQTICK2MEAS(Sequence(), tick); }

  Editor& editor_;
  // Shared with the block drags, whose dialog writes the user's answers back into it.
  DropOptions& drop_options_;
  const QCursor marker_cursor_;
  // Measures count from 1, and ScrollTo keeps this within the song's possible range.
  int first_measure_ = 1;
  // The column now marked as Now. SetNowMeasure needs it to know what to clear.
  int now_measure_ = 1;
};

}  // namespace lumarok
