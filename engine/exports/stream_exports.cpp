/*
 * Creates, destroys, copies and merges the streams of a song, and reads and writes their
 * parameters and names. Operations on whole streams are handed on to stream_edits.h with the
 * Engine, while work on a single stream runs inside WithStream. Setting a parameter also depends
 * on the state of playback, since some are fixed while the song runs and others are sent out right
 * away.
 */
#include <qezseq.h>

#include "engine/exports/border.h"
#include "engine/operations/stream_edits.h"

using namespace qez;

namespace {

// The player has built its list and its cursors on these.
bool IsFixedWhilePlaying(StreamParam id) {
  return id == StreamArchive || id == StreamLoopCount || id == StreamTrackNumber;
}

bool IsHeardAtOnce(StreamParam id) {
  return id == StreamPatch || id == StreamVolume || id == StreamPan;
}

}  // namespace

HSTREAM SEQCREATESTREAM(HSEQ sequence, uint16_t, uint16_t) {
  return WithEngine([&](Engine& engine) { return CreateStream(engine, sequence); });
}

uint32_t SEQDESTROYSTREAM(HSTREAM handle) {
  return WithEngine([&](Engine& engine) { return DestroyStream(engine, handle); });
}

uint16_t SEQENUMSTREAMS(HSEQ sequence, StreamEnumProc proc, uintptr_t lParam) {
  return WithEngine([&](Engine& engine) {
    // Empty slots and streams that are takes are passed over; takes are handed over through
    // SEQENUMRECORDSTREAMS.
    const auto is_track = [&](HSTREAM handle) {
      const Stream* stream = engine.songs.FindStream(handle);
      return stream && !stream->take.is_take;
    };
    return EnumerateSlots(sequence, is_track, proc, lParam);
  });
}

HSTREAM SEQADOPTSTREAM(HSEQ destination, HSTREAM source) {
  return WithEngine([&](Engine& engine) { return AdoptStream(engine, destination, source); });
}

HSTREAM SEQCLONESTREAM(HSEQ destination, HSTREAM source, uint16_t with_params) {
  return WithEngine(
      [&](Engine& engine) { return CloneStream(engine, destination, source, with_params); });
}

uint32_t SEQCLONESTREAMPARAMS(HSTREAM destination, HSTREAM source) {
  return WithEngine([&](Engine& engine) { return CloneStreamParams(engine, destination, source); });
}

HSTREAM SEQMERGESTREAMS(HSEQ destination, HSTREAM a, uint16_t consume_a, HSTREAM b,
                        uint16_t consume_b, uint32_t max_b, uint32_t offset_b) {
  return WithEngine([&](Engine& engine) {
    return MergeStreams(engine, destination, {a, consume_a != 0}, {b, consume_b != 0}, max_b,
                        offset_b);
  });
}

uint16_t SEQSETSTREAMPARAM(HSTREAM handle, StreamParam id, int32_t value) {
  return WithStream(handle, [&](Stream& stream) {
    Realtime& realtime = TheEngine().realtime;
    // The stream's handle also tells its song. Streams of other songs stay free to change while
    // this one plays.
    const bool playing = realtime.IsPlayingSong(SequenceOf(handle)) && realtime.IsRunning();
    // The playback test comes first, so SetParam never runs on a fixed parameter, and nothing is
    // sent below unless the stream accepted the value.
    if ((playing && IsFixedWhilePlaying(id)) || !stream.SetParam(id, value)) return false;
    if (IsHeardAtOnce(id)) realtime.SendSetting(handle, id);
    return true;
  });
}

int32_t SEQGETSTREAMPARAM(HSTREAM handle, StreamParam id) {
  return WithStream(handle, [&](Stream& stream) { return stream.GetParam(id); });
}

uint16_t SEQGETSTREAMALLPARAMS(HSTREAM handle, StreamParamBlock* block) {
  if (!block) return 0;
  return WithStream(handle, [&](Stream& stream) {
    // The caller puts the size of its block in `size`. A block that is too small is not filled,
    // but still learns the size needed, so a first call with 0 can be used to ask for it. A null
    // block or a bad handle returns 0.
    if (block->size >= sizeof *block) stream.Describe(*block);
    return block->size = sizeof *block;
  });
}

uint16_t SEQSETSTREAMNAME(HSTREAM handle, const char* name) {
  return WithStream(handle, [&](Stream& stream) {
    stream.SetName(TextOf(name));
    return true;
  });
}

uint16_t SEQGETSTREAMNAME(HSTREAM handle, char* buffer, uint16_t size) {
  // Done ahead of the lookup, so a bad handle doesn't leave the buffer unwritten.
  CopyText("", buffer, size);
  return WithStream(handle, [&](Stream& stream) { return CopyText(stream.name, buffer, size); });
}
