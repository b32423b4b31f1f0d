// The Track view, maximised on a large song: painting, scrolling and following playback.
#include "app/views/track/track_view.h"

#include <algorithm>

#include <QScrollBar>

#include "app/shell/engine/song_time.h"
#include "app/views/track/measure_pane.h"
#include "bench/support/view_bench.h"

namespace bench {
namespace {

using namespace lumarok;

// In a song of 100 measures the samples start at measures 1, 26, 51 and 76, so a slow stretch in
// the middle shows up too.
constexpr int kPlaces = 4;

// Each sample starts from where the bar stands now.
double PageMs(QScrollBar& bar) {
  const int start = bar.value();
  const auto go_back = [&] {
    // Puts the bar back after a sample, so that each one turns the same page instead of moving on
    // towards the end.
    bar.setSliderPosition(start);
    QApplication::processEvents();
  };
  const auto page = [&] {
    bar.triggerAction(QScrollBar::SliderPageStepAdd);
    // Repainting waits in the event queue; running it here brings its cost into the timed part.
    QApplication::processEvents();
    // A bar already at its end would not move, and an idle page would count as a fast one.
    Require(bar.value() > start, "scrolling");
  };
  return Measure({.run = page, .clean_up = go_back}).elapsed;
}

void MeasureTrackView(Application& program, uint32_t notes) {
  Shell& shell = program.GetShell();
  ShowLargeSong(shell, notes);
  auto& view = static_cast<TrackView&>(*shell.views.ActiveView());
  view.parentWidget()->showMaximized();
  QApplication::processEvents();
  MeasurePane& pane = view.Measures();
  const HSEQ song = shell.document.CurrentSequence();
  const int measures = SEQTICK2MEAS(song, shell.document.End());

  const auto paint_both = [&] {
    pane.UpdateBothPanes();
    QApplication::processEvents();
  };
  double repaint = 0;
  double page = 0;
  for (int place = 0; place < kPlaces; ++place) {
    pane.ScrollTo(1 + measures * place / kPlaces);
    repaint = std::max(repaint, Measure({.run = paint_both}).elapsed);
    page = std::max({page, PageMs(view.MeasuresBar()), PageMs(view.RowsBar())});
  }
  pane.ScrollTo(1);
  // With 20 measures in the window, playback starts at measure 20, at the far edge, so the view
  // must scroll within the few seconds of play. A first measure still at 1 means that it has not
  // followed.
  const double following = FollowingPercent(shell, MeasureStart(song, pane.VisibleMeasures()),
                                            [&] { return pane.FirstMeasure() > 1; });

  PrintHeading("Track view");
  PrintFigure("tracks in the window", pane.VisibleRows(), "");
  PrintFigure("measures in the window", pane.VisibleMeasures(), "");
  PrintFigure("repaint, at the slowest place", repaint, "ms", kMaxFrameMs);
  PrintFigure("a page of scrolling, at the slowest place", page, "ms", kMaxFrameMs);
  PrintFigure("following playback", following, "%", kMaxFollowPercent);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  bench::MeasureProgram(argc, argv, bench::MeasureTrackView);
}
