/*
 * Gives tests a Track view of a set size, short ways to its panes, and the arithmetic from
 * measures to ticks. SetUp measures in the view's own characters and rows, so the room does not
 * depend on the font.
 */
#pragma once

#include <vector>

#include "app/shell/view/view_window.h"
#include "app/views/track/measure_pane.h"
#include "app/views/track/track_pane.h"
#include "app/views/track/track_view.h"
#include "tests/support/program_fixture.h"

namespace test {

// The program with a Track view that has room for all columns, 30 measures and 20 tracks.
class TrackViewTest : public ProgramTest {
 protected:
  static constexpr uint32_t kMeasure = 480;
  // Measures count from 1: measure 3 runs from 960 to 1439, both inside it. Measure 0 would wrap
  // to a huge unsigned value.
  static constexpr uint32_t StartOf(int measure) { return (measure - 1) * kMeasure; }
  static constexpr uint32_t EndOf(int measure) { return measure * kMeasure - 1; }

  void SetUp() override {
    ProgramTest::SetUp();
    const QSize room(152 * Tracks().CharWidth(), 24 * Tracks().RowHeight());
    QWidget& window = *lumarok::ViewWindow::Of(&View());
    // Window size less view size is what surrounds the view, so adding it makes the view itself
    // come out at `room`.
    window.resize(room + window.size() - View().size());
    Settle();
  }

  lumarok::TrackView& View() { return *FindView<lumarok::TrackView>(); }
  lumarok::TrackPane& Tracks() { return View().Tracks(); }
  lumarok::MeasurePane& Measures() { return View().Measures(); }

  std::vector<int> SelectedTracks() {
    std::vector<int> selected;
    for (int track = 0; track < lumarok::kTrackCount; ++track) {
      if (Song().tracks[track].selected) selected.push_back(track);
    }
    return selected;
  }
};

}  // namespace test
