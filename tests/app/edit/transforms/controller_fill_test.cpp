/*
 * Checks the command that writes a ramp of controller or pitch wheel events, mostly by script
 * lines whose arguments are from, thru, kind, channel, start value and end value. Kind 0 is the
 * wheel and any other kind is the controller number plus one; channels count from one. The last
 * test reaches the same command through its dialog.
 */
#include "app/edit/transforms/transforms.h"
#include "tests/app/edit/edit_fixture.h"

namespace test {
namespace {

using namespace lumarok;

class ControllerFillTest : public EditTest {};

TEST_F(ControllerFillTest, ReplacesOneControllerOfOneChannelByARamp) {
  // Kind 8 is controller 7 and channel 2 is stored as 1. Thru is included: the ramp of 100, 99, 98
  // lands on ticks 10, 20 and 30.
  EXPECT_THAT(After("(EditControlFill 10 30 8 2 100 98)",
                    {Control(9, 7, 1, 1), Control(10, 7, 2, 1), Control(15, 7, 3, 0),
                     Control(20, 10, 4, 1), Control(30, 7, 5, 1)}),
              ElementsAre(Control(9, 7, 1, 1), Control(10, 7, 100, 1), Control(15, 7, 3, 0),
                          Control(20, 7, 99, 1), Control(20, 10, 4, 1), Control(30, 7, 98, 1)));
  EXPECT_THAT(After("(EditControlFill 10 30 8 1 5 5)", {}), ElementsAre(Control(10, 7, 5)));
  // With a single tick there is no room for a ramp, and the end value wins.
  EXPECT_THAT(After("(EditControlFill 10 10 8 1 0 9)", {}), ElementsAre(Control(10, 7, 9)));
}

TEST_F(ControllerFillTest, PutsOneWheelEventOnEachTickOfATrackThatWasBlank) {
  RunLines({"(EditControlFill 0 100 0 1 -8192 8191)"});
  const Events ramp = EventsOfTrack(0);
  ASSERT_EQ(ramp.size(), 101u);
  EXPECT_EQ(ramp.front(), EventRecord::Make(0, 0xE0, 0, 0));
  // The wheel value is sent as two groups of seven bits, low one first, offset by 8192. Halfway
  // the value is 0, so the bytes are 0 and 64.
  EXPECT_EQ(ramp[50], EventRecord::Make(50, 0xE0, 0, 64));
  EXPECT_EQ(ramp.back(), EventRecord::Make(100, 0xE0, 127, 127));
}

TEST_F(ControllerFillTest, RefusesWhatWouldBeNoMidiMessage) {
  ExpectRuxError("(EditControlFill 0 9 8 17 0 1)", kValueOutOfRange, "17");
  ExpectRuxError("(EditControlFill 0 9 122 1 0 1)", kValueOutOfRange, "122");
  ExpectRuxError("(EditControlFill 0 9 8 1 0 128)", kValueOutOfRange, "128");
  EXPECT_EQ(Song().StreamOf(0), 0);
}

TEST_F(ControllerFillTest, DialogProposesTheTracksChannelAndLimitsValuesByTheChoice) {
  SEQSETSTREAMPARAM(AddTrack(0), StreamChannel, 4);
  ExpectDialog("Controller Fill", [&](Dialog& dialog) {
    dialog.SetField(kWhatCombo, "7/Volume");
    dialog.SetField(kEndField, "128");
    // The refused Ok leaves the dialog open, so the typed 90 replaces the 128 and confirms.
    ExpectMessage("Number must be 0..127.");
    dialog.Ok();
    Type("90\n");
  });
  RunCommand(CommandId::EditControlFill);
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Control(0, 7, 90, 4)));
}

}  // namespace
}  // namespace test
