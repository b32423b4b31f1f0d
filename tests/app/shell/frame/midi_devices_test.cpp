/*
 * Follows the MIDI ports through their dialog, through a start without the configured device, and
 * through their release and return as the program loses and regains activity. Loopback ports and
 * the fixture's timer take the place of hardware, so a test can see which ports are open and make
 * the timer fail.
 */
#include "app/shell/engine/song_access.h"
#include "app/shell/frame/frame.h"
#include "tests/support/probe_view.h"

namespace test {
namespace {

using lumarok::ChangeCode;
using testing::ElementsAre;

// The dialog helpers take plain numbers, and a scoped enum does not convert by itself.
constexpr int Id(DeviceControl control) {
  return static_cast<int>(control);
}

// Emits Qt's own signal, so no real change of the active program is needed.
void SwitchTo(Qt::ApplicationState state) {
  Q_EMIT qApp->applicationStateChanged(state);
}

using MidiDevicesTest = ProbeViewTest;

TEST_F(MidiDevicesTest, DialogChangesThePortsButNotTheSong) {
  LoopbackOutput& synth = midi_.AddOutput("Synth");
  ProbeView& view = Open(kList);
  ExpectDialog("MIDI Devices", [](Dialog& dialog) {
    auto& outputs = dialog.Control<QListWidget>(Id(DeviceControl::Outputs));
    // The mapper starts out chosen. Clicking both rows releases it and takes the synth instead, as
    // the open ports show later.
    for (const int row : {0, 1}) {
      MouseClick(outputs.viewport(), outputs.visualItemRect(outputs.item(row)).center());
    }
    dialog.Click(Id(DeviceControl::MoveToTop));
    EXPECT_THAT(dialog.Items(Id(DeviceControl::Outputs)), ElementsAre("Synth", "MIDI Mapper"));

    dialog.SetField(Id(DeviceControl::SyncPort), "");
    // The 7 typed here ends up as 1.
    Type("7");
    dialog.Click(Id(DeviceControl::Low));
    EXPECT_EQ(dialog.Field(Id(DeviceControl::SyncPort)), "1");
    EXPECT_EQ(dialog.Field(Id(DeviceControl::Period)), "10");
    EXPECT_FALSE(dialog.IsEnabled(Id(DeviceControl::Period)));
    dialog.Click(Id(DeviceControl::Custom));
    // Custom makes the field usable and puts the focus there, and the typed 7 replaces the 10.
    Type("7");
    dialog.Ok();
  });
  ChooseMenuItem("Settings/MIDI Devices");

  EXPECT_EQ(lumarok::PortName(0), "1: Synth");
  EXPECT_TRUE(synth.IsOpen());
  EXPECT_FALSE(midi_.Mapper().IsOpen());
  EXPECT_THAT(home_.Read("QEZSEQ.INI"), testing::HasSubstr("TimerPeriod=7"));
  // Views are told to redraw, but the blank at the end of the caption shows that the song does not
  // count as changed.
  EXPECT_THAT(view.Codes(), ElementsAre(ChangeCode::TrackParams, ChangeCode::Events));
  EXPECT_EQ(Caption(), "Quorvane Professional - (Untitled) ");
}

TEST_F(MidiDevicesTest, MissingDeviceAtStartLeadsToTheDialog) {
  Quit();
  // The program must have quit first, so that the next start reads these settings.
  WriteSettings("", {"Gone"});
  ExpectMessage("No driver is installed for the device 'Gone'.");
  // Leaving the dialog without a usable device makes the start fail.
  ExpectDialog("MIDI Devices", [](Dialog&) { PressKey(Qt::Key_Escape); });
  EXPECT_FALSE(Start());
}

TEST_F(MidiDevicesTest, AreLentToOtherProgramsOnlyWhenShared) {
  // Sharing is off by default, so the port stays open in the background.
  SwitchTo(Qt::ApplicationInactive);
  EXPECT_TRUE(midi_.Mapper().IsOpen());

  RestartWith("[Lumarok]\nShareDrivers=1\n");
  SwitchTo(Qt::ApplicationInactive);
  EXPECT_FALSE(midi_.Mapper().IsOpen());
  SwitchTo(Qt::ApplicationActive);
  EXPECT_TRUE(midi_.Mapper().IsOpen());
}

TEST_F(MidiDevicesTest, LosingThemEndsTheProgramAfterAChanceToSave) {
  RestartWith("[Lumarok]\nShareDrivers=1\n");
  AddTrack(0, {Note(0, 60)});
  Song().CountChange();
  SwitchTo(Qt::ApplicationInactive);
  // Set while the ports are lent out, so that taking them back fails.
  timer_.refuses_to_start = true;

  ExpectMessage("Quorvane cannot resume with the original MIDI devices and must exit now.");
  // Cancel cannot keep the program running here; the question simply comes again.
  ExpectMessage("has changed. Save it?", Answer::Cancel);
  ExpectMessage("has changed. Save it?", Answer::Yes);
  ExpectFileDialog(home_ / "rescued.wrk");
  SwitchTo(Qt::ApplicationActive);

  EXPECT_TRUE(Shell().frame.HasEnded());
  EXPECT_EQ(TakeBeeps(), 3);
  // The timer must work again before the restart, which loads the rescued song from its argument.
  timer_.refuses_to_start = false;
  Restart({home_ / "rescued.wrk"});
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 60)));
}

}  // namespace
}  // namespace test
