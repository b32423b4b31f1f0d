/*
 * Works out how far the position advances per timer period, and corrects it while following a
 * master. The nominal step comes from period, ratio and PPQ; TweakRate replaces it with a measured
 * one, which lasts until ResetRate runs again.
 */
#include "engine/realtime/tick_generator.h"

#include <algorithm>
#include <cstdlib>

namespace qez {
namespace {

// Both in periods. Less than this is the jitter of the master's messages, not its speed.
constexpr int64_t kLeastObservation = 128;
constexpr int64_t kLeastDeviation = 8;

}  // namespace

void TickGenerator::SetPeriod(std::chrono::microseconds period) {
  period_ = period;
  ResetRate();
}

void TickGenerator::SeqSetPpqRt(uint16_t ppq) {
  ppq_ = ppq;
  ResetRate();
}

void TickGenerator::SeqSetRatioRt(TempoRatio ratio) {
  if (ratio != 0) ratio_ = ratio;
  ResetRate();
}

void TickGenerator::ResetRate() {
  // A period of 1000 microseconds at PPQ 480 and unit ratio gives 480000, so quarters of 500000
  // microseconds yield 0.96 ticks per period.
  step_ = (period_.count() * ratio_ * ppq_ + kUnitTempoRatio / 2) / kUnitTempoRatio;
}

void TickGenerator::Locate(int64_t position) {
  accumulator_ = threshold_ = reference_ = position;
  correction_sum_ = 0;
}

void TickGenerator::TweakRate(int64_t position) {
  correction_sum_ += position - accumulator_;
  accumulator_ = position;

  const int64_t master_advance = position - reference_;
  const int64_t own_advance = master_advance - correction_sum_;
  if (own_advance < step_ * kLeastObservation) return;
  // Reference and sum are left alone here, so that a slow drift can add up until it counts.
  if (std::abs(correction_sum_) < step_ * kLeastDeviation && master_advance >= 0) return;

  // With step 1000, an own advance of 128000 and corrections of 16000, the master's 144000 over
  // 128 periods gives 1125.
  const int64_t periods = own_advance / step_;
  const int64_t step = (master_advance + periods / 2) / periods;
  const int64_t nominal = period_.count() * ppq_;
  if (step >= nominal / 2 && step <= nominal * 2) step_ = step;
  reference_ = position;
  correction_sum_ = 0;
}

int64_t TickGenerator::AdvanceSince(platform::TimePoint moment) const {
  if (period_.count() == 0) return 0;
  const std::chrono::nanoseconds age =
      std::max(period_end_ - moment, platform::TimePoint::duration());
  return step_ * age / std::chrono::nanoseconds(period_);
}

std::chrono::nanoseconds TickGenerator::Lateness() const {
  // The limit of one step keeps a tick that is overdue after a jump from being dated before the
  // period began.
  return std::chrono::nanoseconds(period_) * std::min(accumulator_ - threshold_, step_) / step_;
}

}  // namespace qez
