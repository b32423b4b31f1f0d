#pragma once

#include "app/shell/view/view.h"
#include "app/views/track/drag_drop_options.h"
#include "app/views/track/track_columns.h"

class QScrollBar;

namespace lumarok {

class Editor;
class MeasurePane;
class TrackPane;
class TrackSplitter;

// The track sheet: the tracks' parameters beside a grid of their measures. It is open for as long
// as the program runs.
class TrackView : public View {
 public:
  static constexpr ViewKind kKind = {CommandId::ViewTracks, "TV.1", "Track View", "TrkView"};

  explicit TrackView(Editor& editor);

  TrackPane& Tracks() const { return *track_pane_; }
  MeasurePane& Measures() const { return *measure_pane_; }
  TrackSplitter& Splitter() const { return *splitter_; }
  QScrollBar& RowsBar() const { return *rows_bar_; }
  QScrollBar& MeasuresBar() const { return *measures_bar_; }

  void OnChange(const ViewNotify& change) override;
  void CancelMode() override;
  void OnActivated(bool active) override;
  void OnCloseRequested() override;

 protected:
  void OnClosed() override;
  void resizeEvent(QResizeEvent*) override { LayoutTrackView(); }

 private:
  void LayoutTrackView();

  TrackColumns columns_;
  DropOptions drop_options_;
  QScrollBar* rows_bar_;
  QScrollBar* columns_bar_;
  QScrollBar* measures_bar_;
  TrackPane* track_pane_;
  TrackSplitter* splitter_;
  MeasurePane* measure_pane_;
};

// Also adds its commands.
void OpenTrackView(Editor& editor);

}  // namespace lumarok
