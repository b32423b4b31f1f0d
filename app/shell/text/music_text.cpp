#include "app/shell/text/music_text.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include <fmt/format.h>

#include <qezseq.h>

#include "app/shell/text/conversions.h"

namespace lumarok {
namespace {

constexpr std::string_view kLetters = "CDEFGAB";
constexpr std::array kLetterSemitones = {0, 2, 4, 5, 7, 9, 11};
constexpr std::string_view kOrderOfSharps = "FCGDAEB";   // Flats come in the reverse order.
constexpr std::string_view kAccidentalSigns = "\"b #x";  // From the double flat up.
constexpr int kNaturalSign = 2;

// The letter of each pitch class, from seven flats to seven sharps. The accidental follows from it.
constexpr std::string_view kSpellings[] = {
    "DDEEFFGGABBC",  // Dbb Db  Ebb Eb  Fb  F   Gb  G   Ab  Bbb Bb  Cb
    "CDDEFFGAABBC",  // C   Db  D   Eb  Fb  F   Gb  Abb Ab  Bbb Bb  Cb
    "CDEEFFGGAABC",  // C   Db  Ebb Eb  Fb  F   Gb  G   Ab  A   Bb  Cb
    "CDDEEFGGABBC",  // C   Db  D   Eb  E   F   Gb  G   Ab  Bbb Bb  Cb
    "CDDEFFGGAABB",  // C   Db  D   Eb  Fb  F   Gb  G   Ab  A   Bb  B
    "CDDEEFFGAABC",  // C   Db  D   Eb  E   F   F#  G   Ab  A   Bb  Cb
    "CCDEEFGGAABB",  // C   C#  D   Eb  E   F   Gb  G   Ab  A   Bb  B
    "CDDEEFFGGABB",  // C   Db  D   Eb  E   F   F#  G   G#  A   Bb  B
    "CCDDEFFGAABB",  // C   C#  D   D#  E   F   F#  G   Ab  A   Bb  B
    "CCDEEFFGGAAB",  // C   C#  D   Eb  E   F   F#  G   G#  A   A#  B
    "CCDDEEFGGABB",  // C   C#  D   D#  E   E#  F#  G   G#  A   Bb  B
    "BCDDEFFGGAAB",  // B#  C#  D   D#  E   F   F#  G   G#  A   A#  B
    "CCDDEEFFGAAB",  // C   C#  D   D#  E   E#  F#  Fx  G#  A   A#  B
    "BCCDEEFGGAAB",  // B#  C#  Cx  D#  E   E#  F#  G   G#  A   A#  B
    "BCDDEEFFGGAB",  // B#  C#  D   D#  E   E#  F#  Fx  G#  Gx  A#  B
};

constexpr const char* kKeySignatureNames[] = {
    "7 Flats (C-Flat)", "6 Flats (G-Flat)",   "5 Flats (D-Flat)",   "4 Flats (A-Flat)",
    "3 Flats (E-Flat)", "2 Flats (B-Flat)",   "1 Flat (F)",         "C",
    "1 Sharp (G)",      "2 Sharps (D)",       "3 Sharps (A)",       "4 Sharps (E)",
    "5 Sharps (B)",     "6 Sharps (F-Sharp)", "7 Sharps (C-Sharp)",
};

struct NamedNumber {
  int number;
  const char* name;
};

constexpr NamedNumber kControllers[] = {
    {0, "Bank change"},
    {1, "Modulation"},
    {2, "Breath"},
    {4, "Foot controller"},
    {5, "Portamento time"},
    {7, "Volume"},
    {8, "Balance"},
    {10, "Pan"},
    {11, "Expression"},
    {64, "Pedal (sustain)"},
    {65, "Portamento"},
    {66, "Pedal (sostenuto)"},
    {67, "Pedal (soft)"},
    {69, "Hold 2"},
    {91, "External Effects depth"},
    {92, "Tremelo depth"},
    {93, "Chorus depth"},
    {94, "Celeste (detune) depth"},
    {95, "Phaser depth"},
};

constexpr auto kNoteValues = std::to_array<NamedNumber>({
    {1, "Whole"},
    {2, "Half"},
    {4, "Quarter"},
    {8, "Eighth"},
    {12, "Eighth Triplet"},
    {16, "Sixteenth"},
    {24, "Sixteenth Triplet"},
    {32, "32nd"},
    {48, "32nd Triplet"},
});

int FloorMod(int value, int divisor) {
  return (value % divisor + divisor) % divisor;
}

int OctaveOf(const StaffStep& note) {
  return (note.step - note.Letter()) / kStepsPerOctave;
}

bool IsKeySignature(int key_signature) {
  return key_signature >= -kMaxKeySignature && key_signature <= kMaxKeySignature;
}

Accidental AccidentalInSignature(int letter, int key_signature) {
  if (!IsKeySignature(key_signature)) return Accidental::Natural;
  const int place = static_cast<int>(kOrderOfSharps.find(kLetters[letter]));
  if (place < key_signature) return Accidental::Sharp;
  if (place >= kStepsPerOctave + key_signature) return Accidental::Flat;
  return Accidental::Natural;
}

std::string_view SkipBlanks(std::string_view text) {
  return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

// Takes the first character off `text` when it is one of `choices` in any case, and says which.
std::optional<int> TakeOneOf(std::string_view& text, std::string_view choices) {
  for (size_t i = 0; i < choices.size(); ++i) {
    if (platform::EqualsIgnoringCase(text.substr(0, 1), choices.substr(i, 1))) {
      text.remove_prefix(1);
      return static_cast<int>(i);
    }
  }
  return std::nullopt;
}

}  // namespace

int StaffStep::Letter() const {
  return FloorMod(step, kStepsPerOctave);
}

std::optional<StaffStep> PitchToStaffStep(int key, int key_signature) {
  if (key < 0 || key > kMaxDataByte) return std::nullopt;
  const int row = kMaxKeySignature + (IsKeySignature(key_signature) ? key_signature : 0);
  const int letter = static_cast<int>(kLetters.find(kSpellings[row][key % kSemitonesPerOctave]));
  // B# and Cb lie in the octave of their letter, which is the nearest one.
  const int above_letter = key - kLetterSemitones[letter];
  const int octave = (above_letter + kSemitonesPerOctave * 3 / 2) / kSemitonesPerOctave - 1;
  const auto accidental = static_cast<Accidental>(above_letter - octave * kSemitonesPerOctave);
  return StaffStep{octave * kStepsPerOctave + letter, accidental,
                   accidental == AccidentalInSignature(letter, key_signature)};
}

int StaffStepToPitch(const StaffStep& note, int key_signature) {
  const Accidental accidental =
      note.implied ? AccidentalInSignature(note.Letter(), key_signature) : note.accidental;
  return OctaveOf(note) * kSemitonesPerOctave + kLetterSemitones[note.Letter()] +
         static_cast<int>(accidental);
}

QString NoteName(int key, int key_signature, int base_octave) {
  const bool any_octave = key >= kAnyOctave && key < kAnyOctave + kSemitonesPerOctave;
  const auto note = PitchToStaffStep(any_octave ? key - kAnyOctave : key, key_signature);
  if (!note) return "???";
  return QString(QChar(kLetters[note->Letter()])) +
         kAccidentalSigns[kNaturalSign + static_cast<int>(note->accidental)] +
         (any_octave ? "?" : QString::number(OctaveOf(*note) + base_octave));
}

std::optional<int> ParseNoteName(std::string_view text, int base_octave, bool allow_any_octave) {
  text = SkipBlanks(text);
  const std::optional<int> letter = TakeOneOf(text, kLetters);
  if (!letter) return std::nullopt;
  const int sign = TakeOneOf(text, kAccidentalSigns).value_or(kNaturalSign);
  const int semitones = kLetterSemitones[*letter] + sign - kNaturalSign;

  text = SkipBlanks(text);
  if (allow_any_octave && text.starts_with('?')) {
    return kAnyOctave + FloorMod(semitones, kSemitonesPerOctave);
  }
  std::string_view digits = text.substr(text.starts_with('-') ? 1 : 0);
  if (!TakeOneOf(digits, "0123456789")) return std::nullopt;
  const int64_t key = semitones + (LeadingNumber(text) - base_octave) * kSemitonesPerOctave;
  if (key < 0 || key > kMaxDataByte) return std::nullopt;
  return static_cast<int>(key);
}

int TransposedKeySignature(int key_signature, int semitones) {
  constexpr int kFifthsPerSemitone = 5;
  constexpr int kMostFlats = 6;
  if (semitones == 0) return key_signature;
  const int fifths = key_signature + kFifthsPerSemitone * semitones;
  return FloorMod(fifths + kMostFlats, kSemitonesPerOctave) - kMostFlats;
}

QString KeySignatureName(int key_signature) {
  return IsKeySignature(key_signature) ? kKeySignatureNames[key_signature + kMaxKeySignature] : "";
}

QString ControllerName(int controller) {
  if (controller < 0) return "<none>";
  const QString number = QString::number(controller);
  const auto named = std::ranges::find(kControllers, controller, &NamedNumber::number);
  return named == std::end(kControllers) ? number : number + '/' + named->name;
}

QString TempoText(int hundredths) {
  constexpr int kHundredths = 100;
  return QString::asprintf("%3d.%02d", hundredths / kHundredths, hundredths % kHundredths);
}

std::string HmsfText(int hours, int minutes, int seconds, int frames) {
  return fmt::format("{:02}:{:02}:{:02}:{:02}", hours, minutes, seconds, frames);
}

int TicksOfNoteValue(int per_whole_note, int ppq) {
  constexpr int kQuartersPerWhole = 4;
  return kQuartersPerWhole * ppq / per_whole_note;
}

int GetNoteValueCount() {
  return kNoteValues.size();
}

QString LoadNoteValueName(int index) {
  return kNoteValues.at(index).name;
}

int GetNoteValueDivisor(int index) {
  return kNoteValues.at(index).number;
}

int FindNoteValueDivisor(const QString& name) {
  for (const NamedNumber& value : kNoteValues) {
    if (name.compare(value.name, Qt::CaseInsensitive) == 0) return value.number;
  }
  return 0;
}

}  // namespace lumarok
