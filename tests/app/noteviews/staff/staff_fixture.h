/*
 * Sets up songs for the staff view tests and reads back what the view made of them. A test fills
 * its tracks first and then opens the view; later changes to the song reach the view through
 * Announce. Pane positions come from the view's current window and scroll, so ask for them again
 * after either has moved.
 */
#pragma once

#include <QImage>

#include "app/noteviews/staff/staff_toolbar.h"
#include "app/noteviews/staff/staff_view.h"
#include "tests/support/print_fixture.h"

namespace test {

class StaffTest : public PrintTest {
 protected:
  // Steps of the treble staff.
  enum Step { kC5 = 35, kD5, kE5, kF5, kG5, kA5, kB5, kC6, kF6 = 45 };

  void Open() { RunCommand(CommandId::ViewStaff); }
  void OpenWith(const Events& events) { AddTrack(0, events), Open(); }
  // Gives that many tracks these events, and selects them.
  void AddSelectedTracks(int count, const Events& events) {
    for (int track = 0; track < count; ++track) {
      AddTrack(track, events);
      Song().tracks[track].selected = true;
    }
  }
  void Announce(const lumarok::ViewNotify& change) {
    Shell().views.BroadcastViewNotify(change);
    Settle();
  }

  lumarok::staff::StaffView* View() { return FindView<lumarok::staff::StaffView>(); }
  const lumarok::staff::StaffViewState& State() { return View()->State(); }
  QWidget* Pane() { return View()->findChild<QWidget*>("SV.2"); }
  Dialog Toolbar() { return Dialog(View()); }
  QImage Picture() { return Pane()->grab().toImage(); }

  // Where in the pane a note of that time and step has its middle.
  QPoint At(uint32_t tick, int step, int staff = 0) {
    // The tick must lie in a measure that the window holds, since the result is used unchecked.
    const lumarok::staff::MeasureWindow& window = State().window;
    const lumarok::staff::SpacedMeasure& measure = *window.MeasureAt(tick);
    // The advance counts from the start of the measure, not of the song, and is scaled down by the
    // grid's unit.
    const int x = measure.x + measure.Advance(tick - measure.start) / measure.grid.UnitTicks();
    const int y = static_cast<int>(window.staves[staff].StepY(step, window.metrics));
    return QPoint(x + window.metrics.head / 2, y) - State().Scroll();
  }
};

}  // namespace test
