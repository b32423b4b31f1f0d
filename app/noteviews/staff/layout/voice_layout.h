#pragma once

#include <span>
#include <vector>

#include "app/noteviews/staff/layout/measure_window.h"

namespace lumarok::staff {

// One rest or one chord of a voice, at its place.
struct Symbol {
  const Chord* chord = nullptr;  // Null for a rest.
  bool hidden = false;
  int value = 0;
  int base = kPlainBase;
  int position = 0;  // From the barline, in units of `base` like the value.
  int x = 0;
  int advance = 0;
  int level = 0;   // Its voice's place among those that show meanwhile,
  int voices = 1;  // and their number.
  bool stem_up = false;
  bool beamed = false;

  int End() const { return position + value; }
  int RestStep(Clef clef) const;
};

// Symbols that belong together, and the step of the note that lies farthest out on their side.
struct SymbolGroup {
  size_t first = 0;
  size_t count = 0;
  bool above = false;
  int outer_step = 0;
};

struct TripletGroup : SymbolGroup {
  bool needs_bracket = false;
};

struct VoiceLayout {
  std::vector<Symbol> symbols;
  std::vector<SymbolGroup> beams;  // Each begins and ends with a chord.
  std::vector<TripletGroup> triplets;

  std::span<const Symbol> SymbolsOf(const SymbolGroup& group) const {
    return std::span(symbols).subspan(group.first, group.count);
  }
};

// Decides the stems, the beams and the triplet marks. The result points into `measure`.
VoiceLayout LayOutVoice(const SpacedMeasure& measure, int staff, int voice, Clef clef,
                        bool beam_rests);

}  // namespace lumarok::staff
