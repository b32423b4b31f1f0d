#pragma once

#include <QString>

namespace lumarok {

// Which steps get a chord and which are rests, and the one that is next. A step is written as the
// last digit of its number and a rest as a dot: "1.3".
class RhythmPattern {
 public:
  static constexpr int kMaxLength = 63;

  const QString& Text() const { return text_; }
  int Position() const { return position_; }

  // Each of these starts the pattern from its beginning.

  void Restart() { position_ = 0; }
  // A dot, a blank and an R are rests, and anything else is a step.
  void SetText(const QString& typed);
  // Between step and rest. Just past the end, adds a step.
  void Toggle(int place);
  void ToggleAndCutAfter(int place);

  // Move to the next or the previous step, round and round, and answer how far away that is.
  int Advance() { return Move(1); }
  int GoBack() { return Move(-1); }

 private:
  int Move(int direction);

  QString text_;
  int position_ = 0;
};

}  // namespace lumarok
