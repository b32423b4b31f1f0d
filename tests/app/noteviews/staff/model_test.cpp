/*
 * Checks the model beneath the drawing: how events are rounded, tied, split into voices, spelt and
 * given values. Most tests compare the text that Written makes of the first measures, with lengths
 * in 32nds, so 15 ticks are one unit. Two broader tests feed random notes and real songs to
 * ExpectSoundNotation, which looks for rules that must hold whatever the notes are. Options and
 * meters persist between the ExpectWritten calls of a test, while SetNotes replaces the stream
 * each time.
 */
#include <algorithm>
#include <bit>
#include <filesystem>
#include <random>
#include <set>

#include "app/noteviews/staff/model/note_values.h"
#include "app/shell/engine/song_access.h"
#include "tests/app/noteviews/staff/notation_fixture.h"
#include "tests/support/real_songs.h"

namespace lumarok::staff {
namespace {

using namespace test;

class StaffModelTest : public NotationTest {
 protected:
  struct Case {
    Events notes;
    std::string written;
  };

  // The expected text decides how many measures are read: one more than its barlines, so "C5:24 |
  // r8" would read two.
  void ExpectWritten(const std::vector<Case>& cases) {
    for (const auto& [notes, written] : cases) {
      SetNotes(notes);
      EXPECT_EQ(Written(1 + std::ranges::count(written, '|')), written);
    }
  }

  // Lays out and engraves the song from end to end. Each voice must fill its measure with values
  // that have a symbol, and each note must begin exactly once.
  void ExpectSoundNotation() {
    // Counts how often each note begins, by track and event index. A multiset keeps duplicates, so
    // a note drawn twice shows up as 2.
    std::multiset<std::pair<int, uint32_t>> begun;
    // Each window starts where the last one ended, which needs at least one measure per window to
    // advance. The bound goes a quarter past the end, so that a late note rounded over a barline,
    // as from 470 to 480, can still be met.
    for (uint32_t tick = 0; tick <= document_.End() + document_.Ppq();) {
      const MeasureWindow window = Window({tick});
      for (const SpacedMeasure& measure : window.measures) {
        for (const StaffMeasure& staff : measure.staves) {
          ASSERT_TRUE(IsWellFormed(staff.voices, measure.meter))
              << "measure " << measure.number << ": " << Describe(staff);
        }
        tick += measure.Ticks();
      }
      for (const Notehead& head : EngraveSystem(score_, window, MeasureNumbers::Everywhere).heads) {
        // Keyed by track and not by staff, as one track may have two staves.
        const int track = score_.staves.TrackOfStaff(head.staff).track;
        // Heads that continue a tie are left out, so a note held over three measures counts once.
        if (!head.note.continues_tie) begun.emplace(track, head.note.event_index);
      }
    }
    for (const StaffTrackEntry& entry : score_.staves.Tracks()) {
      for (const auto& [index, event] : EventsBetween(document_.StreamOf(entry.track))) {
        // IsNote() compares as 1 or 0: a note must have begun exactly once, and any other event
        // never.
        ASSERT_EQ(begun.count({entry.track, index}), event.IsNote()) << "at " << event.Time();
      }
    }
  }

  // An empty measure passes at once; otherwise each voice must add up to the meter on its own.
  static bool IsWellFormed(const Voices& voices, const Meter& meter) {
    return IsEmptyMeasure(voices) || std::ranges::all_of(voices, [&](const Voice& voice) {
             int length = 0;
             for (const NoteSlot& slot : voice) {
               // Without its dot a value must be a power of two up to a whole, so 12 passes as 8.
               // Zero has no bit set and fails.
               const unsigned plain = Undotted(slot.Value());
               if (!std::has_single_bit(plain) || plain > kWhole) return false;
               // Adds the length and not the value, as they differ in a triplet: three eighths of
               // value 4 take up 8 units, not 12.
               length += slot.length;
             }
             return length == meter.Length();
           });
  }
};

TEST_F(StaffModelTest, RoundsToTheGridAndTiesOverBarlines) {
  // A length without a single symbol is split and tied: 300 ticks are 20 units, written 16~ and 4.
  // Onsets 0, 3 and 5 round together into one chord. The last case is an empty measure because a
  // controller is no note and key 200 is above 127.
  ExpectWritten({
      {{}, "r32"},
      {{Note(0, 72, 40), Note(40, 72, 40), Note(80, 72, 40), Note(360, 72, 480)},
       "3[C6:4 C6:4 C6:4] r8 r8 C6:8~ | C6:24 r8"},
      {{Note(470, 60, 120)}, "r32 | C5:8 r8 r16"},
      {{Note(10, 60, 460)}, "C5:32 | r32"},
      {{Note(120, 60, 240)}, "r8 C5:16 r8"},
      {{Note(0, 60, 120), Note(360, 60, 120)}, "C5:8 r8 r8 C5:8"},
      {{Note(0, 60, 300), Note(300, 62, 180)}, "C5:16~ C5:4 D5:12"},
      {{Note(0, 64, 480), Note(3, 60, 475), Note(5, 67, 470)}, "C5+E5+G5:32"},
      {{EventRecord::Make(0, 0xB0, 7, 100), Note(0, 200, 120)}, "r32"},
  });
}

TEST_F(StaffModelTest, FindsTripletsOnlyWhereTheyBeginAndTheGridTellsThemApart) {
  // Notes of 5 ticks still form a triplet, since their onsets at 0, 40 and 80 count. The same
  // spacing from 60 does not begin on a beat, so 100 and 140 round to 90 and 150.
  ExpectWritten({
      {{Note(240, 60, 80), Note(320, 62, 80), Note(400, 64, 80)}, "r16 3[C5:8 D5:8 E5:8]"},
      {{Note(0, 60, 5), Note(40, 62, 5), Note(80, 64, 5)}, "3[C5:4 D5:4 E5:4] r8 r16"},
      {{Note(60, 60, 40), Note(100, 62, 40), Note(140, 64, 40)}, "r4 C5:2 D5:2~ D5:2 E5:6 r16"},
  });
  // On this coarser grid the triplet is lost: the first two notes fall together at 0 and the third
  // at 60.
  score_.options.resolution_shift = 1;
  ExpectWritten({{{Note(0, 60, 40), Note(40, 62, 40), Note(80, 64, 40)}, "C5+D5:4 E5:4 r8 r16"}});
}

TEST_F(StaffModelTest, FillAndTrimSaveRestsAndVoices) {
  const Events short_note = {Note(0, 60, 60)};
  const Events overlap = {Note(0, 60, 270), Note(240, 64, 240)};
  // Filling lengthens the eighth to a quarter, and trimming cuts 270 ticks back to 240, where the
  // next note begins, so that one voice is enough.
  ExpectWritten({{short_note, "C5:8 r8 r16"}, {overlap, "C5:16 E5:16"}});
  // Cutting the first would leave its tie hanging.
  ExpectWritten({{{Note(0, 60, 960), Note(420, 64, 60)}, "C5:32~ / r24 r4 E5:4 | C5:32"}});
  score_.options.fill = score_.options.trim = false;
  // With both off, 270 ticks stay 18 units, written 16~ and 2, and the overlapping note needs a
  // second voice.
  ExpectWritten({{short_note, "C5:4 r4 r8 r16"}, {overlap, "C5:16~ C5:2 r6 r8 / (r16) E5:16"}});
}

TEST_F(StaffModelTest, PutsLowerNotesInEarlierVoicesAndSharesRests) {
  // A rest in parentheses is shared with the other voice and hidden. In the third case key 76 lies
  // above 66, the middle of 60 and 72, and so goes to the upper voice.
  ExpectWritten({
      {{Note(0, 72, 240), Note(0, 60, 120)}, "C5:8 r8 (r16) / C6:16 r16"},
      // The long notes cross the short ones at the half.
      {{Note(0, 60, 240), Note(0, 67, 120), Note(240, 72, 240), Note(240, 64, 120)},
       "C5:16 E5:8 r8 / G5:8 r8 C6:16"},
      // A lone note before the first pair goes by the middle of that pair.
      {{Note(0, 76, 120), Note(240, 60, 240), Note(240, 72, 120)}, "(r16) C5:16 / E6:8 r8 C6:8 r8"},
      // A triplet moves from voice to voice only as a whole.
      {{Note(0, 79, 30), Note(0, 60, 40), Note(0, 84, 480), Note(40, 62, 40), Note(80, 64, 40)},
       "3[C5+G6:4 D5:4 E5:4] r8 r16 / C7:32"},
  });
}

TEST_F(StaffModelTest, AnAccidentalHoldsToTheBarlineInItsOwnVoice) {
  // The second F sharp needs no sign, the return to F needs a natural, and the barline makes the
  // sharp necessary again. In the second case the other voice repeats the sharp.
  ExpectWritten({
      {{Note(0, 66, 120), Note(120, 66, 120), Note(240, 65, 120), Note(360, 65, 120),
        Note(480, 66, 480)},
       "F#5:8 F5:8 Fn5:8 F5:8 | F#5:32"},
      {{Note(0, 66, 480), Note(240, 66, 120)}, "F#5:32 / r16 F#5:8 r8"},
  });
  SetMeter(1, 4, 4, /*key=*/2);
  ExpectWritten({{{Note(0, 66, 240), Note(240, 65, 240)}, "F5:16 Fn5:16"}});
  // Set after ExpectWritten, as SetNotes makes a new stream. An offset of 2 turns the two sharps
  // of the staff into none, so the same notes now show their accidentals.
  SEQSETSTREAMPARAM(document_.StreamOf(0), StreamKeyOffset, 2);
  EXPECT_EQ(Window().measures[0].staves[0].key, 0);
  EXPECT_EQ(Written(), "F#5:16 Fn5:16");

  SetMeter(1, 4, 4, /*key=*/7);
  // In seven sharps key 0 is a B sharp whose letter belongs to the octave below, hence B-1, and
  // key 127 is an F with a double sharp.
  ExpectWritten({{{Note(0, 0, 240), Note(240, 127, 240)}, "B-1:16 Fx10:16"}});
}

TEST_F(StaffModelTest, ANoteFromBeforeTheWindowComesInTied) {
  // The note ends a quarter into measure 6 and the window opens at measure 5: one whole tied in,
  // then one quarter.
  SetNotes({Note(0, 60, 5 * 480 + 120)});
  const Engraving engraving = EngraveSystem(score_, Window({4 * 480}), MeasureNumbers::Everywhere);
  ASSERT_EQ(engraving.heads.size(), 2u);
  EXPECT_TRUE(engraving.heads[0].note.continues_tie);
  EXPECT_EQ(engraving.heads[1].value, kQuarter);
}

TEST(NoteValuesTest, ShowTheBeatsOfEachMeter) {
  using enum SlotKind;
  // Meters are beats and the length of a beat; positions and lengths are in 32nds. The value is
  // the first one to write, and the remainder is left for what follows. A chord of 8 at 4 stays
  // whole, but at 12 it is cut to 4 so that the middle of the measure at 16 shows. Rests are split
  // more readily than chords.
  const struct {
    Meter meter;
    SlotKind kind;
    int position, length, value;
  } cases[] = {
      {{4, 8}, Chord, 0, 24, 24},  {{4, 8}, Chord, 8, 24, 24},   {{4, 8}, Rest, 8, 24, 8},
      {{4, 8}, Chord, 0, 12, 12},  {{4, 8}, Rest, 0, 12, 8},     {{4, 8}, Chord, 8, 12, 8},
      {{4, 8}, Chord, 4, 8, 8},    {{4, 8}, Chord, 12, 8, 4},    {{4, 8}, Chord, 2, 4, 4},
      {{4, 8}, Chord, 6, 4, 2},    {{4, 8}, Chord, 1, 7, 3},     {{4, 8}, Chord, 4, 6, 4},
      {{3, 8}, Chord, 0, 24, 24},  {{3, 8}, Rest, 0, 16, 8},     {{6, 4}, Chord, 0, 24, 24},
      {{6, 4}, Chord, 8, 8, 4},    {{9, 4}, Rest, 0, 24, 12},    {{9, 4}, Chord, 12, 24, 24},
      {{12, 4}, Chord, 0, 48, 48}, {{7, 16}, Chord, 0, 112, 48},
  };
  for (const auto& [meter, kind, position, length, value] : cases) {
    EXPECT_EQ(ChooseNoteValue(position, length, kind, meter), value)
        << meter.beats << " beats: " << length << " at " << position;
  }
}

TEST_F(StaffModelTest, ProposesStavesByTheRangeOfTheNotes) {
  const auto propose = [&](const Events& notes, int empty_split = 60) {
    return ProposeStaves(0, AddStream(song_, notes), empty_split);
  };
  // The middle of 50 and 69 is 59.5, below middle C; that of 51 and 69 is 60, which already takes
  // the treble clef.
  EXPECT_EQ(propose({Note(0, 50), Note(1, 69)}).clefs, ClefChoice::Bass);
  EXPECT_EQ(propose({Note(0, 51), Note(1, 69)}).clefs, ClefChoice::Treble);
  EXPECT_EQ(propose({Note(0, 48), Note(1, 72)}), (StaffTrackEntry{0, ClefChoice::Grand, 60}));
  // An empty track takes the given split, and a split at either end of the key range leaves just
  // one staff.
  EXPECT_EQ(propose({}, 55), (StaffTrackEntry{0, ClefChoice::Grand, 55}));
  EXPECT_EQ(propose({}, 0).clefs, ClefChoice::Treble);
  EXPECT_EQ(propose({}, 127).clefs, ClefChoice::Bass);
}

TEST_F(StaffModelTest, AnyNotesInAnyMeterFillTheirMeasures) {
  std::minstd_rand random(1);
  for (int round = 0; round < 300 && !HasFailure(); ++round) {
    SCOPED_TRACE(round);
    SetNotes({});
    // A multiple of 24 from 24 to 480, so that the divisions for step below leave no remainder and
    // step is at least 1.
    SEQSETPPQ(song_, 24 * (1 + random() % 20));
    for (int measure = 1; measure < 6; ++measure) {
      SetMeter(measure, 1 + random() % 12, 4 << random() % 4, int(random() % 15) - 7);
    }
    score_.options = {int(random() % 4), random() % 2 == 0, random() % 2 == 0, random() % 2 == 0};
    // Odd rounds use a 24th of a quarter, which falls beside the grid as well as on it; even
    // rounds use a 3rd, 6th or 12th, which favours triplets.
    const int step = document_.Ppq() / (round % 2 ? 24 : 3 << random() % 3);
    Events notes;
    // The advance may be 0, which builds chords. About one note in four gets a length of 0 to 39
    // steps, the others one step.
    for (uint32_t time = 0; notes.size() < 60; time += step * (random() % (round % 2 ? 12 : 2))) {
      notes.push_back(Note(time, 50 + random() % 30, step * (random() % 4 ? 1 : random() % 40)));
    }
    SetNotes(notes);
    ExpectSoundNotation();
  }
}

TEST_F(StaffModelTest, RealSongsFillTheirMeasures) {
  int count = 0;
  for (const std::filesystem::path& file : RealSongFiles()) {
    SCOPED_TRACE(file);
    document_.Reset(SEQLOADMIDIFILE(file.c_str(), 0));
    ASSERT_TRUE(CanNotateMeters(score_.Sequence()));
    score_.options.resolution_shift = 2 + count++ % 2;
    for (const HSTREAM stream : lumarok::StreamsOf(score_.Sequence())) {
      // The streams take turns as track 0, and the staves are emptied first because Append would
      // add to those of the stream before.
      document_.tracks[0].stream = stream;
      score_.staves = {};
      score_.staves.Append(ProposeStaves(0, stream, kMiddleC));
      ExpectSoundNotation();
    }
    SEQDESTROYSEQ(score_.Sequence());
  }
  // Without this the test would pass when no songs are found.
  EXPECT_GT(count, 20);
}

}  // namespace
}  // namespace lumarok::staff
