/*
 * Makes the streams the recorder writes into and turns finished ones into ordinary streams for the
 * client. Event room is reserved without the lock, which is then held just long enough to change
 * hands. A buffer is a stream of the song marked as a take; HandOver clears the mark on those
 * worth keeping and destroys the others. While the transport runs, a spare buffer is kept ready,
 * so that a punch-out need not wait for memory.
 */
#include "engine/operations/takes.h"

#include <new>

#include "engine/operations/stream_edits.h"
#include "engine/realtime/transport.h"

namespace qez {
namespace {

// As much of the wanted room as can be had; none when that is too little to be of use.
EventList ReserveEvents(uint32_t wanted) {
  // Tries the full room, then half, and so on: 8000, 4000, 2000. Once the figure falls below
  // kRecordLengthUnit, the list comes back without room.
  EventList events;
  for (; wanted >= EngineOptions::kRecordLengthUnit && events.Room() == 0; wanted /= 2) {
    try {
      events.Reserve(wanted);
    } catch (const std::bad_alloc&) {
      // Goes on to the halving in the loop's header.
      continue;
    }
  }
  return events;
}

HSTREAM MakeRecordBuffer(Engine& engine, HSEQ song) {
  const Sequence* sequence = engine.songs.Find(song);
  if (!sequence || !sequence->streams.FirstFree()) return 0;
  // Reserved before the stream is created, so that a shortage of memory leaves no useless stream
  // in the song.
  EventList events = ReserveEvents(engine.realtime.Options().record_capacity);
  const HSTREAM handle = events.Room() > 0 ? CreateStream(engine, song) : 0;

  const auto lock = engine.LockCore();
  if (Stream* buffer = engine.songs.FindStream(handle)) {
    buffer->events = std::move(events);
    buffer->take.is_take = buffer->params.archived = true;
    engine.realtime.GetCore().recorder.BufferParams().ApplyTo(*buffer);
  }
  return handle;
}

// The recorder no longer knows the answered buffer.
HSTREAM TakeRecordBuffer(Engine& engine) {
  const auto lock = engine.LockCore();
  Recorder& recorder = engine.realtime.GetCore().recorder;
  const HSTREAM buffer = recorder.Buffer();
  recorder.Release(buffer);
  return buffer;
}

// An empty overwrite take still erases its range.
bool IsWorthKeeping(const Stream& take) {
  return !take.take.rejected && (!take.events.Empty() || take.take.overwrite);
}

// Yes lifts archiving and muting, for the buffer the recorder held last; AsItIs is for takes found
// in the slots.
enum class Audible { AsItIs, Yes };

void HandOver(Engine& engine, HSTREAM handle, Audible audible, StreamEnumProc proc,
              uintptr_t lParam) {
  Core& core = engine.realtime.GetCore();
  auto lock = engine.LockCore();
  Stream* take = engine.songs.FindStream(handle);
  // The step recorder's buffer is passed over, as it is still in use.
  if (!take || !take->take.is_take || handle == core.step_recorder.Buffer()) return;
  core.recorder.Release(handle);
  if (!IsWorthKeeping(*take)) {
    // The lock is given up before the destruction here and before `proc` below, since both may run
    // client code.
    lock.unlock();
    DestroyStream(engine, handle);
    return;
  }

  // Without the mark, the walk over the slots in HandOverTakes does not report this stream a
  // second time.
  take->take.is_take = false;
  if (audible == Audible::Yes) take->params.archived = take->params.mute = false;
  take->events.SortByTime();  // SEQRECORDEVENT stamps with Now, which lags the recorder's time.
  take->events.ShrinkToFit();
  lock.unlock();
  proc(SequenceOf(handle), handle, lParam);
}

}  // namespace

bool PrepareRecordBuffer(Engine& engine) {
  // A client that never asks for its takes would otherwise lose a stream with each start.
  const HSTREAM unclaimed = TakeRecordBuffer(engine);
  // A buffer worth keeping stays in its slot as a take, for HandOverTakes to find later.
  const Stream* stream = engine.songs.FindStream(unclaimed);
  if (stream && !IsWorthKeeping(*stream)) DestroyStream(engine, unclaimed);

  Core& core = engine.realtime.GetCore();
  const HSTREAM buffer = MakeRecordBuffer(engine, core.song.Handle());
  const auto lock = engine.LockCore();
  core.recorder.SetBuffer(buffer);
  return buffer != 0;
}

void PrepareNextRecordBuffer(Engine& engine) {
  Core& core = engine.realtime.GetCore();
  // The lock ends with this statement, so the buffer below is made without it. A spare that is
  // already waiting is kept.
  if (const auto lock = engine.LockCore(); core.recorder.NextBuffer() != 0) return;
  const HSTREAM buffer = MakeRecordBuffer(engine, core.song.Handle());
  const auto lock = engine.LockCore();
  core.recorder.SetNextBuffer(buffer);
}

void DiscardRecordBuffer(Engine& engine) {
  DestroyStream(engine, TakeRecordBuffer(engine));
}

void SetRecording(Engine& engine, bool on) {
  Transport& transport = engine.realtime.GetTransport();
  if (!on && !engine.realtime.IsRecording()) return;
  // Makes sure PunchOut has a spare to turn to; the call after it replaces the one used up.
  if (!on && transport.IsRunning()) PrepareNextRecordBuffer(engine);
  {
    const auto lock = engine.LockCore();
    on ? transport.PunchIn() : transport.PunchOut();
  }
  if (!on && transport.IsRunning()) PrepareNextRecordBuffer(engine);
}

bool HasTakes(Engine& engine) {
  const auto lock = engine.LockCore();
  const HSEQ song = engine.realtime.GetCore().song.Handle();
  for (size_t slot = 0; slot < kMaxStreams; ++slot) {
    const Stream* stream = engine.songs.FindStream(MakeHandle(song, slot));
    if (stream && stream->take.is_take && IsWorthKeeping(*stream)) return true;
  }
  return false;
}

void HandOverTakes(Engine& engine, StreamEnumProc proc, uintptr_t lParam) {
  // Read once, so the walk stays with this song even if `proc` changes the playing one.
  const HSEQ song = engine.realtime.GetCore().song.Handle();
  HandOver(engine, TakeRecordBuffer(engine), Audible::Yes, proc, lParam);
  for (size_t slot = 0; slot < kMaxStreams; ++slot) {
    HandOver(engine, MakeHandle(song, slot), Audible::AsItIs, proc, lParam);
  }
  // A call with zero handles tells the client that the list has ended.
  proc(0, 0, lParam);
}

HSTREAM BeginStepRecording(Engine& engine, HSEQ song, uintptr_t window) {
  // Only a free transport allows step recording; otherwise the answer is 0 and nothing begins.
  const HSTREAM buffer =
      engine.realtime.GetTransport().IsFree() ? MakeRecordBuffer(engine, song) : 0;
  const auto lock = engine.LockCore();
  if (buffer) engine.realtime.GetCore().step_recorder.Begin(buffer, window);
  return buffer;
}

}  // namespace qez
