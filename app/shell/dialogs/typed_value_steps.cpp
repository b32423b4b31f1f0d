/*
 * Moves a field's value by one key press. StepTypedValue turns the key into a Step, a stride with
 * a direction, and Stepped picks the amount and the limits by the field's type. Times and
 * durations have functions of their own, since their large step can depend on the song's beats,
 * seconds or resolution.
 */
#include <algorithm>
#include <optional>

#include "app/shell/dialogs/typed_value.h"
#include "app/shell/document/document.h"
#include "app/shell/text/music_text.h"

namespace lumarok {
namespace {

// In the order of their keys, each pair down before up.
enum class Stride { Small, Large, Tenth, Hundredth };
// The place of a key is the code of its step: half of it is the Stride, and an odd place means up.
// "]" is at 3, so it is Large and up. Stride and this text must keep the same order.
constexpr std::string_view kStepKeys = "-+[](){}";

struct Step {
  Stride stride;
  int sign;

  bool Up() const { return sign > 0; }
  bool Small() const { return stride == Stride::Small; }
  int Amount(int small, int large) const { return sign * (Small() ? small : large); }
};

constexpr int kUsualLargeStep = 10;

int64_t MovedWithin(int64_t value, int64_t amount, int64_t min, int64_t max) {
  // Stops at the limit: 95 moved by 10 with a max of 99 gives 99, where MovedIfItFits leaves 95.
  return std::max(min, std::min(value + amount, max));
}

int64_t MovedIfItFits(int64_t value, int64_t amount, int64_t min, int64_t max) {
  return value + amount >= min && value + amount <= max ? value + amount : value;
}

int64_t NeighbouringBeat(HSEQ sequence, int64_t tick, Step step) {
  return step.Up() ? SEQTICKNEXTBEAT(sequence, tick) : SEQTICKPREVBEAT(sequence, tick);
}

int64_t StepMbt(HSEQ sequence, const FieldDescriptor& field, Step step) {
  if (!step.Small() && field.max == 0) return NeighbouringBeat(sequence, field.value, step);
  return MovedIfItFits(field.value, step.Amount(std::max(field.min, 1), field.max), 0,
                       UINT32_MAX - 1);
}

int64_t StepSmpte(HSEQ sequence, int64_t tick, Step step) {
  uint32_t frame = SEQTICK2FRAME(sequence, tick);
  if (step.Small()) {
    // The frame number is unsigned, so a step down from 0 would wrap to a huge one.
    if (!step.Up() && frame <= SEQGETFRAMEOFS(sequence)) return tick;
    frame += step.sign;
  } else {
    uint16_t hours = 0, minutes = 0, seconds = 0, frames = 0;
    SEQFRAME2HMSF(sequence, frame, &hours, &minutes, &seconds, &frames);
    if (!step.Up() && seconds == 0) return tick;
    // The frames are dropped, so a large step aims at a whole second: 10 seconds and 12 frames go
    // up to 11 seconds and 0 frames.
    frame = SEQHMSF2FRAME(sequence, hours, minutes, seconds + step.sign, 0, true);
  }
  return SEQFRAME2TICKRNDOPT(sequence, frame, Rounding::Nearest);
}

int64_t StepDuration(const FieldDescriptor& field, int ppq, Step step) {
  if (step.Small() && step.Up() && field.value >= field.max) return field.value;
  return MovedWithin(field.value, step.Amount(1, ppq / 4), 0, kMaxDuration);
}

int64_t StepRelativeTime(const Document& document, int64_t ticks, Step step) {
  // At 120 ticks to the beat, large steps up go by beats from 110 on and large steps down from 240
  // on. So 109 goes up to 119, but 110 goes to the next beat.
  const int by_beats_from = step.Up() ? document.Ppq() - kUsualLargeStep : 2 * document.Ppq();
  if (!step.Small() && ticks >= by_beats_from) {
    return NeighbouringBeat(document.CurrentSequence(), ticks, step);
  }
  return MovedWithin(ticks, step.Amount(1, kUsualLargeStep), -int64_t{kMaxTime}, kMaxTime);
}

int64_t Stepped(const Shell& shell, const FieldDescriptor& field, Step step) {
  const auto by = [&](int amount) {
    return MovedWithin(field.value, amount, field.min, field.max);
  };
  if (field.type == TY_HUNDREDTHS) {
    constexpr int kAmounts[] = {100, 1000, 10, 1};
    return by(step.sign * kAmounts[static_cast<int>(step.stride)]);
  }
  // Only TY_HUNDREDTHS has the two fine strides; other types keep their value.
  if (step.stride > Stride::Large) return field.value;

  const Document& document = shell.document;
  const int interval = step.Amount(1, kSemitonesPerOctave);
  switch (ResolveType(shell, field.type)) {
    case TY_INT:
    case TY_UNSIGNED:
    case TY_RATIO:
      return by(step.Amount(1, kUsualLargeStep));
    case TY_INT100:
      return by(step.Amount(1, 100));
    case TY_HEX:
      return by(step.Amount(1, 0x10));
    case TY_SEMITONES:
      if (step.Small()) return by(interval);
      // An octave that does not fit is not taken at all, since stopping at the limit would make it
      // some other interval.
      return MovedIfItFits(field.value, interval, field.min, field.max);
    case TY_PITCH:
      if (field.value >= kAnyOctave) return field.value;
      return MovedIfItFits(field.value, interval, 0, kMaxDataByte);
    case TY_MBT:
      return StepMbt(document.CurrentSequence(), field, step);
    case TY_SMPTE:
      return StepSmpte(document.CurrentSequence(), field.value, step);
    case TY_DURATION:
      return StepDuration(field, document.Ppq(), step);
    case TY_RELTIME:
      return StepRelativeTime(document, field.value, step);
    default:
      return field.value;
  }
}

}  // namespace

bool StepTypedValue(const Shell& shell, char key, FieldDescriptor& field) {
  const size_t index = kStepKeys.find(key);
  if (field.type == TY_STRING || index == kStepKeys.npos) return false;
  // The answer is true even when the value stays where it was, as at a limit.
  field.value = Stepped(shell, field, {static_cast<Stride>(index / 2), index % 2 ? 1 : -1});
  return true;
}

}  // namespace lumarok
