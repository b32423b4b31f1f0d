#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <qezseq.h>

#include "engine/files/midi_chunk_input.h"
#include "engine/files/midi_file_format.h"
#include "engine/files/note_matcher.h"
#include "engine/files/song_io.h"
#include "engine/files/tempo_thinning.h"
#include "engine/song/event_kinds.h"
#include "engine/song/sequence.h"

namespace qez::smf {

// Adds the track chunks of one file to a sequence. In format 1 each chunk is a track; format 0 is
// split by channel. The first chunk also gives the maps and the markers. Events are appended in
// the order of the file.
class TrackReader {
 public:
  // The sequence already has its resolution and the format of the file.
  TrackReader(InputFile& file, Sequence& sequence, const EventKinds& kinds, uint16_t division);

  void Read(ChunkInput chunk);
  // After the last chunk: enters the tempos, the markers and the channels of the tracks.
  void Finish();

 private:
  // What starts afresh with each chunk.
  struct ChunkState {
    int64_t file_time = 0;
    uint32_t time = 0;  // In the sequence's ticks.
    uint8_t running_status = kNoRunningStatus;
    int track = 0;
    bool is_guest = false;  // There was no track left, so it shares that of an earlier chunk.
    SysxBank* open_bank = nullptr;  // Its message has not ended yet.
    bool ended = false;
  };

  void ReadDelta(ChunkInput& chunk);
  void ReadEvent(ChunkInput& chunk);
  void ReadChannelMessage(ChunkInput& chunk, uint8_t data1);
  void BeginSysx();
  void ReadSysxPacket(ChunkInput packet);
  void EndSysx();
  void ReadMeta(ChunkInput& chunk);
  bool ReadKnownMeta(Meta type, ChunkInput& data);
  void SetPort(uint8_t port);
  bool ReadText(Meta type, ChunkInput& data);
  void ReadMapEntry(Meta type, ChunkInput& data);
  void InsertMeter(int8_t key, MeterWord meter);
  void OfferToKinds(Meta type, uint64_t length_position);
  void FinishChunk();

  bool SplitsByChannel() const { return !sequence_.params.midi_file_format_1; }
  Stream& StreamOf(int track);
  Stream& ChunkStream() { return StreamOf(chunk_.track); }

  InputFile& file_;
  Sequence& sequence_;
  const EventKinds& kinds_;
  const uint16_t division_;

  std::array<Stream*, kMaxStreams> streams_ = {};    // By track number.
  std::array<uint16_t, kMaxStreams> channels_ = {};  // Likewise. Bit n is channel n.
  NoteMatcher notes_;
  std::vector<TempoChange> tempos_;
  std::vector<Marker> markers_;  // In ticks, also the locked ones.
  int banks_ = 0;
  bool in_first_chunk_ = true;
  int next_track_ = 0;
  ChunkState chunk_;
};

}  // namespace qez::smf
