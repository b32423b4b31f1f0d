/*
 * Builds songs of any size that are the same on each run. MakeLargeSong creates the tracks and
 * spreads the notes and channels over them, and AppendNotes fills each from a random sequence
 * seeded by its track number, which therefore has to be set first.
 */
#include "bench/support/large_song.h"

#include <algorithm>
#include <random>

#include <fmt/format.h>

namespace bench {

void AppendNotes(HSTREAM stream, uint32_t count, uint8_t channel) {
  constexpr uint32_t kSixteenth = kDefaultPpq / 4;
  constexpr int kLowestKey = 36;
  constexpr int kKeys = 60;

  // Steps of 0, 1 or 2 sixteenths, or shorter ones when the notes would not fit otherwise.
  const uint32_t step = std::min(kSixteenth, kMaxTime / (2 * count + 1));
  std::minstd_rand random(SEQGETSTREAMPARAM(stream, StreamTrackNumber) + 1);
  uint32_t time = SEQSTREAMDUR(stream);
  for (uint32_t note = 0; note < count; ++note) {
    auto event = EventRecord::Make(time, StatusByte(EventKind::Note, channel));
    event.data1 = kLowestKey + random() % kKeys;
    event.data2 = 1 + random() % kMaxDataByte;
    event.SetDuration(step * (1 + random() % 8));
    SEQSEEK(stream, SeekOrigin::BackFromEnd, 0);
    SEQINSEVT(stream, &event);
    // A note moves the time by two steps at most, so the notes of an empty stream stay below the
    // `2 * count + 1` steps that kMaxTime was divided into.
    time += step * (random() % 3);
  }
}

HSEQ MakeLargeSong(SongSize size) {
  const HSEQ song = SEQCREATESEQ(0, 0);
  for (uint16_t track = 0; track < size.tracks; ++track) {
    const HSTREAM stream = SEQCREATESTREAM(song, 0, 0);
    SEQSETSTREAMPARAM(stream, StreamTrackNumber, track);
    SEQSETSTREAMPARAM(stream, StreamMute, false);
    SEQSETSTREAMNAME(stream, fmt::format("Track {}", track + 1).c_str());
    // The first tracks take the remainder: 10 notes in 3 tracks become 4, 3 and 3.
    const uint32_t notes = size.notes / size.tracks + (track < size.notes % size.tracks);
    AppendNotes(stream, notes, track % kMidiChannels);
  }
  return song;
}

}  // namespace bench
