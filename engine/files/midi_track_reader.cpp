#include "engine/files/midi_track_reader.h"

#include <algorithm>
#include <bit>
#include <utility>

#include "engine/song/ticks.h"

namespace qez::smf {
namespace {

// Later than kMaxTime at any division, and small enough to be rescaled without overflow.
constexpr int64_t kMaxFileTime = int64_t{1} << 40;

constexpr int kLastTrack = kMaxStreams - 1;

// Two messages under running status, each with its delta.
constexpr uint32_t kLeastBytesPerNote = 6;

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
  chunk_.is_guest = next_track_ == kMaxStreams;
  chunk_.track = chunk_.is_guest ? kLastTrack : next_track_;
  if (!SplitsByChannel()) {
    // Even an empty chunk is a track. Getting new memory costs more than the reading, so it pays
    // not to grow step by step.
    ChunkStream().events.Reserve(static_cast<uint32_t>(chunk.Remaining() / kLeastBytesPerNote));
  }
  // Real files leave out the end-of-track event or a part of it, or pad the chunk after it.
  while (!chunk_.ended && chunk.Remaining() > 0) {
    ReadDelta(chunk);
    if (chunk.Remaining() > 0) ReadEvent(chunk);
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
  if (first != kSysxEnd && first != kMetaStatus) EndSysx();
  if (first <= kMaxDataByte) {
    if (chunk_.running_status == kNoRunningStatus) throw FileFailure{FileError::CannotRead};
    ReadChannelMessage(chunk, first);
  } else if (first < kSysxStart) {
    chunk_.running_status = first;
    ReadChannelMessage(chunk, chunk.ReadByte() & kMaxDataByte);
  } else if (first == kSysxStart && banks_ < kMaxSysxBanks) {
    BeginSysx();
    ReadSysxPacket(chunk.SplitEventData());
  } else if (first == kSysxStart || first == kSysxEnd) {
    ReadSysxPacket(chunk.SplitEventData());
  } else if (first == kMetaStatus) {
    ReadMeta(chunk);
  }
}

void TrackReader::ReadChannelMessage(ChunkInput& chunk, uint8_t data1) {
  const uint8_t status = chunk_.running_status;
  const uint8_t data2 = HasSecondDataByte(status) ? chunk.ReadByte() & kMaxDataByte : 0;
  const auto event = EventRecord::Make(chunk_.time, status, data1, data2);
  const uint8_t channel = event.Channel();

  const int track = SplitsByChannel() ? channel : chunk_.track;
  channels_[track] |= 1 << channel;
  EventList& events = StreamOf(track).events;
  if (status == StatusByte(EventKind::NoteOff, channel) || (event.IsNote() && data2 == 0)) {
    notes_.End(event);
  } else if (event.IsNote()) {
    notes_.Start(events, event);
  } else {
    events.Append(event);
  }
}

void TrackReader::BeginSysx() {
  SysxBank& bank = *sequence_.banks.Create();
  bank.number = static_cast<int16_t>(banks_++);
  bank.auto_send = chunk_.time == 0;
  bank.data = {kSysxStart};
  chunk_.open_bank = &bank;
  // A message of a file of one track has no channel, so it goes where its other events without
  // one go: without its event, a song would never send it again, nor save it.
  if (!bank.auto_send) {
    ChunkStream().events.Append(EventRecord::Make(chunk_.time, kSysxStart, bank.number));
  }
}

// A packet that continues no message is passed over.
void TrackReader::ReadSysxPacket(ChunkInput packet) {
  if (!chunk_.open_bank) return packet.SkipRest();
  std::vector<uint8_t>& data = chunk_.open_bank->data;
  const auto bytes = packet.ReadRest();
  data.insert(data.end(), bytes.begin(), bytes.end());
  if (data.back() == kSysxEnd) chunk_.open_bank = nullptr;
}

// As on the wire, the next message ends one whose last byte was left out.
void TrackReader::EndSysx() {
  if (SysxBank* bank = std::exchange(chunk_.open_bank, nullptr)) bank->data.push_back(kSysxEnd);
}

void TrackReader::ReadMeta(ChunkInput& chunk) {
  const auto type = static_cast<Meta>(chunk.ReadByte());
  chunk_.ended = type == Meta::EndOfTrack;
  if (chunk_.ended) return;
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
      if (chunk_.time == 0 && !SplitsByChannel() && data.Remaining() > 0) SetPort(data.ReadByte());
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

// A guest leaves its host's port alone, and moves to the last track that has its own.
void TrackReader::SetPort(uint8_t port) {
  if (!chunk_.is_guest) {
    ChunkStream().params.port = port;
    return;
  }
  for (int track = 0; track < kMaxStreams; ++track) {
    if (StreamOf(track).params.port == port) chunk_.track = track;
  }
}

bool TrackReader::ReadText(Meta type, ChunkInput& data) {
  if (in_first_chunk_) {
    markers_.push_back({chunk_.time, type == Meta::CuePoint, data.ReadRestAsText()});
    return true;
  }
  if (SplitsByChannel()) return false;
  const bool is_name = type == Meta::TrackName ||
                       (type == Meta::Text && chunk_.time == 0 && ChunkStream().name.empty());
  if (is_name && !chunk_.is_guest) ChunkStream().SetName(data.ReadRestAsText());
  return is_name;
}

void TrackReader::ReadMapEntry(Meta type, ChunkInput& data) {
  const MeterEntry in_force = sequence_.meters.At(chunk_.time);
  if (type == Meta::Tempo && data.Remaining() >= kTempoBytes) {
    if (!tempos_.empty() && tempos_.back().tick == chunk_.time) tempos_.pop_back();
    tempos_.push_back({chunk_.time, data.ReadNumber(kTempoBytes)});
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
  // Some files restate the meter in every measure, which must not crowd out the real changes.
  const MeterEntry& in_force = meters.At(chunk_.time);
  const bool is_crowded = meters.Entries().size() > MeterMap::kMaxEntries / 2;
  if (is_crowded && key == in_force.key && meter == in_force.meter) return;
  // Once the map is full the bar lines go on as they are; the song sounds the same.
  meters.Insert(static_cast<uint16_t>(measure), key, meter);
}

// The kind that wants the event reads its length and data itself. However much it really reads,
// the track goes on behind the event.
void TrackReader::OfferToKinds(Meta type, uint64_t length_position) {
  for (uint8_t kind = 1; kind <= kMaxEventKinds; ++kind) {
    const EventKindSlot* slot = kinds_.Find(kind);
    auto query = EventRecord::Make(chunk_.time, static_cast<uint8_t>(type));
    if (!slot || !slot->proc || !slot->proc(KindMessage::LoadMidi, &query, kQueryOnly)) continue;

    // The event is in the stream before it has a payload, so that no failure can lose that.
    EventList& events = ChunkStream().events;
    auto event = EventRecord::Make(chunk_.time, kind);
    events.Append(event);
    const uint64_t end_position = file_.Position();
    file_.Seek(length_position);
    if (!kinds_.Call(KindMessage::LoadMidi, event, kOpenFile)) {
      throw FileFailure{FileError::OutOfMemory};
    }
    events[events.Size() - 1].SetPayload(event.Payload());
    file_.Seek(end_position);
    return;
  }
}

void TrackReader::FinishChunk() {
  EndSysx();
  notes_.FinishTrack();
  // A first chunk that only conducts shares its track with the second.
  const bool only_conducts = in_first_chunk_ && channels_[0] == 0;
  if (!SplitsByChannel() && !only_conducts && !chunk_.is_guest) ++next_track_;
  in_first_chunk_ = false;
}

void TrackReader::Finish() {
  // The map's own first entry stays unless the file has a tempo for tick 0.
  const bool replaces_first = !tempos_.empty() && tempos_.front().tick == 0;
  for (const TempoChange& change : ThinTempos(tempos_, TempoMap::kMaxEntries - !replaces_first)) {
    sequence_.tempos.Insert(change.tick, TempoOf(change.microseconds));
  }

  const Timeline timeline = sequence_.GetTimeline();
  for (Marker& marker : markers_) marker.time = timeline.TimeFor(marker.time, marker.locked);
  sequence_.markers.Append(std::move(markers_));
  sequence_.markers.Sort(timeline);  // Locked ones have been rounded to frames.

  for (int track = 0; track < kMaxStreams; ++track) {
    if (!std::has_single_bit(channels_[track])) continue;
    StreamOf(track).params.channel = static_cast<uint8_t>(std::countr_zero(channels_[track]));
  }
}

Stream& TrackReader::StreamOf(int track) {
  Stream*& stream = streams_[track];
  if (!stream) stream = sequence_.StreamForTrack(static_cast<uint16_t>(track));
  return *stream;
}

}  // namespace qez::smf
