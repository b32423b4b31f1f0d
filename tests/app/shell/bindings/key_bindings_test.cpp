/*
 * Checks that computer keys and MIDI keys run the functions that BINDINGS.INI gives them, and that
 * the dialog edits and saves that file. K entries are computer keys, M entries are MIDI notes, and
 * the value is a function index or the name of a program. MIDI keys act as commands while the
 * shift key or shift controller is held, so a test that sends no release leaves them active for
 * its next notes.
 */
#include <QTimer>

#include "app/shell/bindings/binding_dialog.h"
#include "app/shell/frame/frame.h"
#include "tests/app/edit/edit_fixture.h"

namespace test {
namespace {

using namespace lumarok;

class KeyBindingsTest : public EditTest {
 protected:
  void StartWithBindings(const std::string& lines, int version = 100) {
    // The file must be in place before the restart, which reads it. The note at 4800 gives the
    // song an end to go to and something for File New to remove.
    home_.Write("BINDINGS.INI", fmt::format("[Bindings]\nVersion={}\n{}", version, lines));
    RestartWith("[Lumarok]\nRemoteControl=1\n");
    AddTrack(0, {Note(4800, 60)});
  }

  void Play(std::string_view hex) {
    midi_.Keyboard().Play(hex);
    Advance(20ms);
    Settle();
  }

  void InDialog(std::function<void(Dialog&)> work) {
    ExpectDialog("Key Bindings", [work](Dialog& dialog) {
      // Lets the dialog finish what is pending before the test works in it.
      Settle();
      work(dialog);
    });
    RunCommand(CommandId::SettingsKeyBindings);
  }
};

TEST(BindingTest, FunctionsKeepTheIndexesThatFilesHold) {
  // Within a range both numbers rise together, so its two ends stand for it: 1 to 15 are ids 101
  // to 115. The indexes are what saved files contain, so changing one would give old bindings
  // another meaning.
  const std::pair<int, int> ends_of_ranges[] = {
      {1, 101},   {15, 115},  {16, 201},  {22, 207},  {23, 300},  {24, 301},  {31, 308},
      {32, 401},  {40, 409},  {41, 502},  {55, 516},  {56, 601},  {62, 607},  {63, 609},
      {73, 619},  {74, 552},  {77, 555},  {78, 564},  {83, 569},  {84, 720},  {88, 724},
      {89, 801},  {91, 803},  {92, 805},  {102, 815}, {103, 556}, {109, 562}, {110, 208},
      {111, 517}, {112, 804}, {113, 209}, {114, 1},   {115, 6},   {116, 7},   {117, 2}};
  for (const auto& [index, id] : ends_of_ranges) {
    EXPECT_EQ(FunctionId(index), id);
    EXPECT_EQ(FunctionIndex(id), index);
  }
  // Valid indexes are 1 to 117; the numbers just outside are refused like the extreme ones.
  for (const int index : {-1, 0, 118, INT_MAX}) EXPECT_EQ(FunctionId(index), std::nullopt);
}

TEST_F(KeyBindingsTest, AComputerKeyRunsItsCommandInPlaceOfItsUsualOne) {
  // Ctrl+B is Play, Ctrl+F2 is File New, and F5 goes to the end.
  StartWithBindings("K1=16\nK30=1\nk38=36\nK2=999\n");
  PressKey(Qt::Key_F5);
  EXPECT_EQ(Song().Now(), 4800u);
  SetNow(0);

  // Shift makes no difference to these bindings. File New beeps during playback, so Ctrl+B has to
  // stop it before Ctrl+F2 can clear the song.
  PressKey(Qt::CTRL | Qt::SHIFT | Qt::Key_B);
  EXPECT_TRUE(Song().playing);
  PressKey(Qt::CTRL | Qt::SHIFT | Qt::Key_F2);
  EXPECT_EQ(TakeBeeps(), 1);
  PressKey(Qt::CTRL | Qt::Key_B);
  PressKey(Qt::CTRL | Qt::Key_F2);
  EXPECT_THAT(EventsOfTrack(0), IsEmpty());
}

TEST_F(KeyBindingsTest, AProgramWhoseNameBeginsWithDigitsIsAProgram) {
  home_.Write("12BAR.RUX", "(TrackKey+ 5 0)");
  // Read as a number, the value would be function 12; the key offset of 5 shows that the program
  // ran.
  StartWithBindings("K1=12BAR.RUX\n");
  PressKey(Qt::CTRL | Qt::Key_B);
  EXPECT_EQ(Param(0, StreamKeyOffset), 5);
}

TEST_F(KeyBindingsTest, MidiKeysAreARemoteControlWhileTheShiftIsHeld) {
  StartWithBindings("ShiftKey=36\nM60=16\nM62=1\n");
  // 24 is note 36 in hex, the shift, and 3C is note 60. The bound note starts playback and is not
  // passed on to the output.
  Play("90 24 40 90 3C 40");
  EXPECT_TRUE(Song().playing);
  EXPECT_THAT(Sent(), testing::Not(testing::Contains(testing::StartsWith("90"))));
  Play("90 3E 40");
  EXPECT_EQ(TakeBeeps(), 1);

  // A file of version 200 is not used, so the same two notes go through as music.
  StartWithBindings("ShiftKey=36\nM60=16\n", 200);
  Play("90 24 40 90 3C 40");
  EXPECT_FALSE(Song().playing);
  EXPECT_THAT(Sent(), ElementsAre("90 24 40", "90 3C 40"));
}

TEST_F(KeyBindingsTest, ARemoteKeyCannotReplaceTheSongUnderAFrameModalWindow) {
  // The second key is File New.
  StartWithBindings("ShiftKey=36\nM62=1\n");
  QWidget preview;
  // The timer fires inside the event loop of RunFrameModal, which returns once EndFrameModal is
  // called.
  QTimer::singleShot(0, [&] {
    Play("90 24 40 90 3E 40 80 3E 00");
    Shell().frame.EndFrameModal();
  });
  Shell().frame.RunFrameModal(preview);
  EXPECT_EQ(TakeBeeps(), 1);
  EXPECT_THAT(EventsOfTrack(0), testing::SizeIs(1));

  // The shift was not released, so the same key now runs File New.
  Play("90 3E 40");
  EXPECT_THAT(EventsOfTrack(0), IsEmpty());
}

TEST_F(KeyBindingsTest, AKeyCanPressTheButtonOfWhateverDialogIsUp) {
  // A shift value from 128 up names a controller: 135 is 128 + 7, which B0 07 moves. Functions 114
  // to 116 press OK, Yes and No.
  StartWithBindings("ShiftKey=135\nM60=115\nK13=116\nK14=114\n");
  // With no dialog up there is no button to press, and the key beeps.
  Play("B0 07 01 90 3C 40 80 3C 00");
  EXPECT_EQ(TakeBeeps(), 1);

  ExpectDialog("Quorvane Professional", [&](Dialog&) { Play("90 3C 40"); });
  EXPECT_TRUE(AskYesNo("Really?"));
  ExpectDialog("Quorvane Professional", [&](Dialog&) {
    // Drops the beeps so far, so that the next count holds just the one for OK, a button this
    // question does not have.
    TakeBeeps();
    PressKey(Qt::CTRL | Qt::Key_O);
    EXPECT_EQ(TakeBeeps(), 1);
    PressKey(Qt::CTRL | Qt::Key_N);
  });
  EXPECT_FALSE(AskYesNo("Really?"));
}

TEST_F(KeyBindingsTest, TheDialogBindsTheKeysThatArePressedAndSavesThem) {
  // The program must exist before the dialog opens to be in its list of functions.
  home_.Write("swing.rux", "");
  StartWithBindings("K0=GONE.RUX\nK1=16\n");
  InDialog([&](Dialog& dialog) {
    const QStringList functions = dialog.Items(kFunctionList);
    EXPECT_EQ(functions.mid(0, 7), QStringList({"--- Standard Buttons ---", "OK", "Yes", "No",
                                                "Cancel", "--- Menu Commands ---", "File/New"}));
    EXPECT_TRUE(functions.contains("File/Last file 4") && !functions.contains("File/Info"));
    EXPECT_EQ(dialog.Field(kKeyList), "*\tCtrl+A");
    dialog.Click(kUnbindButton);
    // The first click removes the binding of Ctrl+A; the second finds nothing to remove.
    dialog.Click(kUnbindButton);
    EXPECT_EQ(TakeBeeps(), 1);

    // In the dialog a key press selects that key and its function instead of running it.
    PressKey(Qt::CTRL | Qt::Key_B);
    EXPECT_EQ(dialog.Field(kFunctionList), "Realtime/Play");
    EXPECT_EQ(dialog.Field(kFunctionStatusText), "Start or stop playback");
    PressKey(Qt::Key_F1);
    EXPECT_EQ(dialog.Field(kKeyList), " \tF1");
    EXPECT_EQ(dialog.Field(kFunctionStatusText), "n/a");
    // Choosing a function is not enough: the star comes with Bind. The Pan chosen further down is
    // not bound either and so does not reach the file.
    dialog.SetField(kFunctionList, "swing.rux");
    dialog.Click(kBindButton);
    EXPECT_EQ(dialog.Field(kKeyList), "*\tF1");

    dialog.Click(kMidiKeysRadio);
    EXPECT_EQ(dialog.Field(kKeyList), " \tC 2");
    dialog.SetField(kFunctionList, "Track/Parameter/Pan");
    Play("90 00 40 90 3C 40 80 3C 00 80 00 00");
    dialog.SetField(kFunctionList, "GoTo/End");
    dialog.Click(kBindButton);
    EXPECT_FALSE(dialog.IsEnabled(kShiftControllerCombo));
    dialog.Click(kShiftControllerRadio);
    dialog.Ok();
  });
  // The shift is saved as 128 + 64 = 192 for controller 64, which is 40 in hex below. The entry
  // for Ctrl+A is gone.
  EXPECT_THAT(platform::IniFile(home_ / "BINDINGS.INI").ReadSection("Bindings"),
              testing::ElementsAreArray<platform::IniFile::Entry>({{"Version", "100"},
                                                                   {"ShiftKey", "192"},
                                                                   {"M60", "36"},
                                                                   {"K1", "16"},
                                                                   {"K26", "swing.rux"}}));
  Play("B0 40 7F 90 3C 40");
  EXPECT_EQ(Song().Now(), 4800u);
}

TEST_F(KeyBindingsTest, CancelKeepsTheBindingsAndUnsavedChangesLastForTheRun) {
  StartWithBindings("ShiftKey=36\nK1=36\nM60=35\n");
  const std::string file = home_.Read("BINDINGS.INI");
  // The first pass cancels and the second accepts without saving, so one set of keys shows both
  // outcomes.
  for (const CommonControl button : {kCancelButton, kOkButton}) {
    InDialog([&](Dialog& dialog) {
      ExpectMessage("Clear all key function assignments?");
      dialog.Click(kZapAllButton);
      dialog.SetChecked(kSaveBindingsCheck, false);
      dialog.Click(button);
    });
    PressKey(Qt::CTRL | Qt::Key_B);
    // After Cancel, Ctrl+B still goes to the end. After OK it does nothing to Now, which the first
    // pass left at 0.
    EXPECT_EQ(Song().Now(), button == kCancelButton ? 4800u : 0u);
    SetNow(100);
    // The MIDI binding works in both passes, so clearing took away the computer keys that were on
    // show and left this one.
    Play("90 24 40 90 3C 40 80 3C 00 80 24 00");
    EXPECT_EQ(Song().Now(), 0u);
  }
  EXPECT_EQ(home_.Read("BINDINGS.INI"), file);
}

}  // namespace
}  // namespace test
