/*
 * Turns measures into the short text that the notation tests compare, and prepares the song,
 * document and staff they work on. Describe goes from voices to slots to chords, and Written joins
 * its results for the first measures. SetNotes and SetMeter change the song in place, and each
 * call of Window builds the measures anew from its current state.
 */
#include "tests/app/noteviews/staff/notation_fixture.h"

#include <bit>

#include <fmt/ranges.h>

namespace test {

using namespace lumarok;
using namespace lumarok::staff;

namespace {

// The tie mark is taken from the first note and stands for the whole chord.
std::string DescribeChord(const Chord& chord, int value) {
  constexpr const char* kSigns[] = {"bb", "b", "n", "#", "x"};
  std::vector<std::string> names;
  for (const StaffNote& note : chord) {
    const int letter = note.written.Letter();
    // Accidentals run from -2 to 2, so adding 2 gives the index: a sharp, 1, finds entry 3.
    const char* sign = note.shows_accidental ? kSigns[int(note.written.accidental) + 2] : "";
    // Subtracting the letter first makes the division exact below zero too: step -1 with letter 6
    // gives -7 / 7 = -1, where -1 / 7 would round to 0.
    names.push_back(fmt::format("{}{}{}", "CDEFGAB"[letter], sign,
                                (note.written.step - letter) / kStepsPerOctave));
  }
  return fmt::format("{}:{}{}", fmt::join(names, "+"), value, chord[0].tied_to_next ? "~" : "");
}

std::string DescribeSlot(const NoteSlot& slot) {
  // Comes before the test for rests, or a hidden rest would lose its parentheses.
  if (slot.shared) return fmt::format("(r{})", slot.length);
  if (slot.IsRest()) return fmt::format("r{}", slot.length);
  std::vector<std::string> chords;
  for (const Chord& chord : slot.chords) chords.push_back(DescribeChord(chord, slot.Value()));
  return slot.IsTriplet() ? fmt::format("3[{}]", fmt::join(chords, " ")) : chords[0];
}

}  // namespace

std::string Describe(const StaffMeasure& staff) {
  std::string text;
  for (const Voice& voice : staff.voices) {
    if (!text.empty()) text += " /";
    for (const NoteSlot& slot : voice) text += " " + DescribeSlot(slot);
  }
  // Drops the space before the first slot. A staff without any slot would make substr throw.
  return text.substr(1);
}

void NotationTest::SetUp() {
  EngineTest::SetUp();
  document_.Reset(song_);
  score_.staves.Append({0, ClefChoice::Treble});
}

void NotationTest::SetNotes(const Events& events) {
  // The stream that is destroyed must be replaced at once, as the document's track still refers to
  // it.
  SEQDESTROYSTREAM(document_.tracks[0].stream);
  document_.tracks[0].stream = AddStream(song_, events);
}

void NotationTest::SetMeter(int measure, int beats, int unit, int key) {
  // The unit is stored as a power of two, 8 as 3, so it has to be one.
  const MeterWord meter = MakeMeter(beats, std::countr_zero(unsigned(unit)));
  // Measure 1 resets the whole map, so a test sets it before any later measure.
  ASSERT_TRUE(measure == 1 ? SEQCLEARMETERMAP(song_, key, meter)
                           : SEQINSMETER(song_, measure, key, meter));
}

MeasureWindow NotationTest::Window(WindowStart start, int width) {
  return BuildMeasureWindow(score_, metrics_, start, width);
}

// The count must not exceed the measures of the window, as the index is not checked.
std::string NotationTest::Written(int measures) {
  const MeasureWindow window = Window();
  std::vector<std::string> texts;
  for (int i = 0; i < measures; ++i) texts.push_back(Describe(window.measures[i].staves[0]));
  return fmt::format("{}", fmt::join(texts, " | "));
}

}  // namespace test
