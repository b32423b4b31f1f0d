/*
 * Wraps the engine's stream, sequence and marker calls in values, optionals and ranges. Access to
 * a single event seeks first and acts only if the seek arrived, so callers need not know the
 * stream's position. EventsBetween turns a span of time into a span of indexes, on which searching
 * and deleting are built.
 */
#include "app/shell/engine/song_access.h"

#include "app/shell/text/music_text.h"

namespace lumarok {
namespace {

bool SeekTo(HSTREAM stream, uint32_t index) {
  // Success means that the stream landed on the very index asked for. Otherwise the callers' &&
  // skips the read or the change, which would hit another event.
  return SEQSEEK(stream, SeekOrigin::Start, index) == index;
}

std::vector<uint16_t> Collect(decltype(&SEQENUMSTREAMS) enumerate, HSEQ sequence) {
  std::vector<uint16_t> handles;
  // A lambda without captures can serve as the engine's callback, so the vector travels through
  // the number that is passed along. Zero handles are left out.
  const auto add = [](HSEQ, uint16_t handle, uintptr_t list) {
    if (handle) reinterpret_cast<std::vector<uint16_t>*>(list)->push_back(handle);
  };
  // To the engine, sequence 0 means all of them.
  if (sequence) enumerate(sequence, add, reinterpret_cast<uintptr_t>(&handles));
  return handles;
}

// A key that is pushed below the keyboard keeps its own pitch class; one pushed above, the new one.
int TransposedKey(int key, int offset) {
  constexpr int kTopOctave = 108;
  // Key 62 with offset -70 would be -8 and becomes 62 % 12 = 2. Key 126 with offset 5 would be 131
  // and becomes 108 + 11 = 119.
  const int moved = key + offset;
  if (moved < 0) return key % kSemitonesPerOctave;
  return moved > kMaxDataByte ? kTopOctave + moved % kSemitonesPerOctave : moved;
}

}  // namespace

std::optional<EventRecord> EventAt(HSTREAM stream, uint32_t index) {
  EventRecord event;
  if (SeekTo(stream, index) && SEQGETEVT(stream, &event)) return event;
  return std::nullopt;
}

bool PutEventAt(HSTREAM stream, uint32_t index, const EventRecord& event) {
  return SeekTo(stream, index) && SEQPUTEVT(stream, &event);
}

bool InsertEventAt(HSTREAM stream, uint32_t index, const EventRecord& event) {
  return SeekTo(stream, index) && SEQINSEVT(stream, &event);
}

bool DeleteEventAt(HSTREAM stream, uint32_t index) {
  return SeekTo(stream, index) && SEQDELEVT(stream);
}

std::optional<uint32_t> FindEvent(HSTREAM stream, const EventRecord& event) {
  // Only events at the same tick can be equal, so no others are read. Among duplicates the first
  // one is found.
  for (const auto& [index, candidate] : EventsBetween(stream, event.Time(), event.Time())) {
    if (candidate == event) return index;
  }
  return std::nullopt;
}

void EventRange::Iterator::Read() {
  if (current_.index >= end_) return;
  // An end of 0 makes any index compare equal to the sentinel, so a failed read ends the loop
  // instead of handing out a stale event.
  if (!SeekTo(stream_, current_.index) || !SEQGETEVT(stream_, &current_.event)) end_ = 0;
}

EventRange EventsBetween(HSTREAM stream, uint32_t from, uint32_t thru) {
  // The second index is that of the first event after `thru`, hence exclusive. When `from` lies
  // after `thru`, EventRange raises the end to the start and the range is empty.
  return {stream, SEQEVTATTIMEGE(stream, from), SEQEVTATTIMEGT(stream, thru)};
}

void DeleteEvents(HSTREAM stream, uint32_t from, uint32_t thru) {
  const EventRange range = EventsBetween(stream, from, thru);
  SEQDELETERANGE(stream, range.FirstIndex(), range.EndIndex());
}

// In runs and from the back, so that the indexes still to come stay as they are.
void DeleteEvents(HSTREAM stream, uint32_t from, uint32_t thru, const EventTest& takes) {
  const EventRange range = EventsBetween(stream, from, thru);
  // Events from the current index up to run_end are waiting to be deleted. With indexes 0 to 4 and
  // only 2 to be kept, reaching 2 deletes 3 and 4, and the call after the loop deletes 0 and 1.
  uint32_t run_end = range.EndIndex();
  for (uint32_t index = run_end; index-- > range.FirstIndex();) {
    if (takes(*EventAt(stream, index))) continue;
    if (index + 1 < run_end) SEQDELETERANGE(stream, index + 1, run_end);
    run_end = index;
  }
  SEQDELETERANGE(stream, range.FirstIndex(), run_end);
}

std::string StreamName(HSTREAM stream) {
  char name[kMaxStreamName + 1];
  return {name, SEQGETSTREAMNAME(stream, name, sizeof name)};
}

StreamParamBlock StreamParams(HSTREAM stream) {
  StreamParamBlock block;
  SEQGETSTREAMALLPARAMS(stream, &block);
  return block;
}

int ApplyTrackParams(HSTREAM stream, EventRecord& event) {
  const StreamParamBlock params = StreamParams(stream);
  // A channel outside the MIDI range means that the track forces none, and the event keeps its
  // own.
  if (params.channel < kMidiChannels) event.SetChannel(params.channel);
  if (event.IsNote()) {
    event.data1 = TransposedKey(event.data1, params.key_offset);
    // The lower limit is 1 because a MIDI note-on with velocity 0 means note-off: velocity 3 with
    // offset -10 gives 1.
    event.data2 = std::clamp(event.data2 + params.velocity_offset, 1, kMaxDataByte);
  }
  return params.port;
}

std::vector<HSTREAM> StreamsOf(HSEQ sequence) {
  return Collect(SEQENUMSTREAMS, sequence);
}

std::vector<HSYSX> SysxBanksOf(HSEQ sequence) {
  return Collect(SEQENUMSYSXBANKS, sequence);
}

std::string PortName(int port) {
  char name[kPortNameSize] = "";
  SEQGETPORTNAME(port, name);
  return name;
}

std::optional<Marker> MarkerAt(HSEQ sequence, uint32_t index) {
  uint32_t tick = 0;
  uint16_t locked = 0;
  // A failure here is how a caller learns that there is no marker at this index.
  if (!SEQGETMARKERTIME(sequence, index, &tick, &locked)) return std::nullopt;
  char name[1024];
  return Marker{tick, locked != 0, {name, SEQGETMARKERNAME(sequence, index, name, sizeof name)}};
}

}  // namespace lumarok
