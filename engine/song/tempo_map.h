#pragma once

#include <cstdint>
#include <span>

#include <qezseq.h>

#include "engine/song/change_list.h"
#include "engine/song/smpte.h"

namespace qez {

// Rounded half up.
constexpr uint32_t MicrosecondsPerQuarter(uint16_t tempo) {
  return static_cast<uint32_t>((6'000'000'000 + tempo / 2) / tempo);
}

struct TempoEntry {
  uint32_t tick = 0;
  uint16_t tempo = kDefaultTempo;
  // Since tick 0, in microseconds times PPQ: ticks times microseconds per quarter, with no
  // division.
  uint64_t time = 0;
};

// The tempo in force from each tick on, and where the ticks lie in SMPTE time. Never empty.
// Tempos are clamped to kMinTempo..kMaxTempo.
class TempoMap {
 public:
  static constexpr size_t kMaxEntries = 4680;

  explicit TempoMap(uint16_t tempo = kDefaultTempo);

  std::span<const TempoEntry> Entries() const { return changes_.Entries(); }
  size_t IndexAt(uint32_t tick) const { return changes_.IndexAt(tick); }
  const TempoEntry& At(uint32_t tick) const { return Entries()[IndexAt(tick)]; }

  // Changes the entry in force at `tick`.
  void Set(uint32_t tick, uint16_t tempo);
  // Replaces an entry that starts there. False when the map is full.
  bool Insert(uint32_t tick, uint16_t tempo);
  // Deletes the entry in force, unless it is the only one. The times are stale until Recalculate.
  bool Delete(uint32_t tick) { return changes_.Delete(tick); }
  void Recalculate();
  // Of entries that fall on one tick, the last one stays.
  void Rescale(uint16_t from_ppq, uint16_t to_ppq);

  // As in ChangeList. The map that receives entries also takes the frame rate and the offset.
  bool HasChangeIn(uint32_t from, uint32_t thru) const { return changes_.HasChangeIn(from, thru); }
  bool CopyTo(TempoMap& destination, uint32_t from, uint32_t thru);
  void Cut(uint32_t from, uint32_t thru, bool close_gap);
  bool Paste(const TempoMap& source, uint32_t at, uint32_t length, uint16_t count, bool insert);

  FrameRate Rate() const { return rate_; }
  void SetRate(FrameRate rate) { rate_ = rate; }
  uint32_t FrameOffset() const { return frame_offset_; }
  void SetFrameOffset(uint32_t frame);  // At most the last frame of the day.

  // None of these allocates, so the timer thread may call them.
  uint64_t TimeAt(uint32_t tick) const;
  uint32_t TickToFrame(uint32_t tick, uint16_t ppq) const;
  uint32_t FrameToTick(uint32_t frame, uint16_t ppq, Rounding rounding) const;

 private:
  void RecalculateFrom(size_t index);
  void TakeSmpteFormat(const TempoMap& source);

  ChangeList<TempoEntry, &TempoEntry::tick, 0, kMaxTime, kMaxEntries> changes_;
  FrameRate rate_;
  uint32_t frame_offset_ = 0;
};

}  // namespace qez
