/*
 * Draws the stems of one beamed group and then the beams between each two neighbouring chords. All
 * stems end on one horizontal line, worked out from the group's outermost step. JointBetween
 * decides for each gap how many beams run across it and which stubs reach into it, and
 * EngraveBeamGroup turns that into bars level by level.
 */
#include "app/noteviews/staff/layout/beams.h"

#include <algorithm>
#include <vector>

namespace lumarok::staff {
namespace {

// What lies between two stems: whole beams, and inside of them stubs up to these levels.
struct Joint {
  int full = 1;
  int from_left = 0;
  int from_right = 0;
};

// Whether the place falls inside the next longer value, whose two halves belong together.
bool SplitsPair(int position, int beams) {
  // For two beams the bit is that of a sixteenth, so it is set at an odd number of sixteenths, in
  // the middle of an eighth.
  return position & (kQuarter >> beams);
}

Joint JointBetween(const Symbol& left, const Symbol& right, bool is_first, bool is_last,
                   bool has_thirty_seconds) {
  // A default Joint keeps one full beam, so a long run of 32nds hangs together by its outermost
  // beam only at these eighths.
  if (has_thirty_seconds && !is_first && !is_last && left.End() % kEighth == 0) return {};
  const int left_beams = FlagCount(left.value);
  const int right_beams = FlagCount(right.value);
  // The first and the last chord have a neighbour on one side only, so their stubs must point
  // inwards. An eighth before a final sixteenth gives full 1 and from_right 2: level 0 crosses the
  // gap, level 1 is a stub at the sixteenth.
  return {std::min(left_beams, right_beams),
          is_first || SplitsPair(left.End(), left_beams) ? left_beams : 0,
          is_last || SplitsPair(right.position, right_beams) ? right_beams : 0};
}

}  // namespace

void EngraveBeamGroup(StaffEngraver& engraver, const SymbolGroup& group,
                      std::span<const Symbol> symbols, int track) {
  const bool up = group.above;
  const int line = engraver.StemEnd(group.outer_step, up);
  std::vector<const Symbol*> chords;
  for (const Symbol& symbol : symbols) {
    if (!symbol.chord) continue;
    chords.push_back(&symbol);
    // Chords run from the lowest note to the highest, and a stem starts at the note farthest from
    // the beam.
    const StaffNote& root = up ? symbol.chord->front() : symbol.chord->back();
    engraver.SetOwner(StemOwner(track, *symbol.chord));
    engraver.AddStem(symbol.x, root.written.step, line, up);
  }

  const bool has_thirty_seconds = std::ranges::count(symbols, kThirtySecond, &Symbol::value) > 0;
  const int stub = engraver.Metrics().head;
  for (size_t i = 1; i < chords.size(); ++i) {
    const Joint joint = JointBetween(*chords[i - 1], *chords[i], i == 1, i + 1 == chords.size(),
                                     has_thirty_seconds);
    const int left = engraver.StemX(chords[i - 1]->x, up);
    const int right = engraver.StemX(chords[i]->x, up);
    // As `full` is the smaller of the two counts, only one side can have stubs beyond it.
    for (int level = 0; level < std::max({joint.full, joint.from_left, joint.from_right});
         ++level) {
      const bool is_full = level < joint.full;
      // A stub is its note's own, as a flag would be.
      const Symbol& stub_note = level < joint.from_left ? *chords[i - 1] : *chords[i];
      engraver.SetOwner(is_full ? std::nullopt : StemOwner(track, *stub_note.chord));
      engraver.AddBeam(is_full || level < joint.from_left ? left : right - stub,
                       is_full || level < joint.from_right ? right : left + stub, line, level, up);
    }
  }
  engraver.SetOwner(std::nullopt);
}

}  // namespace lumarok::staff
