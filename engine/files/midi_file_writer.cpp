/*
 * Turns a sequence into a Standard MIDI File: a header, then a conductor track, then in format 1 a
 * track for each stream. In format 0 the streams are merged into one sorted list, which the
 * conductor track weaves in between its meta events. The song itself is never changed: channels
 * and offsets are applied to copies of the events. The header states the number of tracks up
 * front, so exactly that many have to follow it.
 */
#include "engine/files/midi_file_writer.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "engine/files/midi_file_format.h"
#include "engine/files/midi_track_writer.h"
#include "engine/song/tempo_map.h"

namespace qez {
namespace {

using smf::Meta;
using smf::TrackWriter;
using Bytes = std::vector<uint8_t>;

// Holds its data already encoded, so that entries of different maps can be sorted together by time
// alone.
struct MetaEvent {
  uint32_t time;
  Meta type;
  Bytes data;
};

Bytes NameBytes(std::string_view name) {
  name = name.substr(0, kMaxStreamName);
  return {name.begin(), name.end()};
}

Bytes TimeSignatureBytes(MeterWord meter) {
  constexpr int kClocksPerWholeNote = 4 * kClocksPerQuarter;
  constexpr uint8_t kThirtySecondsPerQuarter = 8;
  // A client can store any unit, also one that is too large to shift by.
  const int halvings = std::min<int>(UnitLog2Of(meter), std::numeric_limits<uint8_t>::digits);
  // For 6/8 the unit is stored as 3, so with 24 clocks a quarter this gives 96 >> 3 = 12 clocks
  // for each eighth.
  const auto clocks_per_beat = static_cast<uint8_t>(kClocksPerWholeNote >> halvings);
  return {BeatsOf(meter), UnitLog2Of(meter), clocks_per_beat, kThirtySecondsPerQuarter};
}

// Flats count as negative and go out in two's complement: three flats become the byte 0xFD.
Bytes KeySignatureBytes(int8_t key) {
  constexpr uint8_t kMajor = 0;
  return {static_cast<uint8_t>(key), kMajor};
}

// The very quarter note that the song plays, so that every hundredth of a beat per minute comes
// back when the file is read.
Bytes TempoBytes(uint16_t tempo) {
  const uint32_t microseconds = MicrosecondsPerQuarter(tempo);
  // High byte first: 120 beats per minute are 500000 microseconds, or 0x07A120, written as 07 A1
  // 20.
  return {static_cast<uint8_t>(microseconds >> 16), static_cast<uint8_t>(microseconds >> 8),
          static_cast<uint8_t>(microseconds)};
}

// The meters, keys, tempos and markers in time order, and on one tick in that order.
std::vector<MetaEvent> ConductorEvents(const Sequence& sequence) {
  std::vector<MetaEvent> events;
  const MeterEntry* previous = nullptr;
  for (const MeterEntry& entry : sequence.meters.Entries()) {
    // An entry may change only the key or only the meter, and just the half that differs is
    // written. The first entry writes both.
    if (!previous || entry.meter != previous->meter) {
      events.push_back({entry.tick, Meta::TimeSignature, TimeSignatureBytes(entry.meter)});
    }
    if (!previous || entry.key != previous->key) {
      events.push_back({entry.tick, Meta::KeySignature, KeySignatureBytes(entry.key)});
    }
    previous = &entry;
  }
  for (const TempoEntry& entry : sequence.tempos.Entries()) {
    events.push_back({entry.tick, Meta::Tempo, TempoBytes(entry.tempo)});
  }
  for (const Marker& marker : sequence.markers.Entries()) {
    // Markers are converted to ticks here, since a locked one does not keep its time in ticks. The
    // cue point type is what makes the reader lock it again.
    events.push_back({sequence.GetTimeline().TickOf(marker),
                      marker.locked ? Meta::CuePoint : Meta::Marker, NameBytes(marker.name)});
  }
  // Has to be stable: on one tick the order of the loops above is the order in the file.
  std::ranges::stable_sort(events, {}, &MetaEvent::time);
  return events;
}

// The stream's patch, volume and pan as events at time 0.
std::vector<EventRecord> SettingEvents(const StreamParams& params, uint8_t channel) {
  const uint8_t controller = StatusByte(EventKind::Controller, channel);
  std::vector<EventRecord> events;
  // A value above the data byte range is no setting and gets no event.
  if (params.patch <= kMaxDataByte) {
    events.push_back(EventRecord::Make(0, StatusByte(EventKind::Patch, channel), params.patch));
  }
  if (params.volume <= kMaxDataByte) {
    events.push_back(EventRecord::Make(0, controller, kVolumeController, params.volume));
  }
  if (params.pan <= kMaxDataByte) {
    events.push_back(EventRecord::Make(0, controller, kPanController, params.pan));
  }
  return events;
}

// A key out of range keeps its pitch class in the lowest, or in the highest whole, octave.
uint8_t FoldKey(int key) {
  constexpr int kOctave = 12;
  constexpr int kHighestWholeOctave = 108;
  // The remainder of a negative number is negative or zero in C++, hence the second step: -3 gives
  // -3 + 12 = 9, and -12 gives 0.
  if (key < 0) return static_cast<uint8_t>((key % kOctave + kOctave) % kOctave);
  // 130 becomes 10 + 108 = 118. The largest remainder, 11, gives 119, so the result always fits a
  // data byte.
  return static_cast<uint8_t>(key > kMaxDataByte ? key % kOctave + kHighestWholeOctave : key);
}

void ApplyOffsets(const StreamParams& params, EventRecord& note) {
  if (params.key_offset != 0) note.data1 = FoldKey(note.data1 + params.key_offset);
  if (params.velocity_offset != 0) {
    // Stops at 1, because a note with velocity 0 would be read as the end of a note.
    note.data2 = std::clamp(note.data2 + params.velocity_offset, 1, kMaxDataByte);
  }
}

// The pointers lead into the sequence, so its streams must stay in place while they are used.
// Streams with the same track number keep their stored order.
std::vector<const Stream*> StreamsInTrackOrder(const Sequence& sequence) {
  std::vector<const Stream*> streams;
  for (const Stream& stream : sequence.streams.All()) streams.push_back(&stream);
  std::ranges::stable_sort(streams, {},
                           [](const Stream* stream) { return stream->params.track_number; });
  return streams;
}

// The events of format 0, which applies no offsets. Their payloads are still the song's.
std::vector<EventRecord> MergedEvents(std::span<const Stream* const> streams) {
  std::vector<EventRecord> events;
  for (const Stream* stream : streams) {
    const auto channel = stream->ForcedChannel();
    if (channel) {
      // Pushed ahead of the stream's own events, so that the stable sort leaves them in front of
      // those it counts as equally early.
      std::ranges::copy(SettingEvents(stream->params, *channel), std::back_inserter(events));
    }
    for (EventRecord event : stream->events) {
      if (channel) event.SetChannel(*channel);
      events.push_back(event);
    }
  }
  std::ranges::stable_sort(events, kIsEarlier);
  return events;
}

// Keeps only references, so the file, the sequence and the kinds must outlive it.
class FileWriter {
 public:
  FileWriter(OutputFile& file, const Sequence& sequence, const EventKinds& kinds)
      : file_(file), sequence_(sequence), kinds_(kinds) {}

  void WriteHeader(smf::Format format, size_t tracks) {
    smf::WriteNumber(file_, smf::kHeaderChunk, 4);
    smf::WriteNumber(file_, smf::kHeaderLength, 4);
    smf::WriteNumber(file_, static_cast<uint16_t>(format), 2);
    smf::WriteNumber(file_, static_cast<uint16_t>(tracks), 2);
    smf::WriteNumber(file_, sequence_.Ppq(), 2);
  }

  void WriteConductorTrack(std::span<const EventRecord> events) {
    TrackWriter track(file_);
    if (sequence_.params.media_player_mark) {
      track.WriteMeta(0, Meta::SequencerSpecific, smf::kMediaPlayerMark);
    }
    // Banks that are sent automatically go out at time 0, ahead of the meta events and of the
    // merged ones.
    for (const SysxBank& bank : sequence_.banks.All()) {
      if (bank.auto_send) track.WriteBank(0, bank);
    }
    // Merges two lists that are both sorted by time. Events go first only if strictly earlier, so
    // a tempo on tick 480 comes after a note on 479 but before one on 480.
    auto event = events.begin();
    for (const MetaEvent& meta : ConductorEvents(sequence_)) {
      while (event != events.end() && event->Time() < meta.time) WriteEvent(track, *event++);
      track.WriteMeta(meta.time, meta.type, meta.data);
    }
    while (event != events.end()) WriteEvent(track, *event++);
    track.Finish();
  }

  void WriteStreamTrack(const Stream& stream) {
    TrackWriter track(file_);
    track.WriteMeta(0, Meta::Port, {&stream.params.port, 1});
    if (!stream.name.empty()) track.WriteMeta(0, Meta::TrackName, NameBytes(stream.name));
    if (const auto channel = stream.SettingsChannel()) {
      for (const EventRecord& setting : SettingEvents(stream.params, *channel)) {
        // Makes every setting carry its own status byte. Volume and pan share one, which running
        // status would otherwise leave out the second time.
        track.CancelRunningStatus();
        track.WriteChannelEvent(setting);
      }
    }
    const auto channel = stream.ForcedChannel();
    for (EventRecord event : stream.events) {
      if (channel) event.SetChannel(*channel);
      // Works on the loop's copy, so the stream keeps its unshifted notes.
      if (event.IsNote()) ApplyOffsets(stream.params, event);
      WriteEvent(track, event);
    }
    track.Finish();
  }

 private:
  // An event of none of these sorts is left out, and so is a Sysx event whose bank number is not
  // found.
  void WriteEvent(TrackWriter& track, const EventRecord& event) {
    if (event.IsChannelEvent()) {
      track.WriteChannelEvent(event);
    } else if (event.IsProgramDefined()) {
      track.WriteProgramDefined(event, kinds_);
    } else if (event.Kind() == EventKind::Sysx) {
      const SysxBank* bank = sequence_.FindBankByNumber(event.data1);
      if (bank) track.WriteBank(event.Time(), *bank);
    }
  }

  OutputFile& file_;
  const Sequence& sequence_;
  const EventKinds& kinds_;
};

}  // namespace

void WriteMidiFile(OutputFile& file, const Sequence& sequence, const EventKinds& kinds) {
  const auto streams = StreamsInTrackOrder(sequence);
  FileWriter writer(file, sequence, kinds);
  if (sequence.params.midi_file_format_1) {
    // The one extra track is the conductor's, which must come first because the reader takes
    // tempos, meters and keys from the first chunk only.
    writer.WriteHeader(smf::Format::ManyTracks, streams.size() + 1);
    writer.WriteConductorTrack({});
    for (const Stream* stream : streams) writer.WriteStreamTrack(*stream);
  } else {
    writer.WriteHeader(smf::Format::OneTrack, 1);
    writer.WriteConductorTrack(MergedEvents(streams));
  }
}

}  // namespace qez
