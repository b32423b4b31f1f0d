/*
 * Drives the controllers view with typed keys, its two lists and the mouse, then compares the
 * events of the track. In the drawing tests one pixel across is two ticks, and for a seven-bit
 * controller the value is 127 less y, held at 0 or above. So x 10, y 27 stands for tick 20, value
 * 100. Dialogs and messages are announced to the fixture before the key that brings them up.
 */
#include "app/noteviews/controllers/controllers_view.h"

#include <QComboBox>

#include "app/noteviews/controllers/controllers_graph.h"
#include "app/shell/dialogs/input_boxes.h"
#include "tests/support/graph_fixture.h"

namespace test {
namespace {

using namespace lumarok;

constexpr EventRecord Event(uint32_t time, uint8_t status, uint8_t data1, uint8_t data2 = 0) {
  return EventRecord::Make(time, status, data1, data2);
}

class ControllersViewTest : public GraphViewTest<ControllersView, CommandId::ViewControllers> {
 protected:
  QComboBox& List(GraphControl id) { return Dialog(&View()).Control<QComboBox>(id); }
};

TEST_F(ControllersViewTest, OpensOnTheForcedChannelOrOnThatOfTheFirstController) {
  // The aftertouch on D1 is passed over and the wheel on E2 counts as a controller, hence channel
  // 3. The parameter counts channels from 0, so 9 forces channel 10.
  const HSTREAM stream = AddTrack(0, {Event(0, 0xD1, 9), Event(5, 0xE2, 0), Event(9, 0xB3, 1)});
  Open();
  EXPECT_EQ(List(kChannelList).currentText(), "Channel 3");
  SEQSETSTREAMPARAM(stream, StreamChannel, 9);
  Open();
  EXPECT_EQ(List(kChannelList).currentText(), "Channel 10");
}

TEST_F(ControllersViewTest, StrokesTouchOnlyTheShownQuantityAndChannel) {
  const Events others = {Event(20, 0xB0, 7, 1), Event(30, 0xB1, 1, 2), Event(82, 0xB0, 1, 3)};
  AddTrack(0, {others[0], others[1], Event(80, 0xB0, 1, 4), others[2]});
  Open();
  Type("d");
  // At x 20, tick 40, the value is still 100, so no event is made there. Tick 60 gets 127, and
  // tick 80 gets 0 in place of the old 4. The event at 82 lies past the stroke and stays.
  MouseDrag(Graph(), {{10, 27}, {20, 27}, {30, 0}, {40, 199}});
  const Events drawn = {
      others[0], Event(20, 0xB0, 1, 100), others[1], Event(60, 0xB0, 1, 127), Event(80, 0xB0, 1, 0),
      others[2]};
  EXPECT_EQ(EventsOfTrack(0), drawn);

  Type("e");
  // Erasing works leftwards too, from tick 80 to 0. Controller 7 and the event on the other
  // channel lie in that range but survive.
  MouseDrag(Graph(), {{40, 5}, {0, 5}});
  EXPECT_EQ(EventsOfTrack(0), others);
  EXPECT_THAT(UndoText().toStdString(), testing::StartsWith("Undo 'Erase controllers'"));
  RunCommand(CommandId::EditUndo);
  EXPECT_EQ(EventsOfTrack(0), drawn);
}

TEST_F(ControllersViewTest, DrawsTheWheelAndTheAftertouchAlsoWhilePlaying) {
  AddTrack(0, {Note(9600, 60)});
  Open();
  RunCommand(CommandId::Play);
  Type("d");
  List(kChannelList).setCurrentText("Channel 2");
  List(kQuantityList).setCurrentText("Pitch Wheel");
  EXPECT_EQ(Setting("Controllers View", "Control"), "-2");
  // The wheel has 14 bits, low byte first. The bytes 0 and 64 make 64 * 128 = 8192, the middle,
  // which the status shows as 0.
  MouseDrag(Graph(), {{10, 0}, {20, 150}, {30, 64}});
  EXPECT_EQ(Status().simplified(), "1:01:060 0");

  List(kQuantityList).setCurrentText("Channel after-touch");
  MouseHover(Graph(), {50, 27});
  EXPECT_EQ(Status().simplified(), "1:01:100 101");
  MouseClick(Graph(), {50, 27});
  EXPECT_EQ(EventsOfTrack(0),
            (Events{Event(20, 0xE1, 127, 127), Event(40, 0xE1, 0, 0), Event(60, 0xE1, 0, 64),
                    Event(100, 0xD1, 100), Note(9600, 60)}));
}

TEST_F(ControllersViewTest, TheWheelsScaleRunsFromPlusToMinus8192) {
  RestartWith("[Controllers View]\nControl=-2\n");
  Open();
  const auto& graph = static_cast<ControllersGraph&>(*Graph());
  QStringList labels;
  // The labels are distances from the middle, and the rules lie 4096 apart.
  for (const ValueRule& rule : graph.Rules()) labels << graph.Label(rule.value);
  EXPECT_EQ(labels.join(' '), "8192 4096 0 -4096 -8192");
}

TEST_F(ControllersViewTest, PageDownInATallGraphCannotRaiseTheValues) {
  RestartWith("[Controllers View]\nControl=121\n");
  // With more height than the 128 values need there is nothing to scroll to, so the key beeps and
  // the top row still means 127.
  Open(190);
  PressKey(Qt::Key_PageDown);
  EXPECT_EQ(TakeBeeps(), 1);
  Type("d");
  MouseClick(Graph(), {0, 0});
  EXPECT_EQ(EventsOfTrack(0), Events{Event(0, 0xB0, kModulationController, 127)});
}

TEST_F(ControllersViewTest, NothingIsDrawnPastTheLastPossibleTime) {
  SetNow(kMaxTime - 20);
  Open();
  Type("d");
  // The view starts at now, so x 10 is exactly the last tick. x 11 would be two ticks later and is
  // dropped.
  MouseDrag(Graph(), {{10, 0}, {11, 9}});
  EXPECT_EQ(EventsOfTrack(0), Events{Event(kMaxTime, 0xB0, kModulationController, 127)});
}

TEST_F(ControllersViewTest, TheTrackButtonOffersToCreateABlankTrack) {
  Open();
  // Cancel comes first, to show that it leaves the view on track 1 and makes no stream. Row 4 is
  // track 5, as rows count from 0.
  for (const Answer answer : {Answer::Cancel, Answer::Ok}) {
    EXPECT_EQ(View().windowTitle(), "Controllers - Track 1");
    EXPECT_EQ(Song().StreamOf(4), 0);
    ExpectDialog("Pick Track",
                 [](Dialog& pick) { pick.SelectRow(kTrackNumberList, 4), pick.Ok(); });
    ExpectMessage("This track is blank.  Create?", answer);
    Type("t");
  }
  EXPECT_EQ(View().windowTitle(), "Controllers - Track 5");
  EXPECT_NE(Song().StreamOf(4), 0);
}

TEST_F(ControllersViewTest, FollowsItsTrackAndClosesWithIt) {
  Open();
  ViewManager& views = Shell().views;
  std::swap(Song().tracks[0], Song().tracks[1]);
  // The view's track has moved from index 0 to 1. From here on the view must react to index 1, so
  // the loss of stream 0 leaves it open and the loss of stream 1 closes it.
  views.BroadcastViewNotify({.code = ChangeCode::TracksShifted, .track = 0, .shift = 1});
  SEQSETSTREAMNAME(Song().StreamOf(1), "Bass");
  views.BroadcastViewNotify({ChangeCode::TrackName, 1});
  views.BroadcastViewNotify({ChangeCode::StreamDestroyed, 0});
  ASSERT_TRUE(FindView<ControllersView>());
  EXPECT_EQ(View().windowTitle(), "Controllers - Track 2: Bass");
  views.BroadcastViewNotify({ChangeCode::StreamDestroyed, 1});
  EXPECT_FALSE(FindView<ControllersView>());
}

}  // namespace
}  // namespace test
