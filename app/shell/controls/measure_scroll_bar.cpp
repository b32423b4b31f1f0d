/*
 * Turns each action on the bar into a new time and hands it to on_move, whose answer comes back
 * through ShowTime as a measure number. The callbacks without a default have to be set before the
 * user can touch the bar.
 */
#include "app/shell/controls/measure_scroll_bar.h"

#include <algorithm>

#include "app/shell/document/document.h"
#include "app/shell/engine/song_time.h"

namespace lumarok {
namespace {

constexpr int kFewestMeasures = 2;

}  // namespace

MeasureScrollBar::MeasureScrollBar(const Document& document, QWidget* parent)
    : QScrollBar(Qt::Horizontal, parent), document_(document) {
  setPageStep(1);
  FitSong();
  connect(this, &QScrollBar::actionTriggered, this,
          [this](int action) { on_move(TimeAfter(SliderAction(action))); });
}

void MeasureScrollBar::FitSong() {
  const int last_measure = SEQTICK2MEAS(document_.CurrentSequence(), document_.End());
  // With the song's end in measure 8 the range is 1 to 9 and ShowTime goes no further than 8; an
  // end in measure 1 still gives 1 to 3.
  setRange(1, std::max(last_measure, kFewestMeasures) + 1);
}

// The thumb stops short of the end, so that there is always a page to the right of it.
void MeasureScrollBar::ShowTime(uint32_t tick) {
  setValue(std::min<int>(SEQTICK2MEAS(document_.CurrentSequence(), tick), maximum() - 1));
}

uint32_t MeasureScrollBar::TimeAfter(SliderAction action) const {
  const HSEQ sequence = document_.CurrentSequence();
  switch (action) {
    case SliderSingleStepSub:
      return line_left(time());
    case SliderSingleStepAdd:
      return line_right(time());
    case SliderPageStepSub:
      return SEQTICKPREVMEAS(sequence, time());
    case SliderPageStepAdd:
      return SEQTICKNEXTMEAS(sequence, time());
    case SliderToMinimum:
      return start();
    case SliderToMaximum:
      return document_.End();
    case SliderMove:
      // Qt has already moved sliderPosition() by now, while value() is still the old one.
      return MeasureStart(sequence, sliderPosition());
    case SliderNoAction:
      break;
  }
  return time();
}

}  // namespace lumarok
