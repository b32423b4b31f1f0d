#pragma once

#include <cstdint>

#include <qezseq.h>

#include "platform/wait_free_ring.h"

namespace qez {

// An event of a program-defined kind whose time has come.
struct DueEvent {
  HSTREAM stream = 0;
  EventRecord event;
};

struct NoteForWindow {
  uintptr_t window = 0;
  PostedNote note = PostedNote::StepRecordNote;
  uint16_t first = 0;
  uint32_t second = 0;
};

// What the timer thread may not do itself and leaves for the client's thread.
struct Mailbox {
  static constexpr size_t kCapacity = 256;

  platform::WaitFreeRing<uint8_t> due_banks{kCapacity};  // Bank numbers.
  platform::WaitFreeRing<DueEvent> due_events{kCapacity};
  platform::WaitFreeRing<NoteForWindow> posted_notes{kCapacity};
};

}  // namespace qez
