/*
 * Works the settings dialogs through their commands and checks what reaches the song, the engine,
 * the settings files and the recorded script lines. Change registers an answer that ends with OK
 * and then runs the command, so the dialog has closed when it returns. Recorded lines are compared
 * as text or run again after a restart, which ties the dialogs to the script commands. Many fields
 * count from 1 where the stored value counts from 0.
 */
#include "app/shell/settings_dialogs/ini_files_dialog.h"
#include "app/shell/settings_dialogs/output_settings.h"
#include "app/shell/settings_dialogs/recording_settings.h"
#include "app/shell/settings_dialogs/time_settings.h"
#include "tests/app/edit/edit_fixture.h"

namespace test {
namespace {

using namespace lumarok;
using enum SequenceParam;

class SettingsDialogsTest : public EditTest {
 protected:
  // Runs the command, works its dialog and presses OK.
  void Change(CommandId command, const char* name, std::function<void(Dialog&)> work = {}) {
    ExpectDialog(name, [work](Dialog& dialog) {
      if (work) work(dialog);
      dialog.Ok();
    });
    RunCommand(command);
  }

  std::vector<int> Params(std::initializer_list<SequenceParam> ids) {
    std::vector<int> values;
    for (const SequenceParam id : ids) values.push_back(Song().Param(id));
    return values;
  }

  // The caption ends in an asterisk while the song has changes.
  bool IsChanged() { return Caption().endsWith('*'); }
};

TEST_F(SettingsDialogsTest, OkWithoutAChangeLeavesTheSongUnchanged) {
  Change(CommandId::SettingsMetronome, "METRO",
         [](Dialog& dialog) { dialog.SetChecked(kMetroSpeakerCheck, false); });
  Change(CommandId::SettingsMidiThru, "MIDITHRU", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Field(kOutputChannelField), "0");
    dialog.SetField(kLocalOnPortField, "3");
  });
  Change(CommandId::SettingsMidiOut, "MIDIOUT");
  Change(CommandId::SettingsMidiIn, "MIDIIN");
  Change(CommandId::SettingsTimeFormat, "TIMEFORMAT",
         [](Dialog& dialog) { dialog.Click(kShowSmpteCheck); });
  EXPECT_FALSE(IsChanged());
  // The display of SMPTE times did switch, though the song does not count as changed.
  EXPECT_TRUE(Song().show_smpte_times);

  Restart();
  EXPECT_EQ(Setting("Lumarok", "LocalOnPort"), "3");
  // The speaker and the port belong to the program, so they survive the restart; port 3 is 2 in
  // the engine.
  EXPECT_THAT(Params({MetroBeep, LocalOnPort}), ElementsAre(0, 2));
}

TEST_F(SettingsDialogsTest, WhatTheDialogsRecordSetsUpAnotherSongTheSameWay) {
  RecordCommands();
  Change(CommandId::SettingsMetronome, "METRO", [](Dialog& dialog) {
    dialog.SetChecked(kMetroPlaybackCheck);
    dialog.SetField(kMetroCountInField, "4");
    dialog.SetField(kOutputChannelField, "16");
    dialog.SetField(kOutputKeyField, "C5");
  });
  Change(CommandId::SettingsMidiThru, "MIDITHRU", [](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsEnabled(kOutputPortField));
    dialog.Click(kThruManualRadio);
    EXPECT_FALSE(dialog.IsEnabled(kLocalOnPortField));
    dialog.SetField(kOutputChannelField, "2");
    dialog.SetField(kOutputKeyField, "-12");
  });
  Change(CommandId::SettingsMidiOut, "MIDIOUT", [](Dialog& dialog) {
    dialog.SetChecked(kNeverContinueCheck);
    dialog.SetChecked(kSendSppCheck);
    // The delay can be entered only while the box above it is checked. Clearing the box afterwards
    // disables the field but must keep the 36.
    dialog.SetField(kLocateDelayField, "36");
    dialog.SetChecked(kSendSppCheck, false);
    EXPECT_FALSE(dialog.IsEnabled(kLocateDelayField));
  });

  // Used twice, after the dialogs and after their recorded lines have run in a restarted program,
  // so both ways must give the same result.
  const auto expect_set_up = [&] {
    // Channel 16 is stored as 15, and C5 as key 60.
    EXPECT_THAT(Params({MetroPlayback, MetroCountIn, MetroPort, MetroChannel, MetroKey}),
                ElementsAre(1, 4, 0, 15, 60));
    EXPECT_THAT(Params({SendContinue, SendSongPosition, SppLocateDelay}), ElementsAre(0, 0, 36));
    EXPECT_TRUE(IsChanged());
    // Discards what was sent so far, so that the next call returns the echo of the note alone.
    Sent();
    midi_.Keyboard().Play("90 3C 40");
    Advance(20ms);
    // Note-on for key 60 on channel 1 comes out on channel 2 as key 48, twelve lower, with its
    // velocity unchanged.
    EXPECT_THAT(Sent(), ElementsAre("91 30 40"));
  };
  expect_set_up();
  const std::vector<std::string> lines = recorded_;
  EXPECT_EQ(lines.at(1), "(SettingsMidiThru 1 1 2 -12 0 0)");
  Restart();
  RunLines(lines);
  expect_set_up();
}

TEST_F(SettingsDialogsTest, ScriptsAreHeldToTheDialogsLimits) {
  // Each call has one value outside its range, such as channel 0, key 128 or a delay of 37, one
  // more than the 36 entered above.
  for (const std::string call :
       {"SettingsMetronome 1 1 1 1 1 0 42 100 1 0", "SettingsMetronome 1 1 1 1 1 10 128 100 1 0",
        "SettingsMidiThru 3 1 1 0 0 0", "SettingsMidiThru 1 17 1 0 0 0",
        "SettingsMidiOut 1 1 1 37 0 0"}) {
    ExpectDialog("Error", [](Dialog& box) {
      EXPECT_TRUE(box.Text().contains("RUX Error 014"));
      box.Ok();
    });
    EXPECT_EQ(RunScript('(' + call + ')'), "#ERROR#") << call;
  }
  // A refused call must set nothing, not even the valid values that stand before the bad one.
  EXPECT_THAT(Params({MetroPlayback, MetroChannel, ThruMode, SyncOut}),
              ElementsAre(0, 9, kThruAutomatic, 0));
}

TEST_F(SettingsDialogsTest, TheFiltersSetTheirBitsAndNoOthers) {
  RecordCommands();
  Change(CommandId::SettingsRecordFilter, "RECORDFILTER");
  EXPECT_EQ(Song().Param(RecordFilterMask), 0x5B);
  EXPECT_TRUE(IsChanged());
  Change(CommandId::SettingsRecordFilter, "RECORDFILTER", [](Dialog& dialog) {
    dialog.Click(kFirstRecordKindCheck);
    dialog.Click(kFirstRecordKindCheck + 4);
  });
  Change(CommandId::SettingsMidiIn, "MIDIIN",
         [](Dialog& dialog) { dialog.Click(kFirstChannelControl + 9); });
  // From 0x5B to 0x78 the first box clears bits 0 and 1 together, and the fifth sets bit 5. In
  // 0xFDFF bit 9 is clear, which is channel 10.
  EXPECT_THAT(Params({RecordFilterMask, RecordChannels}), ElementsAre(0x78, 0xFDFF));
  EXPECT_THAT(recorded_, ElementsAre("(SettingsRecordFilter 1 0 1 1 0 1)",
                                     "(SettingsRecordFilter 0 0 1 1 1 1)",
                                     "(SettingsMidiIn 1 1 1 1 1 1 1 1 1 0 1 1 1 1 1 1)"));
}

TEST_F(SettingsDialogsTest, FillNumbersTheChannelTableFromTheFieldLastVisited) {
  RecordCommands();
  EXPECT_FALSE(MenuItem("Settings/Channel Table")->isChecked());
  Change(CommandId::SettingsChannelTable, "CHANNELTABLE", [&](Dialog& dialog) {
    EXPECT_FALSE(dialog.IsEnabled(kFillButton) || dialog.IsEnabled(kFirstChannelControl));
    dialog.Click(kChannelTableCheck);
    Settle();
    // Setting the field also makes it the one last visited, which is where Fill starts numbering.
    const auto fill = [&](int channel, const QString& first) {
      dialog.SetField(kFirstChannelControl + channel - 1, first);
      dialog.Click(kFillButton);
    };
    fill(1, "0");
    // An empty field gives Fill no number to start from, so it beeps and changes nothing. The
    // focus stays there for the 99 typed next.
    fill(3, "");
    EXPECT_EQ(TakeBeeps(), 1);
    Type("99");
    fill(10, "255");
  });
  EXPECT_TRUE(Song().channel_table.on && IsChanged());
  EXPECT_TRUE(MenuItem("Settings/Channel Table")->isChecked());
  // Tracks are entered from 1 and stored from 0, so 99 becomes 98, and the 0 for channel 1 is
  // raised to the first track. Counting from 255 at channel 10 would pass the last track, so the
  // run starts lower and ends at 255 on channel 16.
  EXPECT_THAT(Song().channel_table.tracks,
              ElementsAre(0, 1, 98, 3, 4, 5, 6, 7, 8, 249, 250, 251, 252, 253, 254, 255));
  EXPECT_THAT(recorded_, ElementsAre(testing::StartsWith("(SettingsChannelTable 1 0 1 98 3 ")));
}

TEST_F(SettingsDialogsTest, ClockAndTimeFormatChangeTheSong) {
  Change(CommandId::SettingsTimeFormat, "TIMEFORMAT", [](Dialog& dialog) {
    dialog.Click(kFirstFrameRateRadio + 1);
    dialog.SetField(kSmpteOffsetField, "0:1:2:3");
  });
  EXPECT_EQ(SEQGETFPS(Sequence()), 25);
  // One minute and two seconds are 62 seconds; at 25 frames each, plus 3 frames, that makes 1553.
  EXPECT_EQ(SEQGETFRAMEOFS(Sequence()), 62u * 25 + 3);
  Change(CommandId::SettingsTimeFormat, "TIMEFORMAT",
         [](Dialog& dialog) { EXPECT_EQ(dialog.Field(kSmpteOffsetField), "00:01:02:03"); });
  EXPECT_TRUE(IsChanged());

  Change(CommandId::SettingsClock, "CLOCK",
         [](Dialog& dialog) { dialog.Click(kFirstClockRadio + 2); });
  EXPECT_EQ(SEQGETSRCCLOCK(Sequence()), SourceClock::Smpte);
}

TEST_F(SettingsDialogsTest, ATimebaseRescalesTheClipBufferUnlessTheUserDeclines) {
  AddTrack(0, {Note(0, 60), Note(240, 62)});
  ASSERT_TRUE(Editor().scrap.CopyToScrap({.from = 0, .thru = 479}, {"Copy"}));
  // Cancel comes first. The check at the top of the second round then shows that declining left
  // the timebase at 120.
  for (const Answer answer : {Answer::Cancel, Answer::Ok}) {
    EXPECT_EQ(Song().Ppq(), 120);
    Change(CommandId::SettingsTimebase, "TIMEBASE", [&](Dialog& dialog) {
      EXPECT_TRUE(dialog.IsChecked(kFirstTimebaseRadio + 3));
      dialog.Click(kFirstTimebaseRadio + 8);
      // Registered from inside the dialog, because the question comes up after its OK.
      ExpectMessage("Cannot 'Undo'", answer);
    });
  }
  // The clip was copied at the old timebase. Its second note moves from 240 to 480, and its length
  // of 480 becomes 960, where the second copy begins.
  EXPECT_THAT(
      After("(EditPaste 0 2 0 1 0 0 0)", {}),
      ElementsAre(Note(0, 60, 120), Note(480, 62, 120), Note(960, 60, 120), Note(1440, 62, 120)));
}

TEST_F(SettingsDialogsTest, EditsBothSettingsFiles) {
  RestartWith("[Lumarok]\nBaseOctave=1\nUserName=a=b\nRewindAtEnd=0\n");
  Change(CommandId::SettingsIniFiles, "INIFILES", [&](Dialog& dialog) {
    Settle();
    EXPECT_EQ(dialog.Field(kOptionField), "BaseOctave");
    // The option is found in any case, and its value is all that follows the first equals sign.
    dialog.SetField(kOptionField, "username");
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(dialog.Field(kOptionValueField), "a=b");
    dialog.Click(kDeleteOptionButton);
    EXPECT_EQ(dialog.Field(kOptionField), "BaseOctave");
    dialog.Click(kDeleteOptionButton);
    dialog.Click(kDeleteOptionButton);
    // The third click finds nothing to delete: it beeps, and RewindAtEnd stays.
    EXPECT_EQ(TakeBeeps(), 1);
    EXPECT_EQ(dialog.Items(kOptionList), QStringList{"RewindAtEnd=0"});

    dialog.Click(kEngineIniRadio);
    dialog.SetField(kOptionField, "ChaseDelay");
    dialog.SetField(kOptionValueField, "7");
    dialog.Click(kSetOptionButton);
    EXPECT_EQ(dialog.Field(kOptionList), "ChaseDelay=7");
  });
  EXPECT_EQ(Setting("Lumarok", "UserName"), "");
  EXPECT_EQ(platform::IniFile(home_ / "QEZSEQ.INI").ReadInt("Options", "ChaseDelay", 0), 7);
  // Deleting the option changes the file; the running program keeps the value it read at start.
  EXPECT_EQ(Shell().settings.base_octave, 1);
}

}  // namespace
}  // namespace test
