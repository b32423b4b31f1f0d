#pragma once

#include <chrono>

#include "app/edit/rux/core/host.h"
#include "app/shell/shell.h"

namespace lumarok {

// Gives the language the song's times and the Escape key.
class ProgramHost final : public rux::Host {
 public:
  explicit ProgramHost(Shell& shell) : shell_(shell) {}

  uint16_t Timebase() const override;
  uint32_t TimeOf(rux::SongTime which) const override;
  void SetTime(rux::SongTime which, uint32_t tick) override;

  // Looks at the keyboard only now and then, and not at all in a program that is soon over.
  void CheckForEscape() override;
  void PutOffEscapeCheck();

 private:
  Shell& shell_;
  std::chrono::steady_clock::time_point next_check_;
};

}  // namespace lumarok
