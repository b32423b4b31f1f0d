#pragma once

#include <array>
#include <atomic>
#include <cstdint>

#include <qezseq.h>

#include "engine/song/baggage.h"
#include "engine/song/marker_list.h"
#include "engine/song/meter_map.h"
#include "engine/song/sequence_params.h"
#include "engine/song/slot_table.h"
#include "engine/song/stream.h"
#include "engine/song/sysx_bank.h"
#include "engine/song/tempo_map.h"

namespace qez {

// A whole song.
//
// Of the playing song the timer thread writes only `now`, `params.chase_pending` and the streams
// that are takes (but never their `is_take`). The client's thread may therefore read all the rest
// without the engine's lock, which is how a song is saved while it plays.
struct Sequence {
  explicit Sequence(MeterMap meter_map) : meters(std::move(meter_map)) {}

  SequenceParams params;
  SourceClock source_clock = SourceClock::Internal;
  std::array<TempoRatio, kTempoRatios> tempo_ratios = {32, kUnitTempoRatio, 128};
  uint8_t selected_ratio = 1;

  std::atomic<uint32_t> now = 0;
  uint32_t end = 0;  // As last worked out by UpdateEnd.
  uint32_t duration = 0;

  MeterMap meters;
  TempoMap tempos;
  MarkerList markers;
  SlotTable<Stream, kMaxStreams> streams;
  SlotTable<SysxBank, kMaxSysxBanks> banks;
  Baggage baggage;

  uint16_t Ppq() const { return meters.Ppq(); }
  // Rescales everything that is timed, except takes. False for a resolution that is not allowed.
  bool SetPpq(uint16_t ppq);
  Timeline GetTimeline() const { return {tempos, Ppq()}; }

  // Also has the next start chase.
  void SetNow(uint32_t tick);
  // To Rewind To, if that is enabled and Now is elsewhere; else to 0.
  void Rewind();
  // The time of the last event of the song; takes do not count.
  uint32_t LastEventTime() const;
  uint32_t UpdateEnd() { return end = LastEventTime(); }

  // The first stream with that track number, made when there is none; null when all slots are used.
  Stream* StreamForTrack(uint16_t track);
  const SysxBank* FindBankByNumber(int number) const;
};

constexpr bool IsValidSourceClock(SourceClock clock) {
  return clock == SourceClock::Internal || clock == SourceClock::MidiClock ||
         clock == SourceClock::Smpte;
}

// HSTREAM and HSYSX.
constexpr uint16_t MakeHandle(HSEQ sequence, size_t slot) {
  return static_cast<uint16_t>(sequence << 8 | slot);
}
constexpr size_t SlotOf(uint16_t handle) {
  return handle & 0xFF;
}

}  // namespace qez
