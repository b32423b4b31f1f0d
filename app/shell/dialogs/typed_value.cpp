/*
 * Converts field values to text and typed text back to values, by the field's type. Both
 * directions resolve TY_TIME first, so the same text is read as measures or as SMPTE time
 * depending on the document's current setting. Parsing goes through ReadValue, whose empty answer
 * leaves the field as it was. IsTypedValueChar is looser: it judges single characters, so a text
 * made of accepted ones can still fail to parse.
 */
#include "app/shell/dialogs/typed_value.h"

#include <algorithm>
#include <optional>

#include "app/shell/document/document.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/settings/settings.h"
#include "app/shell/text/conversions.h"
#include "app/shell/text/music_text.h"

namespace lumarok {
namespace {

constexpr int kHundred = 100;
constexpr int kHexadecimal = 16;
constexpr std::string_view kTimeSeparators = ": |.";

bool IsDigit(char character) {
  return character >= '0' && character <= '9';
}

QString HundredthsText(int64_t value) {
  const int size = static_cast<int>(std::abs(value));
  // The sign is written apart because the division loses it: -5 has 0 whole units and must still
  // give "-0.05".
  return QString::asprintf("%s%d.%02d", value < 0 ? "-" : "", size / kHundred, size % kHundred);
}

QString RatioText(TempoRatio ratio) {
  // Adding half a unit before the division rounds to the nearest hundredth instead of cutting off.
  return HundredthsText((ratio * kHundred + kUnitTempoRatio / 2) / kUnitTempoRatio);
}

QString DurationText(int ticks, int ppq) {
  // With 120 ticks to the beat, 90 gives "90" and 300 gives "2:060".
  if (ticks < ppq) return QString::number(ticks);
  return QString::asprintf("%d:%03d", ticks / ppq, ticks % ppq);
}

QString RelativeTimeText(const Document& document, int64_t ticks) {
  if (ticks <= 0) return QString::number(ticks);
  // The plus marks a count of ticks. Without a sign ReadValue takes the text for a measure, beat
  // and tick.
  if (ticks < document.Ppq()) return '+' + QString::number(ticks);
  return FromSongText(MbtText(document.CurrentSequence(), ticks));
}

// The first two digits after the point.
int FractionInHundredths(std::string_view text) {
  const size_t point = text.find('.');
  if (point == text.npos) return 0;
  std::string digits(text.substr(point + 1, 2));
  digits.erase(std::ranges::find_if_not(digits, IsDigit), digits.end());
  // Padding on the right gives ".5" its worth of 50 hundredths, where the lone digit would read as
  // 5. No digits at all become "00".
  digits.resize(2, '0');
  return static_cast<int>(LeadingNumber(digits));
}

int64_t ReadHundredths(std::string_view text) {
  const int64_t size = std::abs(LeadingNumber(text)) * kHundred + FractionInHundredths(text);
  // The sign comes from the text, since the whole part of "-0.5" is 0 and has none. Its size is 0
  // * 100 + 50, and the answer is -50.
  return platform::Trimmed(text).starts_with('-') ? -size : size;
}

std::optional<int64_t> ReadRatio(std::string_view text) {
  if (text.empty() || !(IsDigit(text[0]) || text[0] == '.')) return std::nullopt;
  return LeadingNumber(text.substr(0, 1)) * kUnitTempoRatio +
         (FractionInHundredths(text) * kUnitTempoRatio + kHundred / 2) / kHundred;
}

int64_t ReadDuration(std::string_view text, int ppq) {
  int64_t ticks = LeadingNumber(text);
  // The separators are tried in the order of the constant, not of the text, and the first one
  // found splits the text once. At 120 ticks to the beat, "1:060" is 1 * 120 + 60 = 180.
  for (const char separator : kTimeSeparators) {
    if (const size_t at = text.find(separator); at != text.npos) {
      ticks = LeadingNumber(text.substr(0, at)) * ppq + LeadingNumber(text.substr(at + 1));
      break;
    }
  }
  // A duration out of range is pulled to the nearest limit, not refused.
  return std::clamp<int64_t>(ticks, 0, kMaxDuration);
}

// The engine's readers write into their text.
int64_t ReadTime(decltype(&SEQMBTSTR2MBT) read, HSEQ sequence, std::string text) {
  Mbt time;
  read(sequence, text.data(), &time.measure, &time.beat, &time.tick);
  return SEQMBT2TICK(sequence, time.measure, time.beat, time.tick);
}

std::optional<int64_t> ReadValue(const Shell& shell, const std::string& text,
                                 const FieldDescriptor& field) {
  const HSEQ sequence = shell.document.CurrentSequence();
  // Only for types whose min and max are limits. A pitch keeps its key signature in min and a
  // TY_MBT its steps, so those must not pass through here.
  const auto within_limits = [&](std::optional<int64_t> value) {
    return value && *value >= field.min && *value <= field.max ? value : std::nullopt;
  };
  switch (ResolveType(shell, field.type)) {
    case TY_INT:
    case TY_SEMITONES:
    case TY_INT100:
    case TY_UNSIGNED:
      return within_limits(LeadingNumber(text));
    case TY_HEX:
      return within_limits(LeadingNumber(text, kHexadecimal));
    case TY_HUNDREDTHS:
      return within_limits(ReadHundredths(text));
    case TY_RATIO:
      return within_limits(ReadRatio(text));
    case TY_PITCH:
      return ParseNoteName(text, shell.settings.base_octave, field.any_octave);
    case TY_DURATION:
      return ReadDuration(text, shell.document.Ppq());
    case TY_RELTIME:
      if (text.find_first_of("+-") != text.npos) return LeadingNumber(text);
      [[fallthrough]];
    case TY_MBT:
      return ReadTime(SEQMBTSTR2MBT, sequence, text);
    case TY_SMPTE:
      return ReadTime(SEQHMSFSTR2MBT, sequence, text);
    default:
      return std::nullopt;
  }
}

// Besides the digits.
std::string_view CharactersOf(FieldType type) {
  switch (type) {
    case TY_INT:
    case TY_SEMITONES:
    case TY_INT100:
      return "-+";
    case TY_HUNDREDTHS:
      return "-+.";
    case TY_RATIO:
      return ".";
    case TY_HEX:
      return "abcdef";
    case TY_PITCH:
      return "abcdefg\" #x?-";
    case TY_MBT:
    case TY_SMPTE:
    case TY_TIME:
    case TY_DURATION:
      return kTimeSeparators;
    case TY_RELTIME:
      return ": |.-+";
    default:
      return "";
  }
}

}  // namespace

FieldType ResolveType(const Shell& shell, FieldType type) {
  if (type != TY_TIME) return type;
  return shell.document.show_smpte_times ? TY_SMPTE : TY_MBT;
}

QString FormatTypedValue(const Shell& shell, const FieldDescriptor& field) {
  const Document& document = shell.document;
  switch (ResolveType(shell, field.type)) {
    case TY_STRING:
      return FromSongText(field.text);
    case TY_INT:
    case TY_SEMITONES:
    case TY_INT100:
    case TY_UNSIGNED:
      return QString::number(field.value);
    case TY_HEX:
      return QString::number(field.value, kHexadecimal);
    case TY_HUNDREDTHS:
      return HundredthsText(field.value);
    case TY_RATIO:
      return RatioText(field.value);
    case TY_PITCH:
      return NoteName(field.value, field.min, shell.settings.base_octave);
    case TY_DURATION:
      return DurationText(field.value, document.Ppq());
    case TY_RELTIME:
      return RelativeTimeText(document, field.value);
    case TY_MBT:
      return FromSongText(MbtText(document.CurrentSequence(), field.value));
    case TY_SMPTE:
      return FromSongText(SmpteText(document.CurrentSequence(), field.value));
    default:
      return {};
  }
}

bool ParseTypedValue(const Shell& shell, const QString& text, FieldDescriptor& field) {
  if (field.type == TY_STRING) {
    // Since max counts the terminator, 16 leaves room for 15 characters. A max of 0 gives an empty
    // text, not a negative length.
    field.text = ToSongText(text).substr(0, std::max(field.max - 1, 0));
    return true;
  }
  const std::optional<int64_t> value = ReadValue(shell, ToSongText(text), field);
  if (value) field.value = *value;
  return value.has_value();
}

bool IsTypedValueChar(QChar character, FieldType type) {
  // CharactersOf lists letters in lower case only. A character outside Latin-1 becomes 0, which is
  // in none of its texts, so only a TY_STRING takes it.
  const char lower = character.toLower().toLatin1();
  return type == TY_STRING || IsDigit(lower) ||
         CharactersOf(type).find(lower) != std::string_view::npos;
}

}  // namespace lumarok
