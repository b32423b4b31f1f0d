/*
 * Reads and writes the event chunks of native songs in two layouts. The old one has records of
 * fixed size; the newer one gives each event only the data its status calls for, and lets the
 * procedure of a program-defined kind load or save a payload that begins with its length. Kinds
 * are numbered afresh in each session, so the file lists their names, and ReadKindList must supply
 * the translation before ReadEvents can use it. Events are appended as they come, without sorting.
 */
#include "engine/files/native_events.h"

#include <algorithm>
#include <bitset>

#include "engine/files/native_format.h"
#include "engine/song/ticks.h"
#include "platform/text.h"

namespace qez::native {
namespace {

constexpr uint32_t kMaxOldEvents = 30'000;

// What follows a record's time and status.
enum class Body { Payload, OneByte, TwoBytes, Whole };
// Four bytes of time and status, then two data bytes and a 16-bit duration. The shortest newer
// record has a single data byte after the first four.
constexpr size_t kOldRecordSize = 8;
constexpr size_t kShortestRecord = 5;

Body BodyOf(EventRecord event) {
  if (event.status < StatusByte(EventKind::Note)) return Body::Payload;
  switch (event.Kind()) {
    case EventKind::Note:
      return Body::Whole;
    case EventKind::KeyAftertouch:
    case EventKind::Controller:
    case EventKind::Wheel:
      return Body::TwoBytes;
    default:
      return Body::OneByte;
  }
}

bool HasProcedure(const EventKinds& kinds, uint8_t kind) {
  const EventKindSlot* slot = kinds.Find(kind);
  return slot && slot->proc;
}

// Exactly enough for a stream's first chunk, and generous after it, so that many stay linear.
void MakeRoom(EventList& events, uint32_t count) {
  // With 1000 events held, too little room and 10 more to come, it asks for 1500 in total. An
  // empty list gets just the count.
  if (events.Room() >= count) return;
  events.Reserve(Saturate<uint32_t>(int64_t{events.Size()} + std::max(count, events.Size() / 2)));
}

EventRecord ReadHead(InputFile& file) {
  EventRecord event;
  for (uint8_t& byte : event.time_bytes) byte = file.ReadByte();
  event.status = file.ReadByte();
  return event;
}

void WriteHead(OutputFile& file, EventRecord event) {
  for (const uint8_t byte : event.time_bytes) file.WriteByte(byte);
  file.WriteByte(event.status);
}

void ReadData(InputFile& file, EventRecord& event, Body body) {
  // In a channel event a set high bit would pass for a status byte, so it is dropped. Other events
  // keep all eight bits.
  const uint8_t mask = event.IsChannelEvent() ? kMaxDataByte : UINT8_MAX;
  event.data1 = file.ReadByte() & mask;
  if (body != Body::OneByte) event.data2 = file.ReadByte() & mask;
  if (body == Body::Whole) event.duration = Get<uint16_t>(file);
}

void WriteData(OutputFile& file, EventRecord event, Body body) {
  file.WriteByte(event.data1);
  if (body != Body::OneByte) file.WriteByte(event.data2);
  if (body == Body::Whole) Put<uint16_t>(file, event.duration);
}

// False when it was skipped. The procedure only ever sees a length that the file can honour.
bool ReadPayload(InputFile& file, EventRecord& event, const EventKinds& kinds) {
  // The length is read twice: here to find the end, and again by the procedure, which starts at
  // the length. The final seek goes to that end however much the procedure has read.
  const uint64_t start = file.Position();
  file.Skip(Get<uint32_t>(file));
  if (!HasProcedure(kinds, event.status)) return false;

  const uint64_t end = file.Position();
  file.Seek(start);
  if (!kinds.Call(KindMessage::Load, event, kOpenFile)) throw FileFailure{FileError::OutOfMemory};
  file.Seek(end);
  return true;
}

void WritePayload(OutputFile& file, EventRecord event, const EventKinds& kinds) {
  const uint64_t start = file.Position();
  if (!kinds.Call(KindMessage::Save, event, kOpenFile)) throw FileFailure{FileError::CannotWrite};
  // The procedure may leave the position anywhere, and the next record has to follow the last byte
  // written.
  file.Seek(file.Size());
  // Even a kind with nothing to save needs a length, or no reader could skip it.
  if (file.Position() == start) Put<uint32_t>(file, 0);
}

}  // namespace

KindTranslation ReadKindList(InputFile& file, const EventKinds& kinds) {
  KindTranslation translation = {};
  std::bitset<kMaxEventKinds + 1> matched;  // Kinds of one name are matched in order.
  for (auto count = Get<uint16_t>(file); count > 0; --count) {
    const std::string name = GetName(file);
    const uint8_t status = file.ReadByte();
    // With two kinds of one name registered as 3 and 7, the first such entry in the file gets 3
    // and the second gets 7. An entry without a match leaves its status at 0.
    for (uint8_t kind = 1; kind <= kMaxEventKinds; ++kind) {
      const EventKindSlot* slot = kinds.Find(kind);
      if (!slot || matched[kind] || !platform::EqualsIgnoringCase(slot->name, name)) continue;
      translation[status] = kind;
      matched[kind] = true;
      break;
    }
  }
  return translation;
}

void WriteKindList(OutputFile& file, const EventKinds& kinds) {
  // CountKinds must pass over the same empty slots as the loop below, or a reader would lose its
  // place.
  Put<uint16_t>(file, CountKinds(kinds));
  for (uint8_t kind = 1; kind <= kMaxEventKinds; ++kind) {
    if (const EventKindSlot* slot = kinds.Find(kind)) {
      PutName(file, slot->name, EventKinds::kMaxName);
      file.WriteByte(kind);
    }
  }
}

uint16_t CountKinds(const EventKinds& kinds) {
  uint16_t count = 0;
  for (uint8_t kind = 1; kind <= kMaxEventKinds; ++kind) count += kinds.Find(kind) != nullptr;
  return count;
}

bool FitsOldEvents(const EventList& events) {
  const auto is_midi = [](EventRecord event) {
    return event.status >= StatusByte(EventKind::NoteOff);
  };
  return events.Size() <= kMaxOldEvents && std::ranges::all_of(events, is_midi);
}

void ReadOldEvents(InputFile& file, EventList& events) {
  // A count that the rest of the file cannot hold fails here, before any room is made for it.
  uint32_t count = GetCount<uint16_t>(file, kOldRecordSize);
  for (MakeRoom(events, count); count > 0; --count) {
    EventRecord event = ReadHead(file);
    // Its last four bytes would be taken for the id of a payload.
    if (event.IsProgramDefined()) throw FileFailure{FileError::CannotRead};
    ReadData(file, event, Body::Whole);
    events.Append(event);
  }
}

void WriteOldEvents(OutputFile& file, const EventList& events) {
  // The count has 16 bits, so the list must have passed FitsOldEvents.
  Put<uint16_t>(file, events.Size());
  for (const EventRecord event : events) {
    WriteHead(file, event);
    WriteData(file, event, Body::Whole);
  }
}

void ReadEvents(InputFile& file, EventList& events, const EventKinds& kinds,
                const KindTranslation& translation) {
  uint32_t count = GetCount<uint32_t>(file, kShortestRecord);
  // With the room made first, no payload can be lost between its procedure and the stream.
  for (MakeRoom(events, count); count > 0; --count) {
    EventRecord event = ReadHead(file);
    if (const Body body = BodyOf(event); body != Body::Payload) {
      ReadData(file, event, body);
    } else {
      // The body was chosen by the file's own status byte; only program-defined events are
      // renumbered. A skipped event still uses up one of the count.
      event.status = translation[event.status];
      if (!ReadPayload(file, event, kinds)) continue;
    }
    events.Append(event);
  }
}

void WriteEvents(OutputFile& file, const EventList& events, const EventKinds& kinds) {
  // Events without a procedure are left out, so the count is known only after the loop. Until then
  // a zero holds its place.
  const uint64_t count_position = file.Position();
  uint32_t count = 0;
  Put<uint32_t>(file, count);
  for (const EventRecord event : events) {
    const Body body = BodyOf(event);
    if (body == Body::Payload && !HasProcedure(kinds, event.status)) continue;
    WriteHead(file, event);
    if (body == Body::Payload) {
      WritePayload(file, event, kinds);
    } else {
      WriteData(file, event, body);
    }
    ++count;
  }
  PutAt(file, count_position, count);
}

}  // namespace qez::native
