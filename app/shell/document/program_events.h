#pragma once

#include <cstdint>
#include <string_view>

#include <qezseq.h>

#include "app/shell/shell.h"

namespace lumarok {

// The program's three kinds of event, and the data that their payloads stand for. Making it
// registers them, so it has to outlive every song.
class ProgramEvents {
 public:
  explicit ProgramEvents(Shell& shell);
  ~ProgramEvents();

  uint8_t MciCmdKind() const;
  uint8_t WaveKind() const;
  uint8_t TextKind() const;

  // The text or the wave file; empty for an event without data. Valid until that is changed.
  std::string_view DataOf(const EventRecord& event) const;
  // Releases the event's data and gives it a copy of `data`.
  void SetData(EventRecord& event, std::string_view data);

  void StopSound();
};

}  // namespace lumarok
