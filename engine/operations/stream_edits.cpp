/*
 * Creates, copies, moves, merges and cuts streams, keeping event payloads and the realtime side in
 * step with the slots. New streams are built outside the song: records are copied under the lock,
 * the kinds copy the payloads without it, and the result then takes a slot under the lock again.
 * Removal runs the other way, with payloads released only after the lock is given up. Client code
 * may run during either payload call, so handles are looked up again afterwards. MergeStreams is
 * put together from the adopting, cloning and deleting done here.
 */
#include "engine/operations/stream_edits.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <set>
#include <vector>

namespace qez {
namespace {

using Events = std::vector<EventRecord>;

// Moves `stream` into the first free slot. Without one it stays where it is and the answer is 0.
HSTREAM Install(Engine& engine, HSEQ handle, std::unique_ptr<Stream>& stream) {
  // Song and slot are looked up under this lock, because copying the payloads may have let the
  // client destroy the song or fill it.
  const auto lock = engine.LockSongs(handle);
  Sequence* sequence = engine.songs.Find(handle);
  const auto slot = sequence ? sequence->streams.FirstFree() : std::nullopt;
  if (!slot) return 0;
  sequence->streams.Put(*slot, std::move(stream));
  return MakeHandle(handle, *slot);
}

// For a stream whose events still share their payloads with those they were copied from.
HSTREAM InstallCopy(Engine& engine, HSEQ handle, Stream copy) {
  auto stream = std::make_unique<Stream>(std::move(copy));
  // Done before the stream gets a slot, so that no stream in a song shares payloads with its
  // source.
  if (!engine.kinds.CopyPayloads(stream->events.Contiguous())) return 0;
  const HSTREAM installed = Install(engine, handle, stream);
  // The failed install left the stream here, and nobody else knows of its fresh payloads.
  if (!installed) engine.kinds.ReleasePayloads(stream->events.Contiguous());
  return installed;
}

// The caller takes over the payloads with the stream: DestroyStream releases them, AdoptStream
// carries them to the new slot uncopied. The realtime side hears of it while the stream is still
// in its slot.
std::unique_ptr<Stream> TakeOut(Engine& engine, HSTREAM handle) {
  const auto lock = engine.LockCore();
  if (!engine.songs.FindStream(handle)) return nullptr;
  engine.realtime.StreamLeaving(handle);
  return engine.songs.Find(SequenceOf(handle))->streams.Take(SlotOf(handle));
}

// These three take a good handle.

Events CopyEvents(Engine& engine, HSTREAM handle, uint32_t count = UINT32_MAX) {
  const auto lock = engine.LockSongs(SequenceOf(handle));
  return engine.songs.FindStream(handle)->events.Copy(count);
}

// Events, position and take data start at their defaults; only parameters and name come from the
// model.
Stream EmptyLike(Engine& engine, HSTREAM handle) {
  const auto lock = engine.LockSongs(SequenceOf(handle));
  const Stream& model = *engine.songs.FindStream(handle);
  return {.params = model.params, .name = model.name};
}

bool HasEvents(Engine& engine, HSTREAM handle) {
  const auto lock = engine.LockSongs(SequenceOf(handle));
  return handle != 0 && !engine.songs.FindStream(handle)->events.Empty();
}

// The merge of `b` with nothing: b itself, cut and moved, with the parameters of `a` if given.
HSTREAM MergeOnlyB(Engine& engine, HSEQ destination, HSTREAM a, MergeSource b, uint32_t max_b,
                   uint32_t offset_b) {
  // Adopting needs no payload copies. The steps below look `result` up again, since the release in
  // DeleteRange may run client code.
  const HSTREAM result = b.consume ? AdoptStream(engine, destination, b.stream)
                                   : CloneStream(engine, destination, b.stream, false);
  if (a) CloneStreamParams(engine, result, a);
  // With `max_b` 100 and 150 events, events 100 to 149 go; with 80 events the range is empty and
  // nothing happens.
  DeleteRange(engine, result, max_b, UINT32_MAX);

  const auto lock = engine.LockSongs(destination);
  if (Stream* stream = engine.songs.FindStream(result)) stream->DisplaceLater(0, offset_b);
  return result;
}

// Works on copies, so both sources stay intact. The shift comes before the merge, which needs both
// lists in their final order. On equal times the event of `a` goes first: `a` at 0 and 96 with `b`
// at 0 and an offset of 96 gives 0, 96 from `a`, 96 from `b`.
HSTREAM MergeBoth(Engine& engine, HSEQ destination, HSTREAM a, HSTREAM b, uint32_t max_b,
                  uint32_t offset_b) {
  const Events first = CopyEvents(engine, a);
  Events second = CopyEvents(engine, b, max_b);
  for (EventRecord& event : second) event.SetTime(int64_t{event.Time()} + offset_b);
  Events merged(first.size() + second.size());
  std::ranges::merge(first, second, merged.begin(), kIsEarlier);

  Stream result = EmptyLike(engine, a);
  result.events = EventList(std::move(merged));
  result.position = result.events.Size();
  return InstallCopy(engine, destination, std::move(result));
}

}  // namespace

HSTREAM CreateStream(Engine& engine, HSEQ sequence) {
  return InstallCopy(engine, sequence, {});
}

// False when the handle finds no stream, as for a source that was adopted before.
bool DestroyStream(Engine& engine, HSTREAM handle) {
  const auto stream = TakeOut(engine, handle);
  if (stream) engine.kinds.ReleasePayloads(stream->events.Contiguous());
  return stream != nullptr;
}

HSTREAM AdoptStream(Engine& engine, HSEQ destination, HSTREAM source) {
  Sequence* sequence = engine.songs.Find(destination);
  // The slot is chosen before the source's is freed, so the stream always gets a new handle.
  const auto slot = sequence ? sequence->streams.FirstFree() : std::nullopt;
  // With no free slot the source is not touched and keeps its handle.
  auto stream = slot ? TakeOut(engine, source) : nullptr;
  if (!stream) return 0;
  const auto lock = engine.LockSongs(destination);
  sequence->streams.Put(*slot, std::move(stream));
  return MakeHandle(destination, *slot);
}

HSTREAM CloneStream(Engine& engine, HSEQ destination, HSTREAM source, bool with_params) {
  const Stream* model = engine.songs.FindStream(source);
  if (!model) return 0;
  Stream clone = with_params ? EmptyLike(engine, source) : Stream();
  clone.events = EventList(CopyEvents(engine, source));
  clone.position = model->position;
  return InstallCopy(engine, destination, std::move(clone));
}

bool CloneStreamParams(Engine& engine, HSTREAM destination, HSTREAM source) {
  // The two streams may belong to different songs, so both are locked.
  const auto lock = engine.LockSongs(SequenceOf(destination), SequenceOf(source));
  Stream* to = engine.songs.FindStream(destination);
  const Stream* from = engine.songs.FindStream(source);
  if (!to || !from) return false;
  to->name = from->name;
  to->params = from->params;
  engine.realtime.EventsRearranged(destination);
  return true;
}

HSTREAM MergeStreams(Engine& engine, HSEQ destination, MergeSource a, MergeSource b, uint32_t max_b,
                     uint32_t offset_b) {
  // A handle of 0 stands for no stream and is accepted; any other that finds nothing ends the
  // merge before a change is made.
  const auto is_bad = [&](HSTREAM handle) { return handle && !engine.songs.FindStream(handle); };
  if (is_bad(a.stream) || is_bad(b.stream)) return 0;

  HSTREAM result = 0;
  // An empty or absent `a` leaves just `b` to place, and an empty `b` just `a`. The limit and the
  // offset apply to `b` alone.
  if (b.stream && !HasEvents(engine, a.stream)) {
    result = MergeOnlyB(engine, destination, a.stream, b, max_b, offset_b);
  } else if (!HasEvents(engine, b.stream)) {
    result = a.consume ? AdoptStream(engine, destination, a.stream)
                       : CloneStream(engine, destination, a.stream, true);
  } else {
    result = MergeBoth(engine, destination, a.stream, b.stream, max_b, offset_b);
  }

  // An adopted source has left its slot already.
  if (result && a.consume) DestroyStream(engine, a.stream);
  // Sources go only once there is a result, so a merge that fails does not cost the client its
  // streams.
  if (result && b.consume) DestroyStream(engine, b.stream);
  return result;
}

bool InsertRange(Engine& engine, HSTREAM destination, uint32_t index, HSTREAM source) {
  if (!engine.songs.FindStream(source)) return false;
  Events copies = CopyEvents(engine, source);
  if (!engine.kinds.CopyPayloads(copies)) return false;

  try {
    const auto lock = engine.LockSongs(SequenceOf(destination));
    if (Stream* stream = engine.songs.FindStream(destination)) {
      // An index past the end appends: 50 in a stream of 10 events becomes 10.
      stream->events.Insert(std::min(index, stream->events.Size()), copies);
      engine.realtime.EventsRearranged(destination);
      return true;
    }
  } catch (const std::bad_alloc&) {
    // The stream is as it was, and the copies have to go like any that found no place.
  }
  // Reached when the destination is gone or the insertion ran out of memory.
  engine.kinds.ReleasePayloads(copies);
  return false;
}

// The range is half open and cut to the stream's size: 2 to UINT32_MAX on five events removes 2, 3
// and 4. A missing stream counts as size 0 and so answers false.
bool DeleteRange(Engine& engine, HSTREAM handle, uint32_t first, uint32_t end) {
  Events with_payloads;
  {
    const auto lock = engine.LockSongs(SequenceOf(handle));
    Stream* stream = engine.songs.FindStream(handle);
    end = stream ? std::min(end, stream->events.Size()) : 0;
    if (first >= end) return false;

    // Set aside before Erase drops the records, because their payloads can be released only after
    // the lock is gone.
    for (uint32_t index = first; index < end; ++index) {
      if (stream->events[index].IsProgramDefined()) with_payloads.push_back(stream->events[index]);
    }
    stream->Erase(first, end);
    if (end - first == 1) {
      engine.realtime.EventDeleted(handle, first);
    } else {
      engine.realtime.EventsRearranged(handle);
    }
  }
  engine.kinds.ReleasePayloads(with_payloads);
  return true;
}

void DropEmptyDuplicateStreams(Engine& engine, HSEQ sequence) {
  std::set<uint16_t> tracks;
  for (size_t slot = 0; slot < kMaxStreams; ++slot) {
    const HSTREAM handle = MakeHandle(sequence, slot);
    const Stream* stream = engine.songs.FindStream(handle);
    if (!stream || stream->take.is_take) continue;
    // The first slot with a number keeps it even when empty. Of three streams on one track, of
    // which the first two are empty, only the second is destroyed. Takes claim no number.
    const bool is_duplicate = !tracks.insert(stream->params.track_number).second;
    if (is_duplicate && stream->events.Empty()) DestroyStream(engine, handle);
  }
}

}  // namespace qez
