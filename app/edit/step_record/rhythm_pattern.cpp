/*
 * Keeps the text in its normal form by passing each edit through SetText, which renumbers the
 * steps and restarts the pattern.
 */
#include "app/edit/step_record/rhythm_pattern.h"

namespace lumarok {
namespace {

constexpr QChar kRest = u'.';
constexpr QChar kAnyStep = u'x';
constexpr int kDigits = 10;

QString Toggled(QString text, int place) {
  text[place] = text[place] == kRest ? kAnyStep : kRest;
  return text;
}

}  // namespace

void RhythmPattern::SetText(const QString& typed) {
  text_ = typed.left(kMaxLength);
  for (int place = 0; place < text_.size(); ++place) {
    const bool rest = QStringView(u". Rr").contains(text_[place]);
    // The tenth place is written as 0. "x. y" becomes "1..4".
    text_[place] = rest ? kRest : QChar('0' + (place + 1) % kDigits);
  }
  Restart();
}

void RhythmPattern::Toggle(int place) {
  SetText(place < text_.size() ? Toggled(text_, place) : text_ + kAnyStep);
}

void RhythmPattern::ToggleAndCutAfter(int place) {
  // "1.34" cut at place 1 is "1." and then toggles to "12".
  SetText(Toggled(text_.leftJustified(place + 1, kAnyStep, /*truncate=*/true), place));
}

int RhythmPattern::Move(int direction) {
  // Without any step it counts as no pattern.
  if (text_.count(kRest) == text_.size()) return 1;
  int distance = 0;
  do {
    // Adding the size keeps a step back from 0 positive. In "1.3", going on from 0 answers 2, and
    // from there 1.
    position_ = (position_ + direction + text_.size()) % text_.size();
    ++distance;
  } while (text_[position_] == kRest);
  return distance;
}

}  // namespace lumarok
