#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <qezseq.h>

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

  std::span<const MeterEntry> Entries() const { return entries_; }
  size_t IndexAt(uint32_t tick) const;
  size_t IndexAtMeasure(uint32_t measure) const;
  const MeterEntry& At(uint32_t tick) const { return entries_[IndexAt(tick)]; }

  // Changes the entry in force at `tick`.
  void Set(uint32_t tick, int8_t key, MeterWord meter);
  // Replaces an entry that starts there. False for measure 0 and when the map is full.
  bool Insert(uint16_t measure, int8_t key, MeterWord meter);
  // Deletes the entry in force, unless it is the only one. The ticks are stale until Recalculate.
  bool Delete(uint16_t measure);
  void Recalculate();

  // None of these allocates, so the timer thread may call them.
  uint32_t ToTick(Mbt position) const;
  Mbt ToMbt(uint32_t tick) const;
  uint32_t NextMeasure(uint32_t tick) const;
  uint32_t PreviousMeasure(uint32_t tick) const;  // From inside a measure, its own start.
  uint32_t NextBeat(uint32_t tick) const;
  uint32_t PreviousBeat(uint32_t tick) const;

 private:
  uint16_t ppq_;
  std::vector<MeterEntry> entries_;
};

}  // namespace qez
