#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include <qezseq.h>

#include "engine/files/song_io.h"

// What the reader and the writer of native songs agree on. docs/file-formats.md has the layouts.
namespace qez::native {

inline constexpr uint8_t kEndOfMagic = 0x1A;
inline constexpr uint16_t kVersion = 0x0200;

// The "Old" chunks are what earlier readers know. Files carry both generations.
enum class Chunk : uint8_t {
  TrackHeader = 1,
  OldEvents = 2,
  Variables = 3,
  OldTempoMap = 4,
  OldMeterMap = 5,
  OldSysxBank = 6,
  Comments = 8,
  OldTimeOffset = 9,
  Resolution = 10,
  Smpte = 11,
  LoopCount = 12,
  Patch = 14,
  TempoMap = 15,
  Thru = 16,
  Metronome = 17,
  Events = 18,
  VolumeAndPan = 19,
  SysxBank = 20,
  Markers = 21,
  EventKinds = 22,
  MeterMap = 23,
  TrackName = 24,
  Faders = 25,
  Baggage = 26,
  TimeOffset = 27,
  MidiFileOptions = 28,
  End = 0xFF,
};

enum TrackFlags : uint8_t { kTrackMuted = 0x02, kTrackLooping = 0x04, kTrackArchived = 0x10 };

inline constexpr uint8_t kBankAutoSend = 0x01;
inline constexpr int kBankPortShift = 4;
inline constexpr int kOldBankNumbers = 64;

// Bytes that are written as zeros and never read.
inline constexpr size_t kSpareField = 4;
inline constexpr size_t kSpareAfterTempo = 8;

inline constexpr size_t kMaxMarkerName = 127;
inline constexpr size_t kBaggageNameField = 32;

// The baggage blocks that have chunks of their own.
inline constexpr std::string_view kVariablesBlock = "VARSA";
inline constexpr std::string_view kCommentsBlock = "COMMENTS";
inline constexpr std::string_view kFadersBlock = "FADERS";

// Runs of parameters, in the order of the file.
inline constexpr SequenceParam kThruBytes[] = {SequenceParam::ThruPort, SequenceParam::ThruChannel,
                                               SequenceParam::ThruKeyOffset,
                                               SequenceParam::ThruVelOffset};
inline constexpr SequenceParam kMetronomeWords[] = {
    SequenceParam::MetroPort, SequenceParam::MetroChannel, SequenceParam::MetroKey,
    SequenceParam::MetroVelocity, SequenceParam::MetroDuration};
inline constexpr SequenceParam kMidiFileWords[] = {SequenceParam::MidiFileFormat,
                                                   SequenceParam::MediaPlayerMark};

// All numbers are little-endian.

template <std::integral T>
T Get(InputFile& file) {
  std::make_unsigned_t<T> value = 0;
  for (size_t byte = 0; byte < sizeof(T); ++byte) value |= uint32_t{file.ReadByte()} << 8 * byte;
  return static_cast<T>(value);
}

// The width is always spelt out, so that it cannot follow the type of a member by accident.
template <std::integral T>
void Put(OutputFile& file, std::type_identity_t<T> value) {
  for (size_t byte = 0; byte < sizeof(T); ++byte) file.WriteByte(value >> 8 * byte);
}

// Overwrites a length or a count that was written before it was known.
inline void PutAt(OutputFile& file, uint64_t position, uint32_t value) {
  file.Seek(position);
  Put<uint32_t>(file, value);
  file.Seek(file.Size());
}

// Fails unless the rest of the file could hold that many records.
template <std::unsigned_integral T>
T GetCount(InputFile& file, uint64_t record_size) {
  const T count = Get<T>(file);
  file.Require(count * record_size);
  return count;
}

// A name is a length byte and the characters.

inline std::string GetName(InputFile& file) {
  return file.ReadText(file.ReadByte());
}

inline void PutName(OutputFile& file, std::string_view name, size_t max_length) {
  name = name.substr(0, max_length);
  Put<uint8_t>(file, name.size());
  file.WriteText(name);
}

}  // namespace qez::native
