/*
 * Creates and destroys songs and handles their parameters and resolution, along with two helpers
 * that need no song. A change that the Sequence accepts is followed by SongChanged, so that the
 * real-time core picks it up; a refused one returns early and leaves the core alone.
 */
#include <cstring>

#include <qezseq.h>

#include "engine/exports/border.h"
#include "engine/song/ticks.h"

using namespace qez;

HSEQ SEQCREATESEQ(uint16_t, uint16_t) {
  return WithEngine([](Engine& engine) -> HSEQ {
    auto sequence = engine.NewSequence();
    // The song list takes ownership, and the caller only gets the handle, or 0 if no song could be
    // made.
    return sequence ? engine.songs.Install(std::move(sequence)) : 0;
  });
}

uint16_t SEQDESTROYSEQ(HSEQ handle) {
  return WithEngine([&](Engine& engine) { return engine.DestroySequence(handle); });
}

uint16_t SEQSETSEQPARAM(HSEQ handle, SequenceParam id, int32_t value) {
  Realtime& realtime = TheEngine().realtime;
  // These two belong to the engine and not to a song, so the handle is ignored and the core's lock
  // is taken instead of a song's.
  if (id == SequenceParam::LocalOnPort || id == SequenceParam::MetroBeep) {
    const auto lock = TheEngine().LockCore();
    id == SequenceParam::LocalOnPort ? realtime.SetLocalOnPort(value)
                                     : realtime.SetMetroBeep(value);
    return true;
  }
  return WithSequence(handle, [&](Sequence& sequence) {
    if (!sequence.params.Set(id, value, realtime.OpenOutputs())) return false;
    realtime.SongChanged(handle);
    return true;
  });
}

int32_t SEQGETSEQPARAM(HSEQ handle, SequenceParam id) {
  if (id == SequenceParam::LocalOnPort || id == SequenceParam::MetroBeep) {
    const auto lock = TheEngine().LockCore();
    const Realtime& realtime = TheEngine().realtime;
    return id == SequenceParam::LocalOnPort ? realtime.LocalOnPort() : realtime.MetroBeep();
  }
  return WithSequence(handle, [&](Sequence& sequence) { return sequence.params.Get(id); });
}

uint16_t SEQSETPPQ(HSEQ handle, uint16_t ppq) {
  return WithSequence(handle, [&](Sequence& sequence) {
    if (!sequence.SetPpq(ppq)) return false;
    TheEngine().realtime.SongChanged(handle);
    return true;
  });
}

uint16_t SEQGETPPQ(HSEQ handle) {
  return WithSequence(handle, [](Sequence& sequence) { return sequence.Ppq(); });
}

uint16_t SEQGETMAXPPQ() {
  return kMaxPpq;
}

uint32_t SEQRESCALETIME(uint32_t ticks, uint16_t from_ppq, uint16_t to_ppq) {
  // A `from_ppq` of 0 would mean a division by zero, so the ticks come back unchanged. Otherwise
  // 480 ticks at 96 become 2400 at 480, and a result too big for 32 bits is capped.
  return from_ppq == 0 ? ticks : Saturate<uint32_t>(RescaleTicks(ticks, from_ppq, to_ppq));
}

uint32_t SEQHUGEMEMCPY(void* destination, const void* source, uint32_t count) {
  if (!destination || !source) return 0;
  // Unlike memcpy, memmove allows the two ranges to overlap.
  std::memmove(destination, source, count);
  return count;
}
