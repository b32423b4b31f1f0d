/*
 * Checks the conversion between field values and their text, and the stepping of values by single
 * keys. The field type selects the rules, while the song and the settings supply the time base and
 * the octave numbering. Parsing and stepping write into the descriptor they are given, so the
 * tables are walked by copy and each case starts from its own value.
 */
#include "app/shell/dialogs/typed_value.h"

#include "app/shell/settings/settings.h"
#include "tests/support/program_fixture.h"

namespace lumarok {
namespace {

using TypedValueTest = test::ProgramTest;

FieldDescriptor Field(FieldType type, int min = 0, int max = 0) {
  return {.type = type, .min = min, .max = max};
}

TEST_F(TypedValueTest, EachValueIsShownAsTextThatCanBeTypedAndReadBack) {
  // Shifts the octave numbers, so that pitch 1 reads C#-2.
  Shell().settings.base_octave = -2;
  // A beat has 120 ticks and a measure 480, so 610 = 480 + 120 + 10 is 2:02:010. Ratios count in
  // 64ths: 96 is 1.50, and 3.98 must round back up to 255. SMPTE runs at 200 ticks and 30 frames a
  // second, which makes 300 one second and 15 frames. A relative time from one beat upwards is
  // shown as a position, a shorter one as signed ticks.
  const struct {
    FieldDescriptor field;
    int64_t value;
    QString text;
  } cases[] = {
      {Field(TY_INT, -9, 9), -5, "-5"},
      {Field(TY_INT100, -8192, 8191), -100, "-100"},
      {Field(TY_UNSIGNED, 0, 65535), 65535, "65535"},
      {Field(TY_HEX, 0, 255), 0xF7, "f7"},
      {Field(TY_HUNDREDTHS, -999, 25000), 12005, "120.05"},
      {Field(TY_HUNDREDTHS, -999, 25000), -50, "-0.50"},
      {Field(TY_RATIO, 1, 255), 96, "1.50"},
      {Field(TY_RATIO, 1, 255), 255, "3.98"},
      {Field(TY_PITCH, 1), 1, "C#-2"},
      {Field(TY_DURATION), 100, "100"},
      {Field(TY_DURATION), 130, "1:010"},
      {Field(TY_MBT), 610, "2:02:010"},
      {Field(TY_TIME), 480, "2:01:000"},
      {Field(TY_SMPTE), 300, "00:00:01:15"},
      {Field(TY_RELTIME), 0, "0"},
      {Field(TY_RELTIME), -300, "-300"},
      {Field(TY_RELTIME), 30, "+30"},
      {Field(TY_RELTIME), 120, "1:02:000"},
  };
  for (auto [field, value, text] : cases) {
    SCOPED_TRACE(text.toStdString());
    for (const QChar character : text) EXPECT_TRUE(IsTypedValueChar(character, field.type));
    EXPECT_TRUE(ParseTypedValue(Shell(), text, field));
    EXPECT_EQ(field.value, value);
    EXPECT_EQ(FormatTypedValue(Shell(), field), text);
  }

  Song().show_smpte_times = true;
  EXPECT_EQ(FormatTypedValue(Shell(), {.type = TY_TIME, .value = 300}), "00:00:01:15");
}

TEST_F(TypedValueTest, ReadsLooseTextAndChecksTheRangeOfTheWholeNumber) {
  // Differs from every expected result below, so a refused text that still wrote a value would be
  // noticed.
  constexpr int64_t kUntouched = 7;
  // Several numbers would fall into range if they were cut to a narrower type first: 65540 leaves
  // 4 in 16 bits, 18446744073709551620 leaves 4 in 64 bits, and 775.36 is 77536, which leaves
  // 12000. Durations are capped at 65535 instead of refused. A pitch for any octave is 128 plus
  // the note, so D gives 130.
  const struct {
    FieldDescriptor field;
    const char* text;
    std::optional<int64_t> value;
  } cases[] = {
      {Field(TY_INT, 0, 16), " +12x", 12},
      {Field(TY_INT, 0, 16), "", 0},
      {Field(TY_INT, 0, 16), "17", {}},
      {Field(TY_INT, 0, 16), "65540", {}},
      {Field(TY_INT, 0, 16), "18446744073709551620", {}},
      {Field(TY_UNSIGNED, 0, 65535), "-1", {}},
      {Field(TY_HUNDREDTHS, 1000, 25000), "12.5", 1250},
      {Field(TY_HUNDREDTHS, 1000, 25000), "12.345", 1234},
      {Field(TY_HUNDREDTHS, 1000, 25000), "12", 1200},
      {Field(TY_HUNDREDTHS, 1000, 25000), "775.36", {}},
      {Field(TY_RATIO, 1, 255), ".5", 32},
      {Field(TY_RATIO, 1, 255), "10.00", 64},
      {Field(TY_RATIO, 1, 255), "x.5", {}},
      {Field(TY_RATIO, 1, 255), "4", {}},
      {Field(TY_DURATION), "1 10", 130},
      {Field(TY_DURATION), "1|10", 130},
      {Field(TY_DURATION), "1.10", 130},
      {Field(TY_DURATION), "65540", 65535},
      {Field(TY_PITCH), "D?", {}},
      {{.type = TY_PITCH, .any_octave = true}, "D?", 130},
      {Field(TY_MBT), "3", 960},
  };
  for (auto [field, text, value] : cases) {
    field.value = kUntouched;
    EXPECT_EQ(ParseTypedValue(Shell(), text, field), value.has_value()) << text;
    EXPECT_EQ(field.value, value.value_or(kUntouched)) << text;
  }

  // The text is stored in Windows-1252, where the umlaut takes one byte, and max 5 leaves room for
  // four bytes.
  FieldDescriptor name = Field(TY_STRING, 0, 5);
  EXPECT_TRUE(ParseTypedValue(Shell(), "Flöten", name));
  EXPECT_EQ(name.text, "Fl\xF6t");
}

TEST_F(TypedValueTest, StepsByTheRulesOfItsType) {
  // Plain numbers stop at the limit, as 13 + 10 gives 16, but an octave that does not fit is not
  // taken at all: 20 + 12 exceeds 24 and stays 20. Measure times go to the neighbouring beat, 130
  // to 240 or 120. A relative time of 239 goes back by 10 ticks, one of 240 by a whole beat.
  const struct {
    FieldDescriptor field;
    int64_t from;
    char key;
    int64_t to;
  } cases[] = {
      {Field(TY_INT, 0, 16), 3, ']', 13},
      {Field(TY_INT, 0, 16), 13, ']', 16},
      {Field(TY_INT, 0, 16), 3, '(', 3},
      {Field(TY_UNSIGNED, 0, 16), 0, '-', 0},
      {Field(TY_INT100, -8192, 8191), 0, '[', -100},
      {Field(TY_SEMITONES, -24, 24), 20, ']', 20},
      {Field(TY_SEMITONES, -24, 24), 20, '[', 8},
      {Field(TY_PITCH), 120, ']', 120},
      {Field(TY_PITCH), 5, '[', 5},
      {Field(TY_PITCH), 127, '+', 127},
      {Field(TY_PITCH), 60, ']', 72},
      {Field(TY_HUNDREDTHS, 0, 25000), 10000, '+', 10100},
      {Field(TY_HUNDREDTHS, 0, 25000), 10000, '[', 9000},
      {Field(TY_HUNDREDTHS, 0, 25000), 10000, ')', 10010},
      {Field(TY_HUNDREDTHS, 0, 25000), 10000, '{', 9999},
      {Field(TY_MBT), 130, ']', 240},
      {Field(TY_MBT), 130, '[', 120},
      {Field(TY_MBT), 0, '-', 0},
      {Field(TY_MBT, 30, 480), 20, '-', 20},
      {Field(TY_MBT, 30, 480), 20, ']', 500},
      {Field(TY_SMPTE), 0, '+', 7},
      {Field(TY_SMPTE), 3, '-', 3},
      {Field(TY_SMPTE), 300, ']', 400},
      {Field(TY_SMPTE), 500, '[', 200},
      {Field(TY_SMPTE), 100, '[', 100},
      {Field(TY_DURATION, 0, 100), 100, '+', 100},
      {Field(TY_DURATION, 0, 100), 100, ']', 130},
      {Field(TY_DURATION, 0, 100), 20, '[', 0},
      {Field(TY_RELTIME), 100, ']', 110},
      {Field(TY_RELTIME), 115, ']', 120},
      {Field(TY_RELTIME), 239, '[', 229},
      {Field(TY_RELTIME), 240, '[', 120},
      {Field(TY_RELTIME), -16777215, '-', -16777215},
  };
  for (auto [field, from, key, to] : cases) {
    field.value = from;
    // The result tells whether the key is a step key for this type, not whether the value moved,
    // so it is true at a limit as well.
    EXPECT_TRUE(StepTypedValue(Shell(), key, field));
    EXPECT_EQ(field.value, to) << "type " << field.type << ": " << from << ' ' << key;
  }

  FieldDescriptor text = Field(TY_STRING), number = Field(TY_INT);
  EXPECT_FALSE(StepTypedValue(Shell(), '+', text));
  EXPECT_FALSE(StepTypedValue(Shell(), '*', number));
}

// A field steps from its text, so no frame may round back to the one before.
TEST_F(TypedValueTest, SteppingAnSmpteTextVisitsEveryFrame) {
  QString text = "00:00:00:00";
  // A frame lasts 200 / 30 = 6.67 ticks. Frame 1 therefore has to become tick 7, because tick 6
  // would be shown as frame 0 again and the stepping would never get further.
  for (int frame = 1; frame < 30; ++frame) {
    FieldDescriptor field = Field(TY_SMPTE);
    ParseTypedValue(Shell(), text, field);
    StepTypedValue(Shell(), '+', field);
    text = FormatTypedValue(Shell(), field);
    ASSERT_EQ(text, QString::asprintf("00:00:00:%02d", frame));
  }
}

}  // namespace
}  // namespace lumarok
