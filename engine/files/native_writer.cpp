/*
 * Turns a sequence into a run of tagged chunks behind a magic text and a version. WriteSong fixes
 * the order and leaves out some chunks that would have nothing to say; most of the methods below
 * it write payloads, which WriteChunk frames with an id and a length. Meters and time offsets go
 * out twice, first in an older, narrower form and then in a newer one. Failures surface as
 * exceptions from the output file, so no method returns a status.
 */
#include "engine/files/native_writer.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/files/native_events.h"
#include "engine/files/native_format.h"
#include "engine/files/native_variables.h"
#include "platform/text.h"

namespace qez::native {
namespace {

constexpr size_t kTrackNamePart = 15;
constexpr size_t kMaxBankName = 79;
constexpr size_t kMaxOldBankSize = 61'440;
constexpr uint16_t kUnsetWord = 0xFFFF;

// Widens a setting of one byte. The marker for unset has to be translated, as a plain conversion
// would keep the byte's own value rather than give 0xFFFF.
uint16_t WordOrUnset(uint8_t value) {
  return value == kUnset ? kUnsetWord : value;
}

// Up to the terminating zero, in the OEM character set and with bare line feeds.
std::string StoredComments(const std::vector<uint8_t>& block) {
  std::string text;
  for (auto byte = block.begin(); byte != block.end() && *byte != 0; ++byte) {
    // A text of a, return, line feed, b loses only the return, which leaves 3 of 4 bytes. A return
    // without a line feed after it is kept.
    const bool starts_line_break = *byte == '\r' && byte + 1 != block.end() && byte[1] == '\n';
    if (!starts_line_break) text += static_cast<char>(*byte);
  }
  return platform::AnsiToOem(text);
}

class Writer {
 public:
  Writer(OutputFile& file, const Sequence& song, const EventKinds& kinds)
      : file_(file), song_(song), kinds_(kinds) {}

  // In this order the reader finds what it needs before it needs it, and the newer form of a
  // setting overrides the older.
  void WriteSong() {
    file_.WriteText(kNativeSongMagic);
    file_.WriteByte(kEndOfMagic);
    Put<uint16_t>(file_, kVersion);

    WriteChunk(Chunk::Resolution, [&] { Put<uint16_t>(file_, song_.Ppq()); });
    WriteChunk(Chunk::Variables, [&] { WriteVariables(file_, song_); });
    for (const Baggage::Block& block : song_.baggage.Blocks()) WriteBaggage(block);
    if (CountKinds(kinds_) > 0) {
      WriteChunk(Chunk::EventKinds, [&] { WriteKindList(file_, kinds_); });
    }
    WriteChunk(Chunk::MidiFileOptions, [&] { WriteMidiFileOptions(); });
    WriteChunk(Chunk::TempoMap, [&] { WriteTempos(); });
    WriteChunk(Chunk::OldMeterMap, [&] { WriteMeters(Chunk::OldMeterMap); });
    WriteChunk(Chunk::MeterMap, [&] { WriteMeters(Chunk::MeterMap); });
    WriteChunk(Chunk::Smpte, [&] { WriteSmpte(); });
    WriteChunk(Chunk::Metronome, [&] { WriteMetronome(); });
    WriteChunk(Chunk::Thru, [&] { WriteThru(); });
    if (!song_.markers.Entries().empty()) WriteChunk(Chunk::Markers, [&] { WriteMarkers(); });
    for (const Stream& stream : song_.streams.All()) WriteTrack(stream);
    for (const SysxBank& bank : song_.banks.All()) {
      if (bank.HasNumber()) WriteBank(bank);
    }
    // The end mark is a bare id, with no length after it.
    file_.WriteByte(static_cast<uint8_t>(Chunk::End));
  }

 private:
  // The length is not known until the payload is written, so zeros hold its place and are
  // overwritten afterwards. It counts the payload alone: the Resolution chunk has length 2, though
  // it takes 1 + 4 + 2 = 7 bytes.
  void WriteChunk(Chunk id, auto write_payload) {
    file_.WriteByte(static_cast<uint8_t>(id));
    const uint64_t length_position = file_.Position();
    Put<uint32_t>(file_, 0);
    const uint64_t start = file_.Position();
    write_payload();
    PutAt(file_, length_position, file_.Position() - start);
  }

  void WriteZeros(size_t count) {
    while (count-- > 0) file_.WriteByte(0);
  }

  // The text must not be longer than the size, because the difference is unsigned and would wrap
  // to a huge count.
  void WritePadded(std::string_view text, size_t size) {
    file_.WriteText(text);
    WriteZeros(size - text.size());
  }

  template <typename Stored>
  void WriteParam(SequenceParam id) {
    Put<Stored>(file_, song_.params.Get(id));
  }

  // ---- Baggage

  void WriteBaggage(const Baggage::Block& block) {
    const auto is = [&](std::string_view name) {
      return platform::EqualsIgnoringCase(block.name, name);
    };
    if (is(kVariablesBlock)) return;
    if (is(kFadersBlock)) return WriteChunk(Chunk::Faders, [&] { file_.Write(block.data); });
    // Comments that are too long for the size word of their chunk go as any other block.
    if (is(kCommentsBlock) && block.data.size() < UINT16_MAX) return WriteComments(block.data);
    WriteChunk(Chunk::Baggage, [&] {
      WritePadded(block.name, kBaggageNameField);
      file_.Write(block.data);
    });
  }

  void WriteComments(const std::vector<uint8_t>& block) {
    if (block.empty()) return;
    WriteChunk(Chunk::Comments, [&] {
      // One more than the block, so that a zero follows even a text that fills it. The caller
      // admits at most 65,534 bytes, which makes 65,535, the most a 16-bit word holds.
      const size_t size = block.size() + 1;
      Put<uint16_t>(file_, size);
      WritePadded(StoredComments(block), size);
    });
  }

  // ---- Settings

  void WriteMidiFileOptions() {
    Put<uint16_t>(file_, (1 + std::size(kMidiFileWords)) * sizeof(uint16_t));
    for (const SequenceParam id : kMidiFileWords) WriteParam<uint16_t>(id);
  }

  void WriteSmpte() {
    Put<uint16_t>(file_, song_.tempos.Rate().Fps());
    Put<uint32_t>(file_, song_.tempos.FrameOffset());
  }

  void WriteMetronome() {
    for (const SequenceParam id : kMetronomeWords) WriteParam<uint16_t>(id);
    WriteZeros(kSpareField);
  }

  void WriteThru() {
    WriteParam<uint16_t>(SequenceParam::ThruMode);
    for (const SequenceParam id : kThruBytes) WriteParam<int8_t>(id);
    Put<uint16_t>(file_, kUnsetWord);
    WriteZeros(kSpareField);
  }

  // ---- Maps

  void WriteTempos() {
    Put<uint16_t>(file_, song_.tempos.Entries().size());
    for (const TempoEntry& entry : song_.tempos.Entries()) {
      Put<uint32_t>(file_, entry.tick);
      WriteZeros(kSpareField);
      Put<uint16_t>(file_, entry.tempo);
      WriteZeros(kSpareAfterTempo);
    }
  }

  // Only the newer form holds a key for each entry; beside the old one, the file has just the
  // tonic that WriteVariables takes from the first meter.
  void WriteMeters(Chunk form) {
    const bool old = form == Chunk::OldMeterMap;
    Put<uint16_t>(file_, song_.meters.Entries().size());
    for (const MeterEntry& entry : song_.meters.Entries()) {
      if (old) WriteZeros(kSpareField);
      Put<uint16_t>(file_, entry.measure);
      Put<uint16_t>(file_, entry.meter);
      if (old) {
        WriteZeros(kSpareField);
      } else {
        Put<int8_t>(file_, entry.key);
      }
    }
  }

  void WriteMarkers() {
    Put<uint32_t>(file_, song_.markers.Entries().size());
    for (const Marker& marker : song_.markers.Entries()) {
      Put<uint16_t>(file_, marker.locked);
      Put<uint32_t>(file_, song_.GetTimeline().TickOf(marker));
      WriteZeros(kSpareField);
      PutName(file_, marker.name, kMaxMarkerName);
    }
  }

  // ---- Tracks

  void WriteTrack(const Stream& stream) {
    const StreamParams& params = stream.params;
    // Each chunk of a track begins with the track's number, which the chunk's length includes.
    const auto chunk = [&](Chunk id, auto write_payload) {
      WriteChunk(id, [&] {
        Put<uint16_t>(file_, params.track_number);
        write_payload();
      });
    };

    chunk(Chunk::TrackHeader, [&] { WriteTrackHeader(stream.name, params); });
    if (!stream.name.empty()) {
      chunk(Chunk::TrackName, [&] { PutName(file_, stream.name, kMaxStreamName); });
    }
    // An event list is stored in one form, not both: the old one where FitsOldEvents allows it,
    // and then no chunk at all if the list is empty.
    if (!FitsOldEvents(stream.events)) {
      chunk(Chunk::Events, [&] { WriteEvents(file_, stream.events, kinds_); });
    } else if (!stream.events.Empty()) {
      chunk(Chunk::OldEvents, [&] { WriteOldEvents(file_, stream.events); });
    }
    if (params.patch != kUnset) chunk(Chunk::Patch, [&] { Put<uint16_t>(file_, params.patch); });
    if (params.loop_count != 1) {
      chunk(Chunk::LoopCount, [&] { Put<uint16_t>(file_, params.loop_count); });
    }
    if (params.time_offset != 0) {
      // An offset of 40,000 goes into the old chunk as 32,767. The exact value follows in the
      // newer chunk, which has to come second to override it.
      const int16_t limited = std::clamp(params.time_offset, -INT16_MAX, INT16_MAX);
      chunk(Chunk::OldTimeOffset, [&] { Put<int16_t>(file_, limited); });
      chunk(Chunk::TimeOffset, [&] { Put<int32_t>(file_, params.time_offset); });
    }
    // One of the two is enough for the chunk; the other is then stored as 0xFFFF.
    if (params.volume != kUnset || params.pan != kUnset) {
      chunk(Chunk::VolumeAndPan, [&] {
        Put<uint16_t>(file_, WordOrUnset(params.volume));
        Put<uint16_t>(file_, WordOrUnset(params.pan));
      });
    }
  }

  void WriteTrackHeader(std::string_view name, const StreamParams& params) {
    PutName(file_, name, kTrackNamePart);
    // A name of 20 characters leaves 5 for this part. The position is capped because substr throws
    // when it lies past the end, as it would for a name shorter than 15.
    PutName(file_, name.substr(std::min(name.size(), kTrackNamePart)), kTrackNamePart);
    file_.WriteByte(params.channel);
    Put<int8_t>(file_, params.key_offset);
    Put<int8_t>(file_, params.velocity_offset);
    file_.WriteByte(params.port);
    file_.WriteByte((params.mute ? kTrackMuted : 0) | (params.loop_count > 1 ? kTrackLooping : 0) |
                    (params.archived ? kTrackArchived : 0));
  }

  // ---- Sysx banks

  void WriteBank(const SysxBank& bank) {
    // The old form has one byte for the number and 16 bits for the size, and is kept to port 0, so
    // a bank has to meet all three conditions. One of 70,000 bytes takes the newer form.
    const bool old =
        bank.data.size() <= kMaxOldBankSize && bank.number < kOldBankNumbers && bank.port == 0;
    WriteChunk(old ? Chunk::OldSysxBank : Chunk::SysxBank, [&] {
      if (old) {
        Put<uint8_t>(file_, bank.number);
        Put<uint16_t>(file_, bank.data.size());
      } else {
        Put<uint16_t>(file_, bank.number);
        Put<uint32_t>(file_, bank.data.size());
      }
      Put<uint8_t>(file_, bank.port << kBankPortShift | (bank.auto_send ? kBankAutoSend : 0));
      PutName(file_, bank.name, kMaxBankName);
      file_.Write(bank.data);
    });
  }

  OutputFile& file_;
  const Sequence& song_;
  const EventKinds& kinds_;
};

}  // namespace
}  // namespace qez::native

void qez::WriteNativeSong(OutputFile& file, const Sequence& song, const EventKinds& kinds) {
  native::Writer(file, song, kinds).WriteSong();
}
