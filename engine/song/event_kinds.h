#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <qezseq.h>

#include "engine/song/sequence.h"

namespace qez {

struct EventKindSlot {
  std::string name;  // Empty while the slot is free.
  uint32_t flags = 0;
  EventKindProc proc = nullptr;
};

// The kinds of event that the client defines. Their payloads are the client's: whatever copies or
// drops such an event has to tell it, and must not hold the engine's lock while it does.
class EventKinds {
 public:
  static constexpr size_t kMaxName = 16;

  // The new kind, or 0.
  uint8_t Register(std::string_view name, EventKindProc proc, uint32_t flags);
  bool Unregister(std::string_view name);
  void UnregisterAll() { slots_ = {}; }

  // Null unless `kind` is registered.
  const EventKindSlot* Find(uint8_t kind) const;
  bool IsPlayed(uint8_t kind) const;

  // The procedure's answer; 0 when the event's kind has none.
  uint16_t Call(KindMessage message, EventRecord& event, HFILE file = 0) const;

  // Gives each event a payload of its own. After a refusal no copy is left.
  bool CopyPayloads(std::span<EventRecord> events) const;
  void ReleasePayloads(std::span<EventRecord> events) const;
  // For a sequence that is in no table (any more).
  void ReleasePayloads(Sequence& sequence) const;

 private:
  bool OwnsPayload(const EventRecord& event) const;

  std::array<EventKindSlot, kMaxEventKinds> slots_;
};

}  // namespace qez
