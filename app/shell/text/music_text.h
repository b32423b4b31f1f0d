#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

// Musical values as the program writes and reads them. A key signature counts sharps, or flats when
// it is negative; one that is out of range spells notes as C major does. MIDI key 0 lies in
// `base_octave`.
namespace lumarok {

inline constexpr int kSemitonesPerOctave = 12;
inline constexpr int kStepsPerOctave = 7;
inline constexpr int kMiddleC = 60;
inline constexpr int kMaxKeySignature = 7;
// Plus a pitch class, stands for that note in every octave.
inline constexpr int kAnyOctave = 128;
// The wheel's position, from its two data bytes.
inline constexpr int kWheelCentre = 8192;
inline constexpr int kMaxWheel = 16383;

// The values are the semitones that each adds.
enum class Accidental : int8_t { DoubleFlat = -2, Flat, Natural, Sharp, DoubleSharp };

// A note as it is written.
struct StaffStep {
  int step = 0;  // Lines and spaces, counted up from the C of key 0.
  Accidental accidental = Accidental::Natural;
  bool implied = false;  // The key signature gives the accidental.

  int Letter() const;  // 0..6 are C..B.
  bool operator==(const StaffStep&) const = default;
};

// Nothing for what is no MIDI key.
std::optional<StaffStep> PitchToStaffStep(int key, int key_signature);
// May lie outside the MIDI keys.
int StaffStepToPitch(const StaffStep& note, int key_signature);

// "C 5", "Db5", or "D ?" in any octave; "???" for what is no note.
QString NoteName(int key, int key_signature, int base_octave);
std::optional<int> ParseNoteName(std::string_view text, int base_octave,
                                 bool allow_any_octave = false);

// That of a track's notes as they are stored, when its Key+ makes them sound in `key_signature`.
int TransposedKeySignature(int key_signature, int semitones);
// Empty when it is out of range.
QString KeySignatureName(int key_signature);
// "7/Volume", the plain number, or "<none>" for a negative one.
QString ControllerName(int controller);
// A tempo in hundredths of a beat a minute, as " 96.50".
QString TempoText(int hundredths);
// An SMPTE time, as "01:02:03:04".
std::string HmsfText(int hours, int minutes, int seconds, int frames);

// The note values, from the whole note down, by how many of them make a whole note.
int TicksOfNoteValue(int per_whole_note, int ppq);
int GetNoteValueCount();
QString LoadNoteValueName(int index);
int GetNoteValueDivisor(int index);
// By its name in any case; 0 when there is none.
int FindNoteValueDivisor(const QString& name);

}  // namespace lumarok
