/*
 * Tests how the MIDI engine opens, changes and releases its devices and its timer, against
 * loopback ports and a timer under the test's control. The device dialog is played by functions
 * queued in users_: the host's callback takes one for each showing, and a showing too many or too
 * few fails the test. The tests write settings or queue such functions, then open, configure, put
 * to sleep or wake the engine. They judge it by its result codes, its messages, the bytes sent and
 * which ports are open.
 */
#include <cstring>
#include <deque>

#include <fmt/format.h>

#include "platform/ini_file.h"
#include "tests/support/playback_fixture.h"

namespace test {
namespace {

using enum DeviceControl;
using platform::kMidiMapperName;
using Reason = platform::MidiOpenError::Reason;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

class DeviceSetupTest : public PlaybackTest {
 protected:
  using User = std::function<void(DeviceDialog&)>;

  void SetUp() override {
    PlaybackTest::SetUp();
    // The host calls back through a plain function, so the lambda captures nothing and the test
    // arrives as a void pointer. It is cast to EngineTest first and only then down to this class,
    // for a void pointer must go back to the type it came from.
    host_.run_device_dialog = [](void* test, uintptr_t, DeviceDialog* dialog) {
      auto& users = static_cast<DeviceSetupTest*>(static_cast<EngineTest*>(test))->users_;
      ASSERT_FALSE(users.empty()) << "the dialog was not expected";
      // Copied, because taking it off the queue destroys the original. It is off the queue before
      // it runs, so a further showing gets the next one.
      const User user = users.front();
      users.pop_front();
      user(*dialog);
    };
    // No user is queued yet, so a dialog at this point fails the test.
    Configure("");
  }

  void TearDown() override {
    // Whatever is left here was meant for a dialog that never showed.
    EXPECT_THAT(users_, IsEmpty());
    PlaybackTest::TearDown();
  }

  OpenResult OpenAgain() {
    SEQCLOSE();
    SEQSETHOST(&host_);
    // Only messages from the opening that follows are to be counted.
    messages_.clear();
    return SEQOPEN(0, 0);
  }

  static void GiveUp(DeviceDialog& dialog) {
    EXPECT_EQ(DLGPROC(&dialog, Cancel), DialogState::Cancelled);
  }

  static User Choose(const std::string& output) {
    // Captures by value, since the function runs long after Choose has returned. It leaves this
    // output as the only one selected and does not touch the inputs.
    return [=](DeviceDialog& dialog) {
      for (DeviceListItem& item : std::span(dialog.outputs, dialog.output_count)) {
        item.selected = item.name == output;
      }
      EXPECT_EQ(DLGPROC(&dialog, Ok), DialogState::Accepted);
    };
  }

  // The selected ones have a star.
  static Texts OutputList(const DeviceDialog& dialog) {
    Texts list;
    for (const DeviceListItem& item : std::span(dialog.outputs, dialog.output_count)) {
      list.push_back(fmt::format("{}{}", item.selected ? "*" : "", item.name));
    }
    return list;
  }

  static std::string PortName(uint16_t port) {
    char name[kPortNameSize];
    SEQGETPORTNAME(port, name);
    return name;
  }

  std::deque<User> users_;  // What is done each time the dialog shows.
  // The base class has already built midi_ when these are initialised, so both outputs exist
  // before SetUp configures the engine.
  LoopbackOutput& synth_ = midi_.AddOutput("Synth");
  LoopbackOutput& drums_ = midi_.AddOutput("Drums");
};

TEST_F(DeviceSetupTest, AFirstStartAsksNothingAndUsesTheMapper) {
  std::filesystem::remove(home_ / "QEZSEQ.INI");
  ASSERT_EQ(OpenAgain(), OpenResult::Opened);
  EXPECT_THAT(messages_, IsEmpty());
  EXPECT_EQ(Sent(), OnEveryChannel({"Bn 7A 00"}));
  EXPECT_EQ(platform::IniFile(home_ / "QEZSEQ.INI").ReadString("MIDI Output Devices", "0"),
            kMidiMapperName);
}

TEST_F(DeviceSetupTest, NumbersThePortsInTheOrderOfTheSettings) {
  Configure("", {"Drums", "Synth"});
  EXPECT_EQ(PortName(0), "1: Drums");
  // Ports past the end of the list still belong to a device: port 17, shown as 18, falls to the
  // second of the two.
  EXPECT_EQ(PortName(17), "18: Synth");
  Configure("", {});
  EXPECT_EQ(PortName(0), "1: ");
}

TEST_F(DeviceSetupTest, ExplainsEachFailureAndOffersTheDialog) {
  synth_.open_error = {Reason::InUse};
  drums_.open_error = {Reason::Other, "It is on fire."};
  const struct {
    const char* options;
    Texts outputs;
    Texts inputs;
    const char* message;
  } cases[] = {
      {"",
       {kMidiMapperName, "Gone"},
       {"Keyboard"},
       "No driver is installed for the device 'Gone'.  "},
      {"",
       {kMidiMapperName},
       {"Keyboard", "Lost"},
       "No driver is installed for the device 'Lost'.  "},
      {"", {"Synth"}, {"Keyboard"}, "The device 'Synth' is already in use (perhaps"},
      {"", {"Drums"}, {"Keyboard"}, "It is on fire.\nDrums"},
      {"SyncOutputPort=2", {kMidiMapperName}, {"Keyboard"}, "An invalid Sync Output Port '2' was"},
      {"", {}, {"Keyboard"}, "You haven't selected any MIDI *OUT* devices"},
      {"", {kMidiMapperName}, {}, "You haven't selected any MIDI *IN* devices"},
  };
  // With this answer, each failure below leads on to the dialog.
  answer_ = false;
  for (const auto& [options, outputs, inputs, message] : cases) {
    WriteSettings(options, outputs, inputs);
    users_ = {[&](DeviceDialog& dialog) {
      // What had been opened before the failure must be closed again by the time the dialog shows.
      EXPECT_FALSE(midi_.Mapper().IsOpen() || midi_.Keyboard().IsOpen());
      Choose(kMidiMapperName)(dialog);
    }};
    ASSERT_EQ(OpenAgain(), OpenResult::Opened) << message;
    // One message is right even for the last case: the choice there leaves the inputs empty, but
    // that is not brought up twice.
    EXPECT_THAT(messages_, ElementsAre(StartsWith(message)));
    EXPECT_THAT(users_, IsEmpty());
  }

  WriteSettings("", {"Gone"});
  users_ = {GiveUp};
  EXPECT_EQ(OpenAgain(), OpenResult::StartFailed);
}

TEST_F(DeviceSetupTest, GoesOnWithWhatWorksWhenThereIsNoDialog) {
  host_.run_device_dialog = nullptr;
  WriteSettings("SyncOutputPort=2", {"Gone", "Synth"});
  ASSERT_EQ(OpenAgain(), OpenResult::Opened);
  EXPECT_EQ(messages_.size(), 2u);
  // The output that failed leaves no gap, so Synth moves up to port 0.
  EXPECT_EQ(PortName(0), "1: Synth");
}

TEST_F(DeviceSetupTest, FailsToStartWithoutATimer) {
  // A timer that will not start fails without a message; one without capabilities, below, is
  // reported.
  timer_.refuses_to_start = true;
  EXPECT_EQ(OpenAgain(), OpenResult::StartFailed);
  EXPECT_THAT(messages_, IsEmpty());
  timer_.capabilities.reset();
  EXPECT_EQ(OpenAgain(), OpenResult::StartFailed);
  EXPECT_THAT(messages_, ElementsAre(StartsWith("Cannot open Timer!")));
  EXPECT_FALSE(midi_.Mapper().IsOpen() || midi_.Keyboard().IsOpen());
}

TEST_F(DeviceSetupTest, SleepReleasesEverythingAndWakeBringsItBack) {
  Configure("SendLocalOff=0\nSendLocalOn=1");
  Set(SequenceParam::MetroPlayback, true);
  Set(SequenceParam::MetroKey, 50);
  SEQSETPPQ(song_, 240);
  SEQSELECTTEMPORATIO(song_, 2);
  // The source writes the number of samples asked for, so a buffer of 4 must give 4 after waking.
  SEQSETSOUNDSOURCE([](void*, float* samples, uint32_t count) { samples[0] = count; }, nullptr);
  Press("90 3C 40");

  ASSERT_EQ(SEQSLEEP(), SleepResult::Asleep);
  // The key is still held, so going to sleep also has to release its note, or it would go on
  // sounding.
  EXPECT_EQ(Sent(), Texts{"90 3C 40"} + OnEveryChannel({"Bn 7A 7F"}) + Texts{"90 3C 00"});
  EXPECT_FALSE(midi_.Mapper().IsOpen() || midi_.Keyboard().IsOpen() || timer_.IsRunning() ||
               midi_.sound_source);

  ASSERT_EQ(SEQWAKE(), WakeResult::Awake);
  float samples[4] = {};
  midi_.sound_source(samples);
  EXPECT_EQ(samples[0], 4);
  started_ = timer_.Now();
  SEQSTART(nullptr, nullptr);
  timer_.Advance(400ms);
  // Key 50 is 32 in hex: the metronome's settings have outlived the sleep.
  EXPECT_THAT(Timed(), ElementsAre("0: 99 32 7F", "0: 99 32 00", "60: 99 32 6E", "60: 99 32 00"));
}

TEST_F(DeviceSetupTest, AsksAboutHavingNoInputsOnlyOnce) {
  Configure("", {kMidiMapperName}, {});
  SEQSLEEP();
  SEQWAKE();
  // Waking finds no inputs again, but the one message is still that of Configure.
  EXPECT_EQ(messages_.size(), 1u);
}

TEST_F(DeviceSetupTest, TheDialogOrdersOutputsAndKeepsTheSyncPortValid) {
  Configure("SyncOutputPort=2", {"Drums", kMidiMapperName});
  users_ = {[](DeviceDialog& dialog) {
    // Selected outputs come first, in the order of the settings, then the others.
    EXPECT_THAT(OutputList(dialog), ElementsAre("*Drums", "*MIDI Mapper", "Synth"));
    EXPECT_TRUE(dialog.input_count == 1 && dialog.inputs[0].selected);
    EXPECT_STREQ(dialog.sync_port, "2");

    // One selected output is left, so sync port 2 no longer exists and falls back to 1.
    dialog.outputs[0].selected = false;
    EXPECT_EQ(DLGPROC(&dialog, Outputs), DialogState::Open);
    EXPECT_STREQ(dialog.sync_port, "1");
    dialog.outputs[2].selected = true;
    // The selected outputs move up together and keep their order.
    DLGPROC(&dialog, MoveToTop);
    EXPECT_THAT(OutputList(dialog), ElementsAre("*MIDI Mapper", "*Synth", "Drums"));
    strcpy(dialog.sync_port, "x");
    DLGPROC(&dialog, SyncPort);
    EXPECT_STREQ(dialog.sync_port, "1");
    // Two outputs are selected again, so 2 is valid now and means Synth.
    strcpy(dialog.sync_port, "2");
    DLGPROC(&dialog, Ok);
  }};
  ASSERT_EQ(SEQCONFIGMIDI(0), ConfigResult::Changed);
  EXPECT_FALSE(drums_.IsOpen());
  Start();
  // The song position F2 goes to Synth, the second output, as sync port 2 asks.
  EXPECT_EQ(synth_.Take(), OnEveryChannel({"Bn 7A 00"}) + Texts{"F2 00 00"});
}

TEST_F(DeviceSetupTest, TheDialogSetsTheTimersPrecision) {
  users_ = {[](DeviceDialog& dialog) {
              EXPECT_EQ(dialog.precision, High);
              DLGPROC(&dialog, Low);
              EXPECT_STREQ(dialog.period, "10");
              DLGPROC(&dialog, Custom);
              EXPECT_EQ(dialog.focus, Period);
              // This is no number; the next showing has 1 in its place.
              strcpy(dialog.resolution, "fine");
              DLGPROC(&dialog, Ok);
            },
            [](DeviceDialog& dialog) {
              EXPECT_EQ(dialog.precision, Custom);
              EXPECT_STREQ(dialog.resolution, "1");
              DLGPROC(&dialog, Medium);
              GiveUp(dialog);
            }};
  EXPECT_EQ(SEQCONFIGMIDI(0), ConfigResult::Changed);
  EXPECT_EQ(SEQCONFIGMIDI(0), ConfigResult::Unchanged);
  // Low had set 10, Custom kept it, and the Medium of the cancelled dialog left no trace.
  EXPECT_EQ(timer_.Period(), 10ms);
}

TEST_F(DeviceSetupTest, TheDialogRefusesTooManyDevicesAndAStrangeRecord) {
  // With Synth, Drums and the mapper this makes 17 outputs, one more than the limit.
  for (int count = 0; count < 14; ++count) midi_.AddOutput(std::to_string(count));
  users_ = {[](DeviceDialog& dialog) {
    // The copy has the same contents but is not the engine's own record, so even OK on it only
    // cancels.
    DeviceDialog copy = dialog;
    EXPECT_EQ(DLGPROC(&copy, Ok), DialogState::Cancelled);
    for (auto& item : std::span(dialog.outputs, dialog.output_count)) item.selected = true;
    EXPECT_EQ(DLGPROC(&dialog, Ok), DialogState::Open);
  }};
  EXPECT_EQ(SEQCONFIGMIDI(0), ConfigResult::Unchanged);
  EXPECT_THAT(messages_, ElementsAre("Sorry, no more than 16 input devices and 16 output devices "
                                     "are supported."));
}

TEST_F(DeviceSetupTest, GoesBackToTheOldDevicesWhenTheNewOnesFail) {
  synth_.open_error = {Reason::InUse};
  AddStream(song_, {Note(0, 60, 900)});
  Start();
  // Synth is accepted but fails to open, so the dialog shows again; giving up there brings back
  // the old devices.
  users_ = {Choose("Synth"), GiveUp};
  EXPECT_EQ(SEQCONFIGMIDI(0), ConfigResult::Unchanged);
  EXPECT_EQ(PortName(0), "1: MIDI Mapper");
  // The song does not survive the change of devices, even though the old ones came back.
  EXPECT_EQ(SEQIDLE(), IdleResult::Ended);

  midi_.Mapper().open_error = {Reason::InUse};
  // Now the mapper cannot be opened again either, which brings a third showing. Giving up there
  // leaves no devices to go back to.
  users_ = {Choose("Synth"), GiveUp, GiveUp};
  EXPECT_EQ(SEQCONFIGMIDI(0), ConfigResult::EngineLost);
}

TEST_F(DeviceSetupTest, AChoiceMadeWhileAsleepTakesEffectOnWaking) {
  users_ = {[](DeviceDialog& dialog) {
    // The engine falls asleep while the dialog is still up, so the choice is accepted but no port
    // may open until it wakes.
    SEQSLEEP();
    Choose("Synth")(dialog);
  }};
  EXPECT_EQ(SEQCONFIGMIDI(0), ConfigResult::Changed);
  EXPECT_FALSE(synth_.IsOpen());
  SEQWAKE();
  EXPECT_TRUE(synth_.IsOpen());
}

}  // namespace
}  // namespace test
