/*
 * Reads a native song chunk by chunk straight into a sequence. ReadSong checks the header, then
 * passes each id and length to ReadChunk, which handles the chunks of the whole song and leaves
 * the rest to ReadTrackChunk; unknown ids are skipped by their length. Some chunks prepare later
 * ones: the variables give the key for the old meter map, and the list of kinds gives the
 * translation for the events. Both must therefore come first in the file. Errors leave as
 * FileFailure exceptions.
 */
#include "engine/files/native_reader.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/files/native_events.h"
#include "engine/files/native_format.h"
#include "engine/files/native_variables.h"
#include "engine/song/ticks.h"
#include "platform/text.h"

namespace qez::native {
namespace {

constexpr int kOldTempoUnit = 100;  // The old tempo map counts whole beats per minute.
// Two bytes for the lock, four for the time, four spare and the length byte of an empty name.
constexpr size_t kShortestMarker = 11;
// Indexed by the rate codes 0 to 3.
constexpr uint16_t kFpsOfCode[] = {24, 25, kDropFrameFps, 30};

// Each of these chunks reworks a whole map or the whole song, and a sound file has it once. By the
// thousand they would take hours.
constexpr int kMaxCostlyChunks = 12;
bool IsCostly(Chunk id) {
  return id == Chunk::Resolution || id == Chunk::OldTempoMap || id == Chunk::TempoMap ||
         id == Chunk::OldMeterMap || id == Chunk::MeterMap || id == Chunk::Markers;
}

uint8_t ChannelOrUnset(uint8_t channel) {
  return channel < kMidiChannels ? channel : kUnset;
}

// Only the low byte counts: 0x0140 gives 0x40.
uint8_t DataByteOrUnset(uint16_t word) {
  return static_cast<uint8_t>(word) == kUnset ? kUnset : word & kMaxDataByte;
}

class Reader {
 public:
  Reader(InputFile& file, Sequence& song, const LoadContext& context)
      : file_(file), song_(song), context_(context) {}

  void ReadSong() {
    ReadHeader();
    // Stands unless a resolution chunk replaces it.
    song_.SetPpq(kDefaultPpq);
    int costly_chunks = 0;
    for (Chunk id; (id = Chunk{file_.ReadByte()}) != Chunk::End;) {
      if (IsCostly(id) && ++costly_chunks > kMaxCostlyChunks) {
        throw FileFailure{FileError::CannotRead};
      }
      // The length is checked against the rest of the file but not used to find the next chunk.
      // Each layout must therefore consume its chunk exactly, or the next id is taken from the
      // wrong byte.
      ReadChunk(id, GetCount<uint32_t>(file_, 1));
    }
    // Streams that were saved with one track number have been read one behind the other.
    for (Stream& stream : song_.streams.All()) stream.events.SortByTime();
  }

 private:
  void ReadHeader() {
    constexpr std::string_view kMagic = kNativeSongMagic;
    // The operands run from left to right, which is also the order of the bytes. Testing the size
    // first makes a very short file report that it is no native song, not that reading failed.
    const bool is_native = file_.Remaining() >= kMagic.size() + 1 + sizeof kVersion &&
                           file_.ReadText(kMagic.size()) == kMagic &&
                           file_.ReadByte() == kEndOfMagic && Get<uint16_t>(file_) == kVersion;
    if (!is_native) throw FileFailure{FileError::NotNativeSong};
  }

  // A known chunk is read by its layout; few of them need the length.
  void ReadChunk(Chunk id, uint32_t length) {
    switch (id) {
      case Chunk::Resolution:
        song_.SetPpq(Get<uint16_t>(file_));
        return;
      case Chunk::Variables:
        song_key_ = ReadVariables(file_, song_);
        return;
      case Chunk::Comments:
        return ReadComments();
      case Chunk::Faders:
        return song_.baggage.Set(kFadersBlock, file_.ReadBytes(length));
      case Chunk::Baggage:
        return ReadBaggage(length);
      case Chunk::EventKinds:
        translation_ = ReadKindList(file_, context_.kinds);
        return;
      case Chunk::MidiFileOptions:
        return ReadMidiFileOptions();
      case Chunk::OldTempoMap:
        return ReadTempos(kOldTempoUnit);
      case Chunk::TempoMap:
        // Tempos entered from an old map are dropped, so that the rounded values do not mix with
        // the exact ones.
        song_.tempos = TempoMap();
        ReadTempos(1);
        return;
      case Chunk::OldMeterMap:
      case Chunk::MeterMap:
        return ReadMeters(id);
      case Chunk::Smpte:
        return ReadSmpte();
      case Chunk::Metronome:
        return ReadMetronome();
      case Chunk::Thru:
        return ReadThru();
      case Chunk::Markers:
        return ReadMarkers();
      case Chunk::OldSysxBank:
        return ReadOldBank();
      case Chunk::SysxBank:
        return ReadBank();
      default:
        return ReadTrackChunk(id, length);
    }
  }

  // Skips what is no track's chunk either.
  void ReadTrackChunk(Chunk id, uint32_t length) {
    switch (id) {
      case Chunk::TrackHeader:
        // The argument is evaluated before the call, so the track number is consumed before the
        // fields that follow it. The other track chunks rely on this too.
        return ReadTrackHeader(Track());
      case Chunk::TrackName:
        return ReadTrackName(Track());
      case Chunk::OldEvents:
        return ReadOldEvents(file_, Track().events);
      case Chunk::Events:
        return ReadEvents(file_, Track().events, context_.kinds, translation_);
      case Chunk::Patch:
        return ReadPatch(Track().params);
      case Chunk::LoopCount:
        return ReadInto<uint16_t>(Track().params.loop_count);
      case Chunk::OldTimeOffset:
        return ReadInto<int16_t>(Track().params.time_offset);
      case Chunk::TimeOffset:
        return ReadInto<int32_t>(Track().params.time_offset);
      case Chunk::VolumeAndPan:
        return ReadVolumeAndPan(Track().params);
      default:
        return file_.Skip(length);
    }
  }

  template <typename Stored>
  void ReadInto(auto& member) {
    member = Get<Stored>(file_);
  }

  template <typename Stored>
  void ReadParam(SequenceParam id) {
    song_.params.Set(id, Get<Stored>(file_), context_.open_outputs);
  }

  // ---- Baggage

  void ReadComments() {
    // The block holds ANSI text with CR LF line ends and a closing zero: "a", LF, "b" becomes "a",
    // CR, LF, "b", 0. An empty comment still gives the zero.
    std::vector<uint8_t> block;
    for (const char character : platform::OemToAnsi(file_.ReadText(Get<uint16_t>(file_)))) {
      if (character == '\n') block.push_back('\r');
      block.push_back(character);
    }
    block.push_back(0);
    song_.baggage.Set(kCommentsBlock, std::move(block));
  }

  void ReadBaggage(uint32_t length) {
    // Without this test the unsigned subtraction below would wrap around to a huge size.
    if (length < kBaggageNameField) throw FileFailure{FileError::CannotRead};
    const std::string name = file_.ReadText(kBaggageNameField);
    song_.baggage.AddInFront(name, file_.ReadBytes(length - kBaggageNameField));
  }

  // ---- Settings

  // The block states its own size, so it may have fewer or more options than are known here.
  void ReadMidiFileOptions() {
    // The size includes its own two bytes. A size of 6 leaves 4, enough for both options; 4 leaves
    // room for the first only, and with 8 the last two bytes are skipped.
    int left = Get<uint16_t>(file_) - int{sizeof(uint16_t)};
    if (left < 0) throw FileFailure{FileError::CannotRead};
    for (const SequenceParam id : kMidiFileWords) {
      if (left < int{sizeof(uint16_t)}) break;
      ReadParam<uint16_t>(id);
      left -= sizeof(uint16_t);
    }
    file_.Skip(left);
  }

  void ReadSmpte() {
    const auto rate = Get<uint16_t>(file_);
    // Codes 0 to 3 go through the table, and larger numbers are the frame rate itself: 1 and 25
    // both give 25. A rate that is not supported leaves the present one in place, but the offset
    // is still read.
    const uint16_t fps = rate < std::size(kFpsOfCode) ? kFpsOfCode[rate] : rate;
    if (const auto known = FrameRate::FromFps(fps)) song_.tempos.SetRate(*known);
    song_.tempos.SetFrameOffset(Get<uint32_t>(file_));
  }

  void ReadMetronome() {
    for (const SequenceParam id : kMetronomeWords) ReadParam<uint16_t>(id);
    file_.Skip(kSpareField);
    MetronomeParams& metronome = song_.params.metronome;
    // The file has 16-bit words here, so the values are brought into MIDI's ranges after they are
    // stored.
    metronome.channel %= kMidiChannels;
    metronome.key &= kMaxDataByte;
    metronome.velocity &= kMaxDataByte;
  }

  void ReadThru() {
    ReadParam<uint16_t>(SequenceParam::ThruMode);
    for (const SequenceParam id : kThruBytes) ReadParam<int8_t>(id);
    file_.Skip(sizeof(uint16_t) + kSpareField);
    song_.params.thru.channel = ChannelOrUnset(song_.params.thru.channel);
  }

  // ---- Maps. Entries are put in order first, because the maps are quick only at their ends.

  void ReadTempos(int unit) {
    // When a tick occurs twice, the later entry wins.
    std::map<uint32_t, uint16_t> tempos;
    for (auto count = Get<uint16_t>(file_); count > 0; --count) {
      const auto tick = Get<uint32_t>(file_);
      file_.Skip(kSpareField);
      // In the old map 120 becomes 12000, while 700 would be 70000 and is held at 65535.
      tempos[tick] = Saturate<uint16_t>(Get<uint16_t>(file_) * unit);
      file_.Skip(kSpareAfterTempo);
    }
    for (const auto& [tick, tempo] : tempos) song_.tempos.Insert(tick, tempo);
  }

  void ReadMeters(Chunk form) {
    const bool old = form == Chunk::OldMeterMap;
    std::map<uint16_t, MeterEntry> meters;
    for (auto count = Get<uint16_t>(file_); count > 0; --count) {
      if (old) file_.Skip(kSpareField);
      // Braced initialisers are evaluated in order, so the measure is read before the meter.
      // Ordinary function arguments would not guarantee that.
      MeterEntry entry = {.measure = Get<uint16_t>(file_), .meter = Get<uint16_t>(file_)};
      // Old entries have no key of their own and take the one from the variables chunk, or 0 if
      // none has been read.
      entry.key = old ? song_key_ : Get<int8_t>(file_);
      if (old) file_.Skip(kSpareField);
      if (!IsValidKeySignature(entry.key)) entry.key = 0;
      // An unusable meter is dropped only after its whole entry has been read, so the next one
      // starts at the right byte.
      if (song_.meters.IsUsable(entry.meter)) meters[entry.measure] = entry;
    }
    for (const auto& [measure, entry] : meters) {
      song_.meters.Insert(measure, entry.key, entry.meter);
    }
  }

  void ReadMarkers() {
    // Times are converted with the maps as the chunks so far have left them.
    const Timeline timeline = song_.GetTimeline();
    std::vector<Marker> markers(GetCount<uint32_t>(file_, kShortestMarker));
    for (Marker& marker : markers) {
      marker.locked = Get<uint16_t>(file_) != 0;
      marker.time = timeline.TimeFor(Get<uint32_t>(file_), marker.locked);
      file_.Skip(kSpareField);
      marker.name = GetName(file_).substr(0, kMaxMarkerName);
    }
    song_.markers.Append(std::move(markers));
    song_.markers.Sort(timeline);
  }

  // ---- Tracks

  // Reads the track number with which a track's chunk begins.
  Stream& Track() {
    // Chunks with the same track number share a stream, so each one adds to it or overwrites its
    // settings.
    Stream* stream = song_.StreamForTrack(Get<uint16_t>(file_));
    if (!stream) throw FileFailure{FileError::OutOfMemory};
    return *stream;
  }

  void ReadTrackHeader(Stream& stream) {
    std::string name = GetName(file_);
    const std::string second_part = GetName(file_);
    // "Piano" and "Left" become "Piano | Left". The separator is left out when either part is
    // empty, and with both empty the stream keeps the name it has.
    if (!name.empty() && !second_part.empty()) name += " | ";
    name += second_part;
    if (!name.empty()) stream.SetName(name);

    StreamParams& params = stream.params;
    params.channel = ChannelOrUnset(file_.ReadByte());
    params.key_offset = Get<int8_t>(file_);
    params.velocity_offset = Get<int8_t>(file_);
    params.port = file_.ReadByte();
    const uint8_t flags = file_.ReadByte();
    params.mute = flags & kTrackMuted;
    // The flag only tells endless from once; a loop count chunk that comes later sets the exact
    // number.
    params.loop_count = flags & kTrackLooping ? kEndlessLoop : 1;
    params.archived = flags & kTrackArchived;
  }

  void ReadTrackName(Stream& stream) { stream.SetName(GetName(file_)); }

  void ReadPatch(StreamParams& params) { params.patch = DataByteOrUnset(Get<uint16_t>(file_)); }

  void ReadVolumeAndPan(StreamParams& params) {
    params.volume = DataByteOrUnset(Get<uint16_t>(file_));
    params.pan = DataByteOrUnset(Get<uint16_t>(file_));
  }

  // ---- Sysx banks

  SysxBank& NewBank(int number, int limit) {
    // The limit differs between the two forms of the chunk. Numbers start at 0, so the limit
    // itself is already out of range.
    if (number >= limit) throw FileFailure{FileError::General};
    SysxBank* bank = song_.banks.Create();
    if (!bank) throw FileFailure{FileError::OutOfMemory};
    bank->number = number;
    return *bank;
  }

  void ReadOldBank() {
    SysxBank& bank = NewBank(file_.ReadByte(), kOldBankNumbers);
    // The length stands ahead of the flag and the name, but the data comes last, so it is kept
    // until then.
    const auto length = Get<uint16_t>(file_);
    bank.auto_send = file_.ReadByte() != 0;
    bank.name = GetName(file_);
    bank.data = file_.ReadBytes(length);
  }

  void ReadBank() {
    SysxBank& bank = NewBank(Get<uint16_t>(file_), kMaxSysxBanks);
    const auto length = Get<uint32_t>(file_);
    const uint8_t flags = file_.ReadByte();
    bank.auto_send = flags & kBankAutoSend;
    // The port is in the upper four bits: flags of 0x31 mean port 3 with auto-send on.
    bank.port = flags >> kBankPortShift;
    bank.name = GetName(file_);
    bank.data = file_.ReadBytes(length);
  }

  InputFile& file_;
  Sequence& song_;
  const LoadContext& context_;
  int8_t song_key_ = 0;
  KindTranslation translation_ = {};
};

}  // namespace
}  // namespace qez::native

// The song is filled in place, so after an exception it holds whatever was read up to then.
void qez::ReadNativeSong(InputFile& file, Sequence& song, const LoadContext& context) {
  native::Reader(file, song, context).ReadSong();
}
