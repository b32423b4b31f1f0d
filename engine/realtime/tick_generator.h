#pragma once

#include <chrono>
#include <cstdint>

#include <qezseq.h>

#include "engine/song/tempo_map.h"
#include "platform/timer.h"

namespace qez {

// Turns timer periods into ticks. Positions are in the tempo map's unit, microseconds times PPQ, in
// which both a period and a tick are whole numbers, so that no error adds up.
class TickGenerator {
 public:
  void SetPeriod(std::chrono::microseconds period);
  void SeqSetPpqRt(uint16_t ppq);
  void SeqSetTempoRt(uint16_t tempo) { tick_length_ = MicrosecondsPerQuarter(tempo); }
  // Ratio 0, which would stand still, is ignored.
  void SeqSetRatioRt(TempoRatio ratio);

  uint16_t Ppq() const { return ppq_; }
  int TicksPerClock() const { return ppq_ / kClocksPerQuarter; }
  int TicksPerSixteenth() const { return ppq_ / 4; }
  int64_t TickLength() const { return tick_length_; }
  // At the end of the latest period.
  int64_t Position() const { return accumulator_; }
  // How far it has come since `moment`, within or just before the latest period, and where it was
  // then.
  int64_t AdvanceSince(platform::TimePoint moment) const;
  int64_t PositionAt(platform::TimePoint moment) const {
    return accumulator_ - AdvanceSince(moment);
  }

  // The next period begins with a tick.
  void Locate(int64_t position);
  // For use during a tick.
  void PlaceNextTick(int64_t position) { threshold_ = position - tick_length_; }

  // Follow a master: the first only in position, the second also in speed.
  void JumpTo(int64_t position) { accumulator_ = position; }
  void TweakRate(int64_t position);
  void ResetRate();

  // Calls `tick(due)` for each tick of the period that ends at `end`, with the moment it ideally
  // fell.
  template <typename Tick>
  void RunPeriod(platform::TimePoint end, Tick tick) {
    period_end_ = end;
    for (accumulator_ += step_; accumulator_ >= threshold_; threshold_ += tick_length_) {
      tick(end - Lateness());
    }
  }

 private:
  std::chrono::nanoseconds Lateness() const;

  platform::TimePoint period_end_;
  std::chrono::microseconds period_{};
  uint16_t ppq_ = kDefaultPpq;
  TempoRatio ratio_ = kUnitTempoRatio;
  int64_t tick_length_ = MicrosecondsPerQuarter(kDefaultTempo);
  int64_t step_ = 0;
  int64_t accumulator_ = 0;
  int64_t threshold_ = 0;

  // Where the master was when the speed was last judged, and the jumps made for it since.
  int64_t reference_ = 0;
  int64_t correction_sum_ = 0;
};

}  // namespace qez
