#include "engine/files/midi_track_reader.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/song/ticks.h"

namespace qez::smf {
namespace {

// Later than kMaxTime at any division, and small enough to be rescaled without overflow.
constexpr int64_t kMaxFileTime = int64_t{1} << 40;

// Two messages under running status, each with its delta.
constexpr uint32_t kLeastBytesPerNote = 6;

// Running out of streams or map entries is reported as a lack of memory.
void RequireRoom(bool has_room) {
  if (!has_room) throw FileFailure{FileError::OutOfMemory};
}

// To the nearest hundredth of a beat per minute.
uint16_t TempoOf(uint32_t microseconds_per_quarter) {
  constexpr int64_t kTempoTimesMicroseconds = 6'000'000'000;
  if (microseconds_per_quarter == 0) return kMaxTempo;
  const int64_t tempo =
      (kTempoTimesMicroseconds + microseconds_per_quarter / 2) / microseconds_per_quarter;
  return static_cast<uint16_t>(std::clamp<int64_t>(tempo, kMinTempo, kMaxTempo));
}

}  // namespace

TrackReader::TrackReader(InputFile& file, Sequence& sequence, const EventKinds& kinds,
                         uint16_t division)
    : file_(file), sequence_(sequence), kinds_(kinds), division_(division) {}

void TrackReader::Read(ChunkInput chunk) {
  chunk_ = {};
  // Getting new memory costs more than the reading, so it pays not to grow step by step.
  if (!SplitsByChannel() && track_ < kMaxStreams) {
    StreamOf(track_).events.Reserve(static_cast<uint32_t>(chunk.Remaining() / kLeastBytesPerNote));
  }
  // Real files leave out the end-of-track event, or pad the chunk after it.
  while (!chunk_.ended && chunk.Remaining() > 0) {
    ReadDelta(chunk);
    ReadEvent(chunk);
  }
  chunk.SkipRest();
  FinishChunk();
}

void TrackReader::ReadDelta(ChunkInput& chunk) {
  const uint32_t delta = chunk.ReadVariableLength();
  if (delta == 0) return;
  chunk_.file_time = std::min(chunk_.file_time + delta, kMaxFileTime);
  chunk_.time = SaturateTime(RescaleTicks(chunk_.file_time, division_, sequence_.Ppq()));
}

// Meta and system-exclusive events ought to cancel running status, but real files go on using it.
void TrackReader::ReadEvent(ChunkInput& chunk) {
  const uint8_t first = chunk.ReadByte();
  if (first <= kMaxDataByte) {
    if (chunk_.running_status == kNoRunningStatus) throw FileFailure{FileError::CannotRead};
    ReadChannelMessage(chunk, first);
  } else if (first < kSysxStart) {
    chunk_.running_status = first;
    ReadChannelMessage(chunk, chunk.ReadByte() & kMaxDataByte);
  } else if (first == kSysxStart && banks_ < kMaxSysxBanks) {
    ReadSysx(chunk);
  } else if (first == kSysxStart || first == kSysxEnd) {
    chunk.SplitEventData().SkipRest();
  } else if (first == kMetaStatus) {
    ReadMeta(chunk);
  }
}

void TrackReader::ReadChannelMessage(ChunkInput& chunk, uint8_t data1) {
  const uint8_t status = chunk_.running_status;
  const uint8_t data2 = HasSecondDataByte(status) ? chunk.ReadByte() & kMaxDataByte : 0;
  const auto event = EventRecord::Make(chunk_.time, status, data1, data2);
  const uint8_t channel = event.Channel();

  chunk_.channels |= 1 << channel;
  EventList& events = StreamOf(SplitsByChannel() ? channel : track_).events;
  if (status == StatusByte(EventKind::NoteOff, channel) || (event.IsNote() && data2 == 0)) {
    notes_.End(event);
  } else if (event.IsNote()) {
    notes_.Start(events, event);
  } else {
    events.Append(event);
  }
}

void TrackReader::ReadSysx(ChunkInput& chunk) {
  const uint32_t time = chunk_.time;
  SysxBank& bank = *sequence_.banks.Create();
  bank.number = static_cast<int16_t>(banks_++);
  bank.auto_send = time == 0;
  bank.data = {kSysxStart};
  while (true) {
    const auto packet = chunk.SplitEventData().ReadRest();
    bank.data.insert(bank.data.end(), packet.begin(), packet.end());
    if (bank.data.back() == kSysxEnd) break;
    ReadDelta(chunk);
    if (chunk.ReadByte() != kSysxEnd) throw FileFailure{FileError::CannotRead};
  }
  if (!bank.auto_send && !SplitsByChannel()) {
    StreamOf(track_).events.Append(EventRecord::Make(time, kSysxStart, bank.number));
  }
}

void TrackReader::ReadMeta(ChunkInput& chunk) {
  const auto type = static_cast<Meta>(chunk.ReadByte());
  const uint64_t length_position = file_.Position();
  ChunkInput data = chunk.SplitEventData();
  const bool known = ReadKnownMeta(type, data);
  data.SkipRest();
  if (!known) OfferToKinds(type, length_position);
}

// False for an event that the engine has no use for. One that is too short is passed over.
bool TrackReader::ReadKnownMeta(Meta type, ChunkInput& data) {
  switch (type) {
    case Meta::Port:
      if (chunk_.time == 0 && !SplitsByChannel() && data.Remaining() > 0) {
        StreamOf(track_).params.port = data.ReadByte();
      }
      return true;
    case Meta::EndOfTrack:
      chunk_.ended = true;
      return true;
    case Meta::Tempo:
    case Meta::TimeSignature:
    case Meta::KeySignature:
      if (in_first_chunk_) ReadMapEntry(type, data);
      return true;
    case Meta::SmpteOffset:
      return true;
    case Meta::SequencerSpecific:
      if (std::ranges::equal(data.ReadRest(), kMediaPlayerMark)) {
        sequence_.params.media_player_mark = true;
      }
      return true;
    default:
      return type >= Meta::Text && type <= Meta::CuePoint && ReadText(type, data);
  }
}

bool TrackReader::ReadText(Meta type, ChunkInput& data) {
  if (in_first_chunk_) {
    const bool locked = type == Meta::CuePoint;
    markers_.push_back(
        {sequence_.GetTimeline().TimeFor(chunk_.time, locked), locked, data.ReadRestAsText()});
    return true;
  }
  if (SplitsByChannel()) return false;
  const bool is_name = type == Meta::TrackName ||
                       (type == Meta::Text && chunk_.time == 0 && StreamOf(track_).name.empty());
  if (is_name) StreamOf(track_).SetName(data.ReadRestAsText());
  return is_name;
}

void TrackReader::ReadMapEntry(Meta type, ChunkInput& data) {
  const MeterEntry in_force = sequence_.meters.At(chunk_.time);
  if (type == Meta::Tempo && data.Remaining() >= kTempoBytes) {
    RequireRoom(sequence_.tempos.Insert(chunk_.time, TempoOf(data.ReadNumber(kTempoBytes))));
  } else if (type == Meta::TimeSignature && data.Remaining() >= sizeof(MeterWord)) {
    const uint8_t beats = data.ReadByte();
    InsertMeter(in_force.key, MakeMeter(beats, data.ReadByte()));
  } else if (type == Meta::KeySignature && data.Remaining() > 0) {
    const auto key = static_cast<int8_t>(data.ReadByte());
    InsertMeter(IsValidKeySignature(key) ? key : 0, in_force.meter);
  }
}

void TrackReader::InsertMeter(int8_t key, MeterWord meter) {
  MeterMap& meters = sequence_.meters;
  const uint32_t measure = meters.ToMbt(chunk_.time).measure;
  if (measure > UINT16_MAX || !meters.IsUsable(meter)) return;
  RequireRoom(meters.Insert(static_cast<uint16_t>(measure), key, meter));
}

// The kind that wants the event reads its length and data itself. However much it really reads,
// the track goes on behind the event.
void TrackReader::OfferToKinds(Meta type, uint64_t length_position) {
  for (uint8_t kind = 1; kind <= kMaxEventKinds; ++kind) {
    const EventKindSlot* slot = kinds_.Find(kind);
    auto query = EventRecord::Make(chunk_.time, static_cast<uint8_t>(type));
    if (!slot || !slot->proc || !slot->proc(KindMessage::LoadMidi, &query, kQueryOnly)) continue;

    // The event is in the stream before it has a payload, so that no failure can lose that.
    EventList& events = StreamOf(track_).events;
    auto event = EventRecord::Make(chunk_.time, kind);
    events.Append(event);
    const uint64_t end_position = file_.Position();
    file_.Seek(length_position);
    RequireRoom(kinds_.Call(KindMessage::LoadMidi, event, kOpenFile));
    events[events.Size() - 1].SetPayload(event.Payload());
    file_.Seek(end_position);
    return;
  }
}

void TrackReader::FinishChunk() {
  notes_.FinishTrack();
  if (in_first_chunk_) {
    sequence_.markers.Append(std::move(markers_));
    sequence_.markers.Sort(sequence_.GetTimeline());
  }
  if (SplitsByChannel()) {
    for (uint8_t channel = 0; channel < kMidiChannels; ++channel) {
      if (streams_[channel]) streams_[channel]->params.channel = channel;
    }
  } else if (track_ < kMaxStreams) {
    Stream& stream = StreamOf(track_);  // Also an empty chunk is a track.
    if (std::has_single_bit(chunk_.channels)) {
      stream.params.channel = static_cast<uint8_t>(std::countr_zero(chunk_.channels));
    }
    // A first chunk that only conducts shares its track with the second.
    if (!in_first_chunk_ || chunk_.channels != 0) ++track_;
  }
  in_first_chunk_ = false;
}

Stream& TrackReader::StreamOf(int track) {
  RequireRoom(track < kMaxStreams);
  Stream*& stream = streams_[track];
  if (!stream) stream = sequence_.StreamForTrack(static_cast<uint16_t>(track));
  return *stream;
}

}  // namespace qez::smf
