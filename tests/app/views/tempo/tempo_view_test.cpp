/*
 * Draws, erases, selects and zooms on the tempo graph with simulated mouse and keys, then reads
 * the result back from the sequence's tempo map or the view. Tempos are whole numbers in
 * hundredths, so 12000 shows as 120.00. At the default zoom a pixel is two ticks wide, which turns
 * x 100 into tick 200, and the expected ticks rest on that. At needs an open view, since it asks
 * the graph for its scale.
 */
#include "app/views/tempo/tempo_view.h"

#include "app/views/tempo/tempo_graph.h"
#include "tests/support/graph_fixture.h"
#include "tests/support/peers/eventually.h"

namespace test {
namespace {

using namespace lumarok;

class TempoViewTest : public GraphViewTest<TempoView, CommandId::ViewTempo> {
 protected:
  using Tempos = std::map<uint32_t, int>;

  // Tempos go in before the view opens; centring on tick 0 then fixes the vertical position from
  // which the tests aim.
  void OpenWith(const Tempos& tempos) {
    for (const auto& [tick, tempo] : tempos) SEQINSTEMPO(Sequence(), tick, tempo);
    Open();
    View().CentreTempoView(0);
  }

  Tempos TempoMap() {
    Tempos tempos;
    for (int index = 0; index < SEQGETTEMPOMAPLEN(Sequence()); ++index) {
      uint32_t tick = 0;
      const int tempo = SEQGETTEMPOATIX(Sequence(), index, &tick);
      tempos[tick] = tempo;
    }
    return tempos;
  }

  QPoint At(int x, int tempo) { return {x, Graph()->Values().YOf(tempo)}; }
};

TEST_F(TempoViewTest, ALineReplacesTheChangesUnderItAndCanBeUndone) {
  const Tempos before = {{0, 10000}, {200, 9000}, {9600, 14000}};
  OpenWith(before);
  Type("d");
  // The line runs from tick 120 to 240 at 12000 throughout: the detour to 5000 leaves no trace,
  // and the change at 200 lies under the line and goes.
  MouseDrag(Graph(), {At(60, 12000), At(90, 5000), At(120, 12000)}, kWithShift);
  EXPECT_EQ(TempoMap(), (Tempos{{0, 10000}, {120, 12000}, {9600, 14000}}));
  EXPECT_GT(Song().ChangeCount(), 0u);
  EXPECT_THAT(UndoText().toStdString(), testing::StartsWith("Undo 'Draw tempos'"));
  RunCommand(CommandId::EditUndo);
  EXPECT_EQ(TempoMap(), before);
}

TEST_F(TempoViewTest, AStrokeFromTheStartKeepsTheFirstEntryAndTheNextChange) {
  OpenWith({{0, 10000}, {200, 9000}, {9600, 14000}});
  Click(kEraserTool);
  MouseDrag(Graph(), {{150, 20}, {-30, 20}});
  EXPECT_EQ(TempoMap(), (Tempos{{0, 10000}, {9600, 14000}}));
  Click(kPencilTool);
  // Repeating 8000 at tick 20 adds no entry, while 7000 at x 20 becomes the one at tick 40.
  MouseDrag(Graph(), {At(0, 8000), At(10, 8000), At(20, 7000)});
  EXPECT_EQ(TempoMap(), (Tempos{{0, 8000}, {40, 7000}, {9600, 14000}}));
}

TEST_F(TempoViewTest, WhilePlayingOnlyTheSelectToolWorks) {
  AddTrack(0, {Note(0, 60), Note(9600, 60)});
  OpenWith({{0, 10000}});
  RunCommand(CommandId::Play);
  Type("d");
  MouseDrag(Graph(), {{10, 20}, {50, 20}});
  MouseClick(&View().Ruler(), {100, 30});
  EXPECT_EQ(TakeBeeps(), 2);
  EXPECT_EQ(TempoMap().size(), 1u);
  Type("s");
  MouseDrag(Graph(), {{10, 20}, {10, 20}, {50, 20}});
  EXPECT_EQ(Song().thru, 100u);
}

TEST_F(TempoViewTest, ACommandDiscardsTheStroke) {
  OpenWith({{0, 10000}});
  Type("d");
  MousePress(Graph(), {10, 20});
  RunCommand(CommandId::MarkFromNow);
  MouseRelease(Graph(), {50, 20});
  EXPECT_EQ(TempoMap().size(), 1u);
}

TEST_F(TempoViewTest, CentresOnAChangedTempoAndZoomsAboutTheMiddle) {
  OpenWith({{0, 12000}, {480, 6000}});
  // At 100 units a pixel, 12000 sits 100 pixels below a top of 22000. Zooming keeps it in the
  // middle, so the top falls to 17000 at 50 units and to 12100 at 1.
  EXPECT_EQ(Top(), 22000);
  MouseHover(Graph(), {70, 100});
  EXPECT_EQ(Status(), "1:02:020");
  EXPECT_EQ(View().Ruler().Status(TempoGraph::kTempoStatusColumn), "120.00");

  Click(kValueZoomIn);
  EXPECT_EQ(Top(), 17000);
  Click(kValueZoomIn, kWithShift);
  EXPECT_EQ(Top(), 12100);
  EXPECT_EQ(Setting("Tempo View", "Yres"), "1");
  Shell().views.BroadcastViewNotify({.code = ChangeCode::Tempos, .tick = 480});
  EXPECT_EQ(Top(), 6100);
}

TEST_F(TempoViewTest, OpensCentredOnTheTempoAtNow) {
  RestartWith("[Tempo View]\nYres=1\n");
  SEQINSTEMPO(Sequence(), 480, 6000);
  SetNow(500);
  RunCommand(CommandId::ViewTempo);
  Settle();
  EXPECT_EQ(Graph()->Values().YOf(6000), Graph()->height() / 2);
}

TEST_F(TempoViewTest, ZoomSettingsOutOfRangeTakeTheirDefaults) {
  RestartWith("[Tempo View]\nXres=0\nYres=0\n");
  Open();
  EXPECT_EQ(View().Axis().xres, 50);
  EXPECT_EQ(View().Yres(), 100);
}

TEST_F(TempoViewTest, TimeZoomGoesInStepsWithinItsLimits) {
  RestartWith("[Tempo View]\nXres=95\n");
  Open();
  Click(kTimeZoomIn);
  EXPECT_EQ(View().Axis().xres, 95);
  Click(kTimeZoomOut);
  EXPECT_EQ(Setting("Tempo View", "Xres"), "85");
  // The Shift click and the plain one end at 10, far below the 65 that two more steps of 10 would
  // give.
  Click(kTimeZoomOut, kWithShift);
  Click(kTimeZoomOut);
  EXPECT_EQ(View().Axis().xres, 10);
}

TEST_F(TempoViewTest, PagesAfterNowUnlessADragOrScrollLockHoldsIt) {
  Open();
  MouseClick(&View().Ruler(), {100, 30});
  EXPECT_EQ(Song().Now(), 200u);
  SetNow(1010);
  EXPECT_EQ(LeftTime(), 1000u);

  // The held button keeps the page still for Now at 5000, and Scroll Lock does the same for 6000.
  MousePress(Graph(), {10, 10});
  SetNow(5000);
  MouseRelease(Graph(), {10, 10});
  PressKey(Qt::Key_ScrollLock);
  SetNow(6000);
  EXPECT_EQ(LeftTime(), 1000u);
}

TEST_F(TempoViewTest, TheTimeScrollBarCountsMeasures) {
  Open();
  QScrollBar& bar = View().TimeScrollBar();
  EXPECT_EQ(bar.maximum(), 128);
  // A single step scrolls by one beat of 120 ticks, so the bar still shows measure 1. Position 11
  // is the start of measure 11: ten measures of 480 ticks give 4800.
  bar.triggerAction(QScrollBar::SliderSingleStepAdd);
  EXPECT_EQ(LeftTime(), 120u);
  EXPECT_EQ(bar.value(), 1);
  bar.setSliderPosition(11);
  EXPECT_EQ(LeftTime(), 4800u);
  bar.triggerAction(QScrollBar::SliderToMinimum);
  EXPECT_EQ(LeftTime(), 0u);
}

TEST_F(TempoViewTest, TheSelectToolSetsAndExtendsTheRange) {
  Open();
  const auto range = [this] { return std::pair(Song().from, Song().thru); };
  // The range begins at the first move, x 51 or tick 102, not at the press on x 50.
  MouseDrag(Graph(), {{50, 9}, {51, 9}, {100, 9}});
  EXPECT_EQ(range(), std::pair(102u, 200u));
  MouseClick(Graph(), {300, 9});
  MouseDrag(Graph(), {{10, 9}, {20, 9}}, kWithControl);
  EXPECT_EQ(range(), std::pair(102u, 200u));
  MouseClick(Graph(), {150, 9}, kWithShift);
  MouseClick(Graph(), {20, 9}, kWithShift);
  EXPECT_EQ(range(), std::pair(40u, 300u));
  EXPECT_EQ(Song().ChangeCount(), 0u);
}

TEST_F(TempoViewTest, ADragKeepsScrollingWhileThePointerIsOutside) {
  Open();
  MousePress(Graph(), {50, 9});
  MouseMove(Graph(), {450, 9});
  EXPECT_TRUE(Eventually([this] { return Settle(), LeftTime() >= 240; }));
  // The pointer is past the edge, so the range ends at the last pixel in view: 399 pixels of two
  // ticks make 798.
  EXPECT_EQ(Song().thru, LeftTime() + 798);
  PressKey(Qt::Key_Down);
  EXPECT_EQ(TakeBeeps(), 1);
  MouseRelease(Graph(), {450, 9});
}

}  // namespace
}  // namespace test
