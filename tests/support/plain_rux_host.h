#pragma once

#include <map>

#include <qezseq.h>

#include "app/edit/rux/core/host.h"
#include "app/edit/rux/core/rux_error.h"

namespace test {

// The language without the program around it. An endless script is stopped as Escape would.
class PlainRuxHost final : public lumarok::rux::Host {
 public:
  using SongTime = lumarok::rux::SongTime;

  uint16_t Timebase() const override { return kDefaultPpq; }
  uint32_t TimeOf(SongTime which) const override { return times_[which]; }
  void SetTime(SongTime which, uint32_t tick) override { times_[which] = tick; }
  void CheckForEscape() override {
    if (--checks_left_ == 0) ThrowRuxError(lumarok::rux::ErrorCode::Cancelled);
  }

 private:
  mutable std::map<SongTime, uint32_t> times_;
  int checks_left_ = 100;
};

}  // namespace test
