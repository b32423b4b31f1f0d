#pragma once

#include <array>
#include <cstdint>

#include <qezseq.h>

#include "platform/midi_system.h"

// What the reader and the writer of Standard MIDI Files agree on. Numbers are big-endian.
namespace qez::smf {

inline constexpr uint32_t kHeaderChunk = 0x4D546864;  // "MThd"
inline constexpr uint32_t kTrackChunk = 0x4D54726B;   // "MTrk"
inline constexpr uint32_t kHeaderLength = 6;

enum class Format : uint16_t { OneTrack, ManyTracks };

// Set in a division that counts SMPTE frames instead of ticks.
inline constexpr uint16_t kSmpteDivisionBit = 0x8000;

// A variable-length number has seven bits a byte; the high bit says that more follow.
inline constexpr int kBitsPerDigit = 7;
inline constexpr uint8_t kDigitMask = 0x7F;
inline constexpr uint8_t kMoreDigitsBit = 0x80;
inline constexpr uint32_t kMaxVariableLength = 0x0FFFFFFF;

inline constexpr uint8_t kNoRunningStatus = 0;
inline constexpr uint8_t kMetaStatus = 0xFF;

enum class Meta : uint8_t {
  Text = 0x01,
  Copyright,
  TrackName,
  Instrument,
  Lyric,
  Marker,
  CuePoint,
  Port = 0x21,
  EndOfTrack = 0x2F,
  Tempo = 0x51,
  SmpteOffset = 0x54,
  TimeSignature = 0x58,
  KeySignature = 0x59,
  SequencerSpecific = 0x7F,
};

inline constexpr int kTempoBytes = 3;

// The data of the sequencer-specific event that stands for SequenceParam::MediaPlayerMark.
inline constexpr std::array<uint8_t, 3> kMediaPlayerMark = {0x00, 0x00, 0x41};

constexpr bool HasSecondDataByte(uint8_t status) {
  return platform::MidiMessageLength(status) == 3;
}

// Every key of every channel has a number of its own, below kChannelKeys.
inline constexpr int kChannelKeys = kMidiChannels * (kMaxDataByte + 1);
constexpr int ChannelKeyOf(const EventRecord& note) {
  return note.data1 * kMidiChannels + note.status % kMidiChannels;
}

}  // namespace qez::smf
