#pragma once

#include <cstdint>
#include <functional>

#include <QScrollBar>

namespace lumarok {

class Document;

// Shows a time by its measure, and moves it: to a measure with the thumb, by one with a page.
class MeasureScrollBar : public QScrollBar {
 public:
  explicit MeasureScrollBar(const Document& document, QWidget* parent = nullptr);

  // Takes its range from the song's end again.
  void FitSong();
  void ShowTime(uint32_t tick);

  // The time that the bar moves, and where a line to the left or the right takes it.
  std::function<uint32_t()> time;
  std::function<uint32_t(uint32_t tick)> line_left;
  std::function<uint32_t(uint32_t tick)> line_right;
  // Where its start takes the time.
  std::function<uint32_t()> start = [] { return 0u; };
  // Has to call ShowTime.
  std::function<void(uint32_t tick)> on_move;

 private:
  uint32_t TimeAfter(SliderAction action) const;

  const Document& document_;
};

}  // namespace lumarok
