/*
 * Turns the slots of one voice in a measure into a flat row of symbols and decides how these are
 * stemmed, beamed and marked as triplets. LayOutVoice lists the symbols, gives each a stem of its
 * own, then lets every beam replace the stems it covers. Triplets come last, because each looks
 * for a beam that already spans it. Groups are index ranges into the symbol list, so that list
 * must keep its size and order once it is made.
 */
#include "app/noteviews/staff/layout/voice_layout.h"

#include <algorithm>
#include <climits>

namespace lumarok::staff {
namespace {

constexpr int kStepsBetweenVoices = 4;

// A triplet slot gives three symbols, counted in 48ths. With length 8 and start 8 its value is 4
// and its chords are at 12, 16 and 20; the last ends at 24, which is 16 in plain units.
std::vector<Symbol> ListSymbols(const SpacedMeasure& measure, const Voices& voices, int voice) {
  std::vector<Symbol> symbols;
  int start = 0;
  int x = measure.x;
  for (const NoteSlot& slot : voices[voice]) {
    const int base = slot.IsTriplet() ? kTripletBase : kPlainBase;
    Symbol symbol{.hidden = slot.shared,
                  .value = slot.Value(),
                  .base = base,
                  .position = start * base / kPlainBase,
                  .x = measure.x + measure.Advance(start),
                  .advance = measure.Advance(slot.Value(), base),
                  .level = slot.shared_rest_count > 0 ? slot.rest_level : voice,
                  .voices = static_cast<int>(voices.size()) - slot.shared_rest_count};
    if (slot.IsRest()) {
      symbols.push_back(symbol);
      x += symbol.advance;
    }
    for (const Chord& chord : slot.chords) {
      symbol.chord = &chord;
      symbol.x = x;
      symbols.push_back(symbol);
      symbol.position += symbol.value;
      x += symbol.advance;
    }
    start += slot.length;
  }
  return symbols;
}

// A voice that is alone has its stems toward the middle of the staff.
SymbolGroup GroupOf(const std::vector<Symbol>& symbols, size_t first, size_t count, Clef clef) {
  int lowest = INT_MAX;
  int highest = INT_MIN;
  bool alone = true;
  bool is_upper_voice = false;
  for (const Symbol& symbol : std::span(symbols).subspan(first, count)) {
    const Chord* chord = symbol.chord;
    // A rest counts as reaching one step to either side of its own.
    lowest = std::min(lowest, chord ? chord->front().written.step : symbol.RestStep(clef) - 1);
    highest = std::max(highest, chord ? chord->back().written.step : symbol.RestStep(clef) + 1);
    alone &= symbol.voices <= 1;
    is_upper_voice |= symbol.level > 0;
  }
  // A lone voice that is balanced around the middle step gets its stems down. Among several
  // voices, level 0 points down and all higher levels point up.
  const bool above = alone ? lowest + highest < 2 * MiddleStep(clef) : is_upper_voice;
  return {first, count, above, above ? highest : lowest};
}

// Inside a triplet the beats are counted in threes.
Meter BeatsAt(const Symbol& symbol, const Meter& meter) {
  if (symbol.base == kPlainBase) return meter;
  // With quarter beats, eighth and sixteenth triplets both get 3 * 4 = 12 of 48, one quarter,
  // while quarter triplets get 3 * 8 = 24, a half note.
  return {kTripletNotes, std::max(symbol.value, meter.beat_units / 2)};
}

// Where a beam that starts with the first of `symbols` must end.
int BeamLimit(std::span<const Symbol> symbols, const Meter& measure_meter) {
  const Symbol& first = symbols.front();
  const Meter meter = BeatsAt(first, measure_meter);
  int unit = std::min<int>(meter.beat_units, kQuarter);

  // So many even half beats in a row may share a beam across the beats.
  int longest_run = 0;
  if (meter.IsCompound() && unit < kQuarter) {
    unit *= 3;
  } else if (meter.IsCompound()) {
    constexpr int kEighthsInThreeBeats = 6;
    if (first.position % kQuarter == 0) {
      // In 3/4 an eighth on the second beat is at position 8, which leaves 6 - 2 = 4 eighths
      // before the barline.
      longest_run = kEighthsInThreeBeats - first.position / kEighth % kEighthsInThreeBeats;
    }
  } else if (meter.beats % 4 == 0 || meter.beat_units > kQuarter) {
    if (first.position % (2 * unit) == 0) longest_run = 4;
  }

  int run = 0;
  for (const Symbol& symbol : symbols) {
    if (run == longest_run || !symbol.chord || symbol.value != unit / 2) break;
    ++run;
  }
  // In 4/4, four eighths from 0 give 8 * (0 + 2) = 16. Three eighths and a quarter give a run of
  // 3, halved to 1, and so the limit 8: the third eighth stays out of the beam.
  return unit * (first.position / unit + std::max(1, run / 2));
}

// How many of `symbols` go under one beam with the first.
size_t StartBeamGroup(std::span<const Symbol> symbols, const Meter& meter, bool beam_rests) {
  const int limit = BeamLimit(symbols, meter);
  const auto end = std::ranges::find_if_not(symbols, [&](const Symbol& symbol) {
    return symbol.base == symbols.front().base && symbol.End() <= limit &&
           symbol.value < kQuarter && (symbol.chord || beam_rests);
  });
  // Zero if not even the first symbol can be beamed, such as a quarter; LayOutVoice then still
  // steps on by one.
  return end - symbols.begin();
}

// A beam hangs on stems, so the rests at the ends of its group stay outside.
void AddBeam(VoiceLayout& layout, SymbolGroup beam) {
  while (beam.count > 0 && !layout.SymbolsOf(beam).back().chord) --beam.count;
  while (beam.count > 0 && !layout.SymbolsOf(beam).front().chord) ++beam.first, --beam.count;
  if (beam.count < 2) return;
  for (Symbol& symbol : std::span(layout.symbols).subspan(beam.first, beam.count)) {
    symbol.beamed = true;
    symbol.stem_up = beam.above;
  }
  layout.beams.push_back(beam);
}

// Short triplets that follow each other within a beat get one number.
size_t CountTripletGroup(std::span<const Symbol> symbols, const Meter& meter) {
  const Symbol& first = symbols.front();
  // Six sixteenth triplets on a quarter beat lie at 0 to 10 within a span of 12, so they share a
  // number.
  const int span = BeatsAt(first, meter).Length();
  const auto end = std::ranges::find_if_not(symbols, [&](const Symbol& symbol) {
    return symbol.base == first.base && symbol.value == first.value &&
           symbol.position / span == first.position / span;
  });
  return end - symbols.begin();
}

// A beam over the whole group makes the bracket unnecessary, and the mark takes over its side and
// outer step. A beam that covers just part of the group does not count.
void AddTriplet(VoiceLayout& layout, const SymbolGroup& group) {
  const auto beam = std::ranges::find_if(layout.beams, [&](const SymbolGroup& other) {
    return other.first <= group.first && other.first + other.count >= group.first + group.count;
  });
  if (beam == layout.beams.end()) {
    layout.triplets.push_back({group, /*needs_bracket=*/true});
  } else {
    layout.triplets.push_back({{group.first, group.count, beam->above, beam->outer_step}});
  }
}

}  // namespace

// A lone voice rests on the middle step, two voices 2 steps below and above it, and three at -4, 0
// and 4 from it.
int Symbol::RestStep(Clef clef) const {
  return MiddleStep(clef) + kStepsBetweenVoices * level - kStepsBetweenVoices / 2 * (voices - 1);
}

VoiceLayout LayOutVoice(const SpacedMeasure& measure, int staff, int voice, Clef clef,
                        bool beam_rests) {
  VoiceLayout layout{ListSymbols(measure, measure.staves[staff].voices, voice)};
  std::vector<Symbol>& symbols = layout.symbols;
  for (size_t i = 0; i < symbols.size(); ++i) {
    symbols[i].stem_up = GroupOf(symbols, i, 1, clef).above;
  }
  for (size_t i = 0, count = 0; i < symbols.size(); i += std::max<size_t>(count, 1)) {
    count = StartBeamGroup(std::span(symbols).subspan(i), measure.meter, beam_rests);
    if (count > 1) AddBeam(layout, GroupOf(symbols, i, count, clef));
  }
  for (size_t i = 0, count = 0; i < symbols.size(); i += count) {
    const bool is_triplet = symbols[i].base == kTripletBase;
    count = is_triplet ? CountTripletGroup(std::span(symbols).subspan(i), measure.meter) : 1;
    if (is_triplet) AddTriplet(layout, GroupOf(symbols, i, count, clef));
  }
  return layout;
}

}  // namespace lumarok::staff
