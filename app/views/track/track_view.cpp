/*
 * Places two panes, a splitter strip and three scroll bars by hand, and passes document changes
 * and mode cancelling on to them. Both panes share the vertical bar, so their rows scroll
 * together, while each has a horizontal bar of its own. The column set is shared by the left pane
 * and the splitter; when either reports a change, the whole layout is worked out again from it.
 * Column and drop settings are read at construction and written back when the view is closed.
 */
#include "app/views/track/track_view.h"

#include <algorithm>

#include <QMdiArea>
#include <QScrollBar>

#include "app/edit/editor.h"
#include "app/shell/commands/command_table.h"
#include "app/shell/document/document.h"
#include "app/shell/fonts.h"
#include "app/shell/hooks.h"
#include "app/shell/transport/transport.h"
#include "app/shell/view/view_manager.h"
#include "app/shell/view/view_window.h"
#include "app/views/track/measure_edits.h"
#include "app/views/track/measure_pane.h"
#include "app/views/track/track_pane.h"
#include "app/views/track/track_splitter.h"

namespace lumarok {

TrackView::TrackView(Editor& editor)
    : View(editor.shell, kKind),
      columns_(shell_.settings),
      drop_options_(shell_.settings),
      rows_bar_(new QScrollBar(Qt::Vertical, this)),
      columns_bar_(new QScrollBar(Qt::Horizontal, this)),
      measures_bar_(new QScrollBar(Qt::Horizontal, this)),
      track_pane_(new TrackPane(shell_, columns_, *rows_bar_, *columns_bar_, this)),
      splitter_(new TrackSplitter(columns_, shell_.fonts.char_width, this)),
      measure_pane_(new MeasurePane(editor, drop_options_, *rows_bar_, *measures_bar_, this)) {
  setWindowTitle("Track/Measure");
  setAutoFillBackground(true);
  track_pane_->SetOtherPane(*measure_pane_);
  measure_pane_->SetOtherPane(*track_pane_);
  // Both callbacks get the same function, so a changed column and a moved splitter lead to one
  // layout routine.
  track_pane_->on_columns_changed = splitter_->on_moved = [this] { LayoutTrackView(); };
  track_pane_->Activate();

  shell_.commands.Add({CommandId::DragDropOptions, When::Always,
                       [this] { drop_options_.RunDialog(shell_, this); }});
  shell_.hooks.dos_views.focus_track_pane = [this] { track_pane_->Activate(); };
  shell_.hooks.dos_views.focus_measure_pane = [this] { measure_pane_->Activate(); };
}

void TrackView::OnChange(const ViewNotify& change) {
  // The panes don't get this change; what is under way in them is cancelled instead.
  if (change.code == ChangeCode::DocumentClosing) return CancelMode();
  // A moved Now leaves the track pane unpainted; only the measure pane hears of it.
  if (change.code != ChangeCode::NowMoved) track_pane_->update();
  measure_pane_->OnChange(change);
}

void TrackView::CancelMode() {
  track_pane_->CancelMode();
  splitter_->CancelMode();
  measure_pane_->CancelMode();
}

void TrackView::OnActivated(bool active) {
  const Document& document = shell_.document;
  if (active) shell_.transport.ThruFollowsTrack(document.StreamOf(document.current_track));
}

// A request to close only minimizes the window, so the settings aren't written here but in
// OnClosed.
void TrackView::OnCloseRequested() {
  ViewWindow::Of(this)->showMinimized();
}

void TrackView::OnClosed() {
  columns_.Write(shell_.settings);
  drop_options_.Write(shell_.settings);
}

// With a width of 800, a unit of 8 and a bar of 16, the columns get room for 97 units. If they
// then show 40, the tracks take 320 pixels, the measures start at 328 and are 456 wide.
void TrackView::LayoutTrackView() {
  const int unit = shell_.fonts.char_width;
  const int bar = rows_bar_->sizeHint().width();
  const int rows_height = std::max(height() - bar, 0);
  columns_.SetRoom((width() - bar - unit) / unit);  // The splitter stays within reach.
  const int tracks_width = columns_.ShownWidth() * unit;
  const int measures_left = tracks_width + unit;
  const int measures_width = std::max(width() - bar - measures_left, 0);

  track_pane_->setGeometry(0, 0, tracks_width, rows_height);
  columns_bar_->setGeometry(0, rows_height, tracks_width, bar);
  splitter_->setGeometry(tracks_width, 0, unit, height());
  measure_pane_->setGeometry(measures_left, 0, measures_width, rows_height);
  measures_bar_->setGeometry(measures_left, rows_height, measures_width, bar);
  rows_bar_->setGeometry(width() - bar, 0, bar, rows_height);

  // VisibleRows is asked for only after the pane has its new geometry. The maximum puts the last
  // track on the bottom row.
  rows_bar_->setRange(0, kTrackCount - track_pane_->VisibleRows());
  rows_bar_->setPageStep(track_pane_->VisibleRows());
  // The furthest position is the first column from which the last one still shows. If that were 3
  // of 10 columns, a page would be 7.
  columns_bar_->setRange(0, columns_.FirstThatShows(TrackColumns::kCount - 1));
  columns_bar_->setPageStep(TrackColumns::kCount - columns_bar_->maximum());
  columns_bar_->setEnabled(columns_bar_->maximum() > 0);
  track_pane_->update();
}

void OpenTrackView(Editor& editor) {
  AddMeasureCommands(editor);
  ViewManager& views = editor.shell.views;
  const QSize area = views.MdiClient()->size();
  views.CreateViewWindow(std::make_unique<TrackView>(editor),
                         {QRect(0, 0, area.width(), area.height() / 2)});
}

}  // namespace lumarok
