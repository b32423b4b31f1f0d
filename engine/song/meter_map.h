#pragma once

#include <cstdint>
#include <span>

#include <qezseq.h>

#include "engine/song/change_list.h"

namespace qez {

// Measures and beats count from 1.
struct Mbt {
  uint32_t measure = 1;
  uint16_t beat = 1;
  uint16_t tick = 0;
  bool operator==(const Mbt&) const = default;
};

struct MeterEntry {
  uint16_t measure = 1;
  MeterWord meter = kCommonTime;
  int8_t key = 0;
  // Worked out by the map; the lengths are never 0.
  uint32_t tick = 0;
  uint16_t ticks_per_beat = 0;
  uint32_t ticks_per_measure = 0;
};

constexpr bool IsValidKeySignature(int sharps) {
  return sharps >= -7 && sharps <= 7;
}

// The meter and key in force from each measure on. Never empty. It keeps the song's resolution.
class MeterMap {
 public:
  static constexpr size_t kMaxEntries = 5041;

  explicit MeterMap(uint16_t ppq, int8_t key = 0, MeterWord meter = kCommonTime);

  uint16_t Ppq() const { return ppq_; }
  void SetPpq(uint16_t ppq);
  // False for a meter whose beats or measures would last no ticks at all.
  bool IsUsable(MeterWord meter) const;

  std::span<const MeterEntry> Entries() const { return changes_.Entries(); }
  size_t IndexAt(uint32_t tick) const;
  size_t IndexAtMeasure(uint32_t measure) const { return changes_.IndexAt(measure); }
  const MeterEntry& At(uint32_t tick) const { return Entries()[IndexAt(tick)]; }

  // Changes the entry in force at `tick`.
  void Set(uint32_t tick, int8_t key, MeterWord meter);
  // Replaces an entry that starts there. False for measure 0 and when the map is full.
  bool Insert(uint16_t measure, int8_t key, MeterWord meter);
  // Deletes the entry in force, unless it is the only one. The ticks are stale until Recalculate.
  bool Delete(uint16_t measure) { return changes_.Delete(measure); }
  void Recalculate();
  // Each map keeps its resolution.
  void SwapEntries(MeterMap& other);

  // As in ChangeList, in measures.
  bool HasChangeIn(uint16_t from, uint16_t thru) const { return changes_.HasChangeIn(from, thru); }
  bool CopyTo(MeterMap& destination, uint16_t from, uint16_t thru);
  // A gap that is closed ends where measure `thru` begins.
  void Cut(uint16_t from, uint16_t thru, bool close_gap);
  bool Paste(const MeterMap& source, uint16_t at, uint16_t length, uint16_t count, bool insert);

  // None of these allocates, so the timer thread may call them.
  uint32_t ToTick(Mbt position) const;
  Mbt ToMbt(uint32_t tick) const;
  uint32_t NextMeasure(uint32_t tick) const;
  uint32_t PreviousMeasure(uint32_t tick) const;  // From inside a measure, its own start.
  uint32_t NextBeat(uint32_t tick) const;
  uint32_t PreviousBeat(uint32_t tick) const;

 private:
  void RecalculateFrom(size_t index);

  uint16_t ppq_;
  ChangeList<MeterEntry, &MeterEntry::measure, 1, UINT16_MAX, kMaxEntries> changes_;
};

}  // namespace qez
