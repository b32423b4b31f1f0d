#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <qezseq.h>

#include "engine/realtime/output.h"
#include "engine/song/stream.h"

namespace qez {

// Finds the patch, wheel and chief controllers that the streams of one port have left in force
// before a tick, so that a start in mid-song sounds as if all had been played.
class Chase {
 public:
  explicit Chase(uint32_t tick) : tick_(tick) {}

  void Search(const Stream& stream);
  void Send(Output& output, int port) const;

 private:
  static constexpr size_t kSettings = 6;

  uint32_t tick_;
  std::array<std::array<std::optional<EventRecord>, kSettings>, kMidiChannels> latest_;
};

}  // namespace qez
