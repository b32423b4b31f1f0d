#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/support/scoped_variable.h"

namespace test {

// Sends the sound outputs that are opened while it lives, here or in a child, to `file`.
class SoundCapture {
 public:
  explicit SoundCapture(const std::filesystem::path& file)
      : file_(file), driver_("SDL_AUDIODRIVER", "disk"), target_("SDL_DISKAUDIOFILE", file) {}

  // Interleaved stereo, as far as it has been written.
  std::vector<int16_t> Samples() const;
  int Peak() const;
  bool Audible() const { return Peak() > kAudibleLevel; }

 private:
  static constexpr int kAudibleLevel = 1000;

  std::filesystem::path file_;
  ScopedVariable driver_;
  ScopedVariable target_;
};

}  // namespace test
