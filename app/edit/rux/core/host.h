#pragma once

#include <cstdint>

namespace lumarok::rux {

// The places in the song that a program reads and sets like variables.
enum class SongTime { Now, From, Thru, End };

// All that the language itself needs from the program around it.
class Host {
 public:
  virtual uint16_t Timebase() const = 0;
  virtual uint32_t TimeOf(SongTime which) const = 0;
  virtual void SetTime(SongTime which, uint32_t tick) = 0;  // Never End.

  // Called every few evaluations. It raises an error to stop the program.
  virtual void CheckForEscape() = 0;

 protected:
  ~Host() = default;
};

}  // namespace lumarok::rux
