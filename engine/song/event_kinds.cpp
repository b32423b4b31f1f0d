/*
 * Keeps the client's event kinds in a fixed table and hands the copying and releasing of their
 * payloads to the client's procedures. An event's status is looked up as its kind, which is the
 * slot's index plus 1, so that 0 can mean failure. Copying and releasing skip events that
 * OwnsPayload rejects: those of unregistered kinds, without a procedure, or flagged as having no
 * data.
 */
#include "engine/song/event_kinds.h"

#include <algorithm>

namespace qez {

uint8_t EventKinds::Register(std::string_view name, EventKindProc proc, uint32_t flags) {
  const auto free = std::ranges::find(slots_, "", &EventKindSlot::name);
  if (name.empty() || name.size() > kMaxName || free == slots_.end()) return 0;
  *free = {std::string(name), flags, proc};
  return static_cast<uint8_t>(free - slots_.begin() + 1);
}

// Release the payloads of this kind first: once the slot is empty, OwnsPayload is false and
// ReleasePayloads passes over them. The next Register may hand out the same number again.
bool EventKinds::Unregister(std::string_view name) {
  const auto slot = std::ranges::find(slots_, name, &EventKindSlot::name);
  if (name.empty() || slot == slots_.end()) return false;
  *slot = {};
  return true;
}

const EventKindSlot* EventKinds::Find(uint8_t kind) const {
  if (kind < 1 || kind > slots_.size() || slots_[kind - 1].name.empty()) return nullptr;
  return &slots_[kind - 1];
}

bool EventKinds::IsPlayed(uint8_t kind) const {
  const EventKindSlot* slot = Find(kind);
  return slot && slot->proc && !(slot->flags & kKindNotPlayed);
}

bool EventKinds::OwnsPayload(const EventRecord& event) const {
  const EventKindSlot* slot = Find(event.status);
  return slot && slot->proc && !(slot->flags & kKindHasNoData);
}

uint16_t EventKinds::Call(KindMessage message, EventRecord& event, HFILE file) const {
  const EventKindSlot* slot = Find(event.status);
  return slot && slot->proc ? slot->proc(message, &event, file) : 0;
}

bool EventKinds::CopyPayloads(std::span<EventRecord> events) const {
  for (size_t index = 0; index < events.size(); ++index) {
    if (OwnsPayload(events[index]) && !Call(KindMessage::Copy, events[index])) {
      // The events from `index` on got no payload of their own and still refer to the originals',
      // so they must not be released.
      ReleasePayloads(events.first(index));
      return false;
    }
  }
  return true;
}

void EventKinds::ReleasePayloads(std::span<EventRecord> events) const {
  for (EventRecord& event : events) {
    if (OwnsPayload(event)) Call(KindMessage::Release, event);
  }
}

void EventKinds::ReleasePayloads(Sequence& sequence) const {
  for (Stream& stream : sequence.streams.All()) ReleasePayloads(stream.events.Contiguous());
}

}  // namespace qez
