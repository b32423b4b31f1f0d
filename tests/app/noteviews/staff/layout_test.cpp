/*
 * Checks the drawn side of the staff view: a test writes a few notes into track 0, engraves them
 * and compares the resulting marks with a short string or exact rectangles. Most tests go through
 * Engrave, which takes the first measure, and then pick marks of one shape with ShapesOf. Stems
 * and the bracket check stop one stage earlier and read the symbols and beam groups of
 * LayOutVoice. The meter, notes and score_.options stay set within a test, so each later
 * expectation builds on what the earlier lines left. Times are in ticks, 120 to the quarter and
 * 480 to a 4/4 measure.
 */
#include <algorithm>

#include "app/noteviews/staff/layout/voice_layout.h"
#include "tests/app/noteviews/staff/notation_fixture.h"

namespace lumarok::staff {
namespace {

using namespace test;
using testing::ElementsAre;

// Each note begins where the one before ends, so no rests fall between them: Repeated(6, 60, 120)
// fills 120 to 480 with eighths.
Events Repeated(int count, int ticks, uint32_t from = 0) {
  Events notes;
  for (int i = 0; i < count; ++i) notes.push_back(Note(from + i * ticks, 65, ticks));
  return notes;
}

// Keeps the order of the marks, which the callers that take back() or at(0) rely on.
template <typename Shape>
std::vector<Shape> ShapesOf(const std::vector<Mark>& marks) {
  std::vector<Shape> shapes;
  for (const Mark& mark : marks) {
    if (const auto* shape = std::get_if<Shape>(&mark.shape)) shapes.push_back(*shape);
  }
  return shapes;
}

// As the font's characters.
std::string GlyphsOf(const std::vector<Mark>& marks) {
  std::string text;
  for (const PlacedGlyph& placed : ShapesOf<PlacedGlyph>(marks)) text += char(placed.glyph);
  return text;
}

class StaffLayoutTest : public NotationTest {
 protected:
  // The first measure alone.
  Engraving Engrave(const Events& notes) {
    // A window of width 0 still holds one measure, since the measure that does not fit is kept as
    // the last.
    SetNotes(notes);
    return EngraveSystem(score_, Window({}, 0), MeasureNumbers::Everywhere);
  }

  // Each chord as its stem, ^ or v, with the beamed ones in brackets.
  std::string Stems(const Events& notes, int voice = 0) {
    SetNotes(notes);
    const MeasureWindow window = Window();
    const VoiceLayout layout =
        LayOutVoice(window.measures[0], 0, voice, Clef::Treble, score_.options.beam_rests);
    std::string text;
    for (size_t i = 0; i < layout.symbols.size(); ++i) {
      const Symbol& symbol = layout.symbols[i];
      // A beam is a run of symbol indices. With first 0 and count 4 it opens before symbol 0 and
      // closes after symbol 3, where first + count equals i + 1.
      if (std::ranges::count(layout.beams, i, &SymbolGroup::first)) text += '[';
      text += !symbol.chord ? '.' : symbol.stem_up ? '^' : 'v';
      for (const SymbolGroup& beam : layout.beams) {
        if (beam.first + beam.count == i + 1) text += ']';
      }
    }
    return text;
  }

  // Each stem of the measure, left to right, as the number of beams that reach it from the left
  // and from the right: "0/1 2/0" is a dotted eighth and a sixteenth.
  std::string BeamsAtStems(const Events& notes) {
    constexpr qreal kBeamThickness = kSpace / 2;  // Rests and ledger lines have other heights.
    std::vector<QRectF> stems;
    std::vector<QRectF> beams;
    for (const Bar& bar : ShapesOf<Bar>(Engrave(notes).music)) {
      // Bars carry no kind, so size tells them apart: a stem is as wide as metrics_.line, and a
      // beam is kSpace / 2 = 4 high.
      if (bar.rect.width() == metrics_.line) stems.push_back(bar.rect);
      if (bar.rect.height() == kBeamThickness) beams.push_back(bar.rect);
    }
    std::ranges::sort(stems, {}, [](const QRectF& stem) { return stem.left(); });
    std::string text;
    for (const QRectF& stem : stems) {
      const qreal x = stem.left();
      // A beam runs from the left edge of its first stem to the right edge of its last. The strict
      // left test leaves out a beam that begins at this stem, and the test below leaves out one
      // that ends here, so a stub counts on one side only.
      const auto from_left = std::ranges::count_if(
          beams, [&](const QRectF& beam) { return beam.left() < x && beam.right() > x; });
      const auto from_right = std::ranges::count_if(beams, [&](const QRectF& beam) {
        return beam.left() <= x && beam.right() > x + metrics_.line;
      });
      text +=
          (text.empty() ? "" : " ") + std::to_string(from_left) + "/" + std::to_string(from_right);
    }
    return text;
  }

  // The middle of a step of the treble staff.
  qreal Y(int step) { return 10 * kSpace + 0.5 + (45 - step) * kSpace / 2.0; }
};

TEST_F(StaffLayoutTest, BeamsFollowTheMeter) {
  // In 4/4 eighths are beamed by the half measure, so the six that begin at 120 below split at 240
  // into two and four. Sixteenths and triplets are beamed by the quarter.
  EXPECT_EQ(Stems(Repeated(8, 60)), "[^^^^][^^^^]");
  EXPECT_EQ(Stems(Repeated(6, 60, 120)), ".[^^][^^^^]");
  EXPECT_EQ(Stems(Repeated(8, 30)), "[^^^^][^^^^].");
  EXPECT_EQ(Stems(Repeated(6, 40)), "[^^^][^^^].");
  // The whole 3/4 measure takes one beam, while 2/4 is beamed by the quarter and 6/8 by three
  // eighths.
  SetMeter(1, 3, 4);
  EXPECT_EQ(Stems(Repeated(6, 60)), "[^^^^^^]");
  SetMeter(1, 2, 4);
  EXPECT_EQ(Stems(Repeated(4, 60)), "[^^][^^]");
  SetMeter(1, 6, 8);
  EXPECT_EQ(Stems(Repeated(6, 60)), "[^^^][^^^]");

  // The 6/8 meter set above still holds, so the measure is 360 ticks: three eighths at 0, 120 and
  // 240, each with an eighth rest after it. Filling is turned off because it would lengthen the
  // notes over those rests. With beam_rests the first group of 180 ticks joins over its rest; the
  // second has a single note and gets no beam.
  const Events with_rests = {Note(0, 65, 60), Note(120, 65, 60), Note(240, 65, 60)};
  score_.options.fill = false;
  EXPECT_EQ(Stems(with_rests), "^.^.^.");
  score_.options.beam_rests = true;
  EXPECT_EQ(Stems(with_rests), "[^.^].^.");
}

// A shorter value's extra beams join the note it pairs with, or stand as a stub that points
// into its own pair: they never reach past a neighbour that they do not join.
TEST_F(StaffLayoutTest, ExtraBeamsJoinTheNotesOfTheirPairOrPointIntoIt) {
  // The cases go down to notes of 15 ticks, 32nds with three beams, so the grid must be fine
  // enough to keep them apart.
  score_.options.resolution_shift = 3;
  struct Case {
    int beats, unit;
    Events notes;  // In ticks of a 120th quarter: an eighth is 60.
    const char* beams;
  };
  // In "0/2 1/1 2/0" the sixteenths at 0 and 90 stand around an eighth. Their second beams are
  // stubs that point inward, and the eighth sees only the main beam on either side. In the run of
  // eight 32nds only the main beam crosses the middle at 60, hence "3/1 1/3".
  const Case kCases[] = {
      {4, 4, {Note(0, 65, 60), Note(60, 65, 30), Note(90, 65, 30)}, "0/1 1/2 2/0"},
      {4, 4, {Note(0, 65, 30), Note(30, 65, 30), Note(60, 65, 60)}, "0/2 2/1 1/0"},
      {4, 4, {Note(0, 65, 90), Note(90, 65, 30)}, "0/1 2/0"},
      {4, 4, {Note(0, 65, 30), Note(30, 65, 90)}, "0/2 1/0"},
      {4, 4, {Note(0, 65, 30), Note(30, 65, 60), Note(90, 65, 30)}, "0/2 1/1 2/0"},
      {4,
       4,
       {Note(0, 65, 30), Note(30, 65, 15), Note(45, 65, 15), Note(60, 65, 60)},
       "0/2 2/3 3/1 1/0"},
      {4, 4, Repeated(8, 15), "0/3 3/3 3/3 3/1 1/3 3/3 3/3 3/0"},
      {6, 8, {Note(0, 65, 90), Note(90, 65, 30), Note(120, 65, 60)}, "0/1 2/1 1/0"},
      {6,
       8,
       {Note(0, 65, 60), Note(60, 65, 30), Note(90, 65, 30), Note(120, 65, 60)},
       "0/1 1/2 2/1 1/0"},
  };
  for (const Case& test : kCases) {
    // Setting measure 1 clears the whole meter map, so no case inherits a meter from the one
    // before.
    SetMeter(1, test.beats, test.unit);
    EXPECT_EQ(BeamsAtStems(test.notes), test.beams) << test.beams;
  }
}

// What is drawn grey while the note is moved: heads as their glyphs, stems as |, beams as =.
TEST_F(StaffLayoutTest, ANoteOwnsItsStemWithItsFlagOrStubButAChordSharesThem) {
  // Without filling, the eighth at 120 stays an eighth before the rest at 180 and so keeps its
  // flag.
  score_.options.fill = false;
  const Engraving engraving = Engrave(
      {Note(0, 65, 90), Note(90, 65, 30), Note(120, 65, 60), Note(240, 65, 60), Note(240, 69, 60)});
  const auto owned = [&](uint32_t event_index) {
    std::string text;
    for (const Mark& mark : engraving.music) {
      // Events are numbered in the order they are given, so 3 and 4 are the two notes of the chord
      // at 240. Their common stem belongs to neither.
      if (mark.owner != NoteId{0, event_index}) continue;
      if (const auto* glyph = std::get_if<PlacedGlyph>(&mark.shape)) text += char(glyph->glyph);
      if (const auto* bar = std::get_if<Bar>(&mark.shape)) {
        // Any bar that is not a stem prints as =. Keys 65 and 69 lie within the staff and need no
        // ledger lines, so here it can only be a beam or stub.
        text += bar->rect.width() == metrics_.line ? '|' : '=';
      }
      if (std::holds_alternative<Dot>(mark.shape)) text += '.';
    }
    return text;
  };
  EXPECT_EQ(owned(0), "q.|") << "the beam that joins it is shared";
  EXPECT_EQ(owned(1), "q|=");
  EXPECT_EQ(owned(2), "qc|");
  EXPECT_EQ(owned(3), "q");
  EXPECT_EQ(owned(4), "q");
}

TEST_F(StaffLayoutTest, StemsPointToTheMiddleOrAwayFromTheOtherVoice) {
  // The middle line is step 41. Key 69 at step 40 points up and 71 at step 41 points down. In the
  // chord, 60 is six steps below the middle and 79 five above, so the farther note turns the stem
  // up.
  EXPECT_EQ(Stems({Note(0, 69, 120), Note(120, 71, 120), Note(240, 60, 240), Note(240, 79, 240)}),
            "^v^");
  const Events two_voices = {Note(0, 60, 240), Note(0, 79, 120), Note(240, 60, 240)};
  EXPECT_EQ(Stems(two_voices, 0), "v^");  // The second note is alone.
  EXPECT_EQ(Stems(two_voices, 1), "^..");
  // The upper voice also has a rest for the second half, but it is shared and not drawn. The last
  // glyph is therefore the quarter rest at 120, raised two steps from the middle line to clear the
  // lower voice.
  const PlacedGlyph rest = ShapesOf<PlacedGlyph>(Engrave(two_voices).music).back();
  EXPECT_EQ(rest.glyph, Glyph::QuarterRest);
  EXPECT_EQ(rest.origin.y(), Y(43));
}

TEST_F(StaffLayoutTest, EachValueHasItsSymbols) {
  score_.options = {.resolution_shift = 3, .fill = false};
  const Engraving dotted_half = Engrave({Note(0, 66, 360), Note(360, 72, 15)});
  // After the 15-tick note 105 ticks remain, written as a dotted sixteenth rest of 45 and an
  // eighth rest of 60. Dots are shapes of their own and do not appear in the glyph string.
  EXPECT_EQ(GlyphsOf(dotted_half.music), "h#qlts");
  EXPECT_EQ(ShapesOf<Dot>(dotted_half.music).size(), 2u);  // The first rest has one too.
  EXPECT_EQ(GlyphsOf(Engrave({Note(0, 60, 480)}).music), "w");
  EXPECT_EQ(GlyphsOf(Engrave({Note(60, 65, 60), Note(450, 65, 30)}).music), "sqcrrsqe");
}

TEST_F(StaffLayoutTest, HeadsSitOnTheirStepsAndStemsReachFromThemToTheBeam) {
  const Engraving engraving = Engrave({Note(0, 60, 90), Note(90, 67, 30), Note(120, 64, 360)});
  const QRectF low = engraving.heads[0].rect;
  const QRectF high = engraving.heads[1].rect;
  EXPECT_EQ(low.center().y(), Y(35));
  EXPECT_EQ(high.center().y(), Y(39));

  // Y gives the centre of a line one pixel thick, so half a pixel less is the top edge of the top
  // line, at 80.
  const qreal beam = Y(45) - 0.5;
  std::vector<QRectF> bars;
  for (const Bar& bar : ShapesOf<Bar>(engraving.music)) bars.push_back(bar.rect);
  const auto stem_of = [&](const QRectF& head) {
    return QRectF(QPointF(head.right() - 1, beam), QPointF(head.right(), head.center().y() - 1.5));
  };
  const QRectF ledger(low.left() - 3, Y(35) - 0.5, low.width() + 6, 1);
  const QRectF main_beam(QPointF(low.right() - 1, beam), QPointF(high.right(), beam + 4));
  // The second beam starts 6 below the top of the main one, which leaves a gap of 2. It ends at
  // the right edge of its stem, so the stub points left, towards the dotted note.
  const QRectF stub(QPointF(high.left() - 1, beam + 6), QPointF(high.right(), beam + 10));
  EXPECT_THAT(bars, testing::IsSupersetOf({ledger, stem_of(low), stem_of(high), main_beam, stub}));
}

TEST_F(StaffLayoutTest, TheHeadsOfASecondStandOnBothSidesOfTheStem) {
  const int x = Window().measures[0].x;
  // One pixel less than a head, so that the heads on both sides overlap in the stem.
  const int shift = metrics_.head - 1;
  const auto lefts = [&](const Events& notes) {
    std::vector<qreal> result;
    for (const Notehead& head : Engrave(notes).heads) result.push_back(head.rect.left() - x);
    return result;
  };
  // With the stem up, the upper note of the second moves to the right; with the stem down, as
  // below, the lower one moves to the left. The others keep the normal place at 0.
  EXPECT_THAT(lefts({Note(0, 60, 120), Note(0, 62, 120), Note(0, 64, 120)}),
              ElementsAre(0, shift, 0));
  EXPECT_THAT(lefts({Note(0, 72, 120), Note(0, 74, 120), Note(0, 79, 120)}),
              ElementsAre(-shift, 0, 0));
}

TEST_F(StaffLayoutTest, TripletsAreNumberedAndBracketedWhenNotBeamed) {
  // Three notes of 40 ticks are a beamed triplet. Notes of 80 ticks are quarters without a beam,
  // so only they need the bracket.
  const Engraving beamed = Engrave(Repeated(3, 40));
  ASSERT_EQ(ShapesOf<Text>(beamed.music).size(), 1u);
  EXPECT_EQ(ShapesOf<Text>(beamed.music)[0].text, "3");
  score_.options.resolution_shift = 3;
  EXPECT_EQ(ShapesOf<Text>(Engrave(Repeated(6, 20)).music).at(0).text, "6");

  const auto bracket = [&](const Events& notes) {
    SetNotes(notes);
    return LayOutVoice(Window().measures[0], 0, 0, Clef::Treble, false)
        .triplets.at(0)
        .needs_bracket;
  };
  EXPECT_FALSE(bracket(Repeated(3, 40)));
  EXPECT_TRUE(bracket(Repeated(3, 80)));
}

TEST_F(StaffLayoutTest, ShowsMetersAndKeysWhereTheyChange) {
  // Measure 1 has to be set first, as setting it drops the later entries.
  SetMeter(1, 4, 4, 3);
  SetMeter(2, 4, 4, 0);
  SetMeter(3, 12, 8, -2);
  const auto frame = [&](WindowStart start) {
    return GlyphsOf(EngraveSystem(score_, Window(start), MeasureNumbers::Everywhere).frame);
  };
  // Measure 2 cancels the three sharps with naturals but does not repeat its unchanged 4/4.
  EXPECT_EQ(frame({0}), "&###44nnnbb128");
  // A window that begins at measure 2 with its clef shows no naturals for the old key; with false
  // as the second value the clef is gone and the naturals return.
  EXPECT_EQ(frame({480}), "&bb128");
  EXPECT_EQ(frame({480, false}), "nnnbb128");
  // Measure 3 lasts 720 ticks, from 960 to 1680, so 2000 is in measure 4: the key is shown again,
  // the unchanged meter is not.
  EXPECT_EQ(frame({2000}), "&bb");
  // This also removes the changes at measures 2 and 3. A key of 100 draws no signature.
  SetMeter(1, 4, 4, 100);
  EXPECT_EQ(frame({0}), "&44");
}

TEST_F(StaffLayoutTest, ShortValuesWidenAMeasureAndTheWindowEndsWithTheFirstThatDoesNotFit) {
  SetNotes({Note(480, 60, 30), Note(510, 60, 30), Note(960, 60, 30), Note(960, 62, 30),
            Note(990, 60, 30)});
  const MeasureWindow window = Window();
  std::vector<int> heads;
  for (const SpacedMeasure& measure : window.measures) {
    heads.push_back((measure.Right() - measure.x) / metrics_.head);
  }
  // The third measure has the same sixteenths as the second, but 60 with 62 forms a second whose
  // heads stand side by side, and the width doubles.
  EXPECT_THAT(heads, ElementsAre(16, 32, 64, 16, 16, 16, 16, 16, 16));
  // A width that ends exactly with measure 2 takes measure 3 as the one that does not fit. One
  // head less, and measure 2 is already that one.
  EXPECT_EQ(Window({}, window.measures[1].Right()).measures.size(), 3u);
  EXPECT_EQ(Window({}, window.measures[1].Right() - metrics_.head).measures.size(), 2u);
}

TEST_F(StaffLayoutTest, ATieReachesTheNextMeasuresNoteAndMayLeaveTheLastOne) {
  // The new key puts a signature between the first two heads, which the tie has to span.
  SetMeter(2, 4, 4, 4);
  SetNotes({Note(0, 69, 12 * 480)});
  const Engraving engraving = EngraveSystem(score_, Window(), MeasureNumbers::Everywhere);
  const std::vector<Tie> ties = ShapesOf<Tie>(engraving.music);
  // The note lasts twelve measures and the window holds nine, so the ninth tie has no head to
  // reach.
  ASSERT_EQ(ties.size(), 9u);
  EXPECT_EQ(ties[0].box.right(), engraving.heads[1].rect.left());
  EXPECT_FALSE(ties[0].above);
}

}  // namespace
}  // namespace lumarok::staff
