/*
 * Checks the conversions between MIDI keys, note names and staff steps, and the lookups for key
 * signatures, controllers and note values. Tables fix the spelling rules, and a loop over keys and
 * signatures then shows that a name or step leads back to its key.
 */
#include "app/shell/text/music_text.h"

#include <gtest/gtest.h>

namespace lumarok {
namespace {

// The octave number follows the letter, not the key: 60 is C 5, but with four sharps it is spelled
// B# and belongs to octave 4. Key 130 is 128 + 2, a D in no particular octave.
TEST(MusicText, NamesNotesByKeySignatureAndBaseOctave) {
  const struct {
    int key, signature, base_octave;
    const char* name;
  } cases[] = {
      {60, 0, 0, "C 5"},   {61, 0, 0, "Db5"},   {61, 1, 0, "C#5"},  {60, 4, 0, "B#4"},
      {59, -2, 0, "Cb5"},  {60, -7, 0, "D\"5"}, {67, 5, 0, "Fx5"},  {0, 4, 0, "B#-1"},
      {0, 0, -2, "C -2"},  {130, 0, 0, "D ?"},  {140, 0, 0, "???"}, {-1, 0, 0, "???"},
      {61, 100, 0, "Db5"}, {66, -8, 0, "F#5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NoteName(c.key, c.signature, c.base_octave).toStdString(), c.name);
  }
}

TEST(MusicText, ReadsNoteNames) {
  // C65541 would pass for C5 if the octave were cut to 16 bits, as 65541 is 65536 + 5. G#10 and
  // Cb0 come to 128 and -1, just outside the keys.
  const std::pair<const char*, std::optional<int>> cases[] = {
      {"c#5", 61}, {"  Bb 4", 58}, {"bB4", 58},    {"C5", 60},
      {"FX5", 67}, {"G10", 127},   {"G#10", {}},   {"Cb0", {}},
      {"H4", {}},  {"C", {}},      {"C-", {}},     {"C+5", {}},
      {"", {}},    {"C?", {}},     {"C65541", {}}, {"C99999999999999999999", {}},
  };
  for (const auto& [text, key] : cases) EXPECT_EQ(ParseNoteName(text, 0), key) << text;
  EXPECT_EQ(ParseNoteName("C?", 0, true), kAnyOctave);
  EXPECT_EQ(ParseNoteName("Cb?", 0, true), kAnyOctave + 11);
}

TEST(MusicText, EveryKeySurvivesItsNameAndItsStaffStep) {
  for (int signature = -7; signature <= 7; ++signature) {
    for (int key = 0; key <= 127; ++key) {
      // Base octave -2 yields names such as B#-3, with a minus sign after the accidental.
      EXPECT_EQ(ParseNoteName(NoteName(key, signature, -2).toStdString(), -2), key);
      EXPECT_EQ(StaffStepToPitch(*PitchToStaffStep(key, signature), signature), key);
    }
  }
}

// Steps count seven to the octave, so 35 is 5 * 7, the C of key 60. The flag is true where the
// signature already supplies the accidental.
TEST(MusicText, KnowsWhichAccidentalsTheSignatureImplies) {
  using enum Accidental;
  EXPECT_EQ(PitchToStaffStep(60, 0), (StaffStep{35, Natural, true}));
  EXPECT_EQ(PitchToStaffStep(66, 0), (StaffStep{38, Sharp, false}));
  EXPECT_EQ(PitchToStaffStep(66, 1), (StaffStep{38, Sharp, true}));
  EXPECT_EQ(PitchToStaffStep(65, 1), (StaffStep{38, Natural, false}));
  EXPECT_EQ(PitchToStaffStep(70, -1), (StaffStep{41, Flat, true}));
  EXPECT_EQ(PitchToStaffStep(63, -1), (StaffStep{37, Flat, false}));
  EXPECT_EQ(PitchToStaffStep(67, 7), (StaffStep{38, DoubleSharp, false}));
  EXPECT_EQ(PitchToStaffStep(0, 7), (StaffStep{-1, Sharp, true}));
  EXPECT_EQ(PitchToStaffStep(128, 0), std::nullopt);
  EXPECT_EQ(StaffStepToPitch({.step = 35, .implied = true}, 2), 61);
}

TEST(MusicText, NamesSignaturesControllersAndNoteValues) {
  EXPECT_EQ(KeySignatureName(-7), "7 Flats (C-Flat)");
  EXPECT_EQ(KeySignatureName(2), "2 Sharps (D)");
  EXPECT_EQ(KeySignatureName(8), "");
  EXPECT_EQ(ControllerName(7), "7/Volume");
  EXPECT_EQ(ControllerName(3), "3");
  EXPECT_EQ(ControllerName(-1), "<none>");
  EXPECT_EQ(FindNoteValueDivisor("eighth TRIPLET"), 12);
  EXPECT_EQ(FindNoteValueDivisor("Eighth T"), 0);
}

}  // namespace
}  // namespace lumarok
