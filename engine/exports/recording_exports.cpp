/*
 * Controls recording, both in real time and step by step, and gives access to the buffer that
 * takes the events. Most calls go to one of the core's two recorders through WithCore. Starting,
 * handing over takes and setting up step recording need the wider Engine. Where both recorders
 * could supply a buffer, the step recorder's comes first.
 */
#include <algorithm>

#include <qezseq.h>

#include "engine/exports/border.h"
#include "engine/operations/takes.h"
#include "engine/realtime/core.h"

using namespace qez;

namespace {

HSTREAM CurrentBuffer(const Core& core) {
  return core.step_recorder.Buffer() ? core.step_recorder.Buffer() : core.recorder.Buffer();
}

}  // namespace

void SEQRECORD(uint16_t on) {
  WithEngine([&](Engine& engine) {
    SetRecording(engine, on);
    return true;
  });
}

HSTREAM SEQGETRECORDBUFFER() {
  return WithCore(CurrentBuffer);
}

uint16_t SEQSETRECORDBUFFERPARAMS(uint16_t track, int16_t key_offset, int16_t velocity_offset) {
  return WithCore([&](Core& core) {
    const RecordBufferParams params = {track, static_cast<int8_t>(key_offset),
                                       static_cast<int8_t>(velocity_offset)};
    core.recorder.SetBufferParams(params);
    // The recorder keeps the settings, but buffers that already exist need them applied directly.
    // A handle without a stream is skipped.
    for (const HSTREAM handle : {CurrentBuffer(core), core.recorder.NextBuffer()}) {
      if (Stream* buffer = TheEngine().songs.FindStream(handle)) params.ApplyTo(*buffer);
    }
    return true;
  });
}

uint16_t SEQRECORDEVENT(const EventRecord* event) {
  if (!event) return false;
  return WithCore([&](Core& core) {
    Stream* buffer = TheEngine().songs.FindStream(CurrentBuffer(core));
    // The caller's record is const and stays as it is; the copy gets the song's current time in
    // place of its own.
    EventRecord copy = *event;
    copy.SetTime(SEQGETNOW(core.song.Handle()));
    return buffer && AppendToBuffer(*buffer, copy);
  });
}

uint16_t SEQENUMRECORDSTREAMS(StreamEnumProc proc, uintptr_t lParam) {
  if (!proc) return false;
  return WithEngine([&](Engine& engine) {
    HandOverTakes(engine, proc, lParam);
    return true;
  });
}

uint16_t SEQCANCELLOOPRECORDTAKE() {
  return WithCore([](Core& core) { return core.recorder.RejectLastTake(); });
}

HSTREAM SEQSTEPRECSETUP(HSEQ sequence, uintptr_t window) {
  return WithEngine([&](Engine& engine) { return BeginStepRecording(engine, sequence, window); });
}

uint16_t SEQSTEPRECPARAMS(uint32_t tick, uint16_t duration, uint16_t velocity) {
  return WithCore([&](Core& core) {
    // Limited before it is narrowed: a velocity of 256 cast straight to a byte would become 0.
    core.step_recorder.SetStep(
        {tick, duration, static_cast<uint8_t>(std::min<int>(velocity, kMaxDataByte))});
    return true;
  });
}

uint32_t SEQSTEPRECTERM() {
  return WithCore([](Core& core) { return core.step_recorder.End(); });
}

uint32_t SEQRECCOUNT() {
  return WithCore([](Core& core) { return core.step_recorder.Count(); });
}

uint32_t SEQSETRECCOUNT(uint32_t count) {
  return WithCore([&](Core& core) {
    core.step_recorder.Truncate(count);
    // Read back from the recorder, so the caller learns the count that really remains.
    return core.step_recorder.Count();
  });
}
