/*
 * Works parameter dialogs and input boxes by keyboard, mouse and MIDI notes and checks what ends
 * up in the field descriptors. Those descriptors are the shared state: the dialog shows their
 * values, an accepted OK writes them back, and a cancelled dialog leaves them as they were. A
 * dialog runs until it is closed, so the user's actions are registered beforehand as a callback,
 * and a message or picker expected within it is registered before the input that raises it.
 */
#include "app/shell/dialogs/param_dialog.h"

#include <QLineEdit>
#include <QListWidget>

#include "app/shell/controls/spin_ctrl.h"
#include "app/shell/dialogs/input_boxes.h"
#include "app/shell/dialogs/time_picks.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/frame/frame.h"
#include "tests/support/program_fixture.h"

namespace lumarok {
namespace {

using namespace test;

// Radios() is given the first id alone and numbers its buttons on from there, so the two mode ids
// must stay adjacent and in this order.
enum SampleControl { kAmount = 100, kKey, kLoud, kFirstMode, kSecondMode };

class ParamDialogTest : public ProgramTest {
 protected:
  bool Run(std::function<void(Dialog&)> user, QWidget* owner = nullptr) {
    ExpectDialog("SAMPLE", std::move(user));
    ParamDialog dialog(Shell(), "SAMPLE", "Sample", fields_, owner);
    std::vector<Form> columns = dialog.Body().Columns(2);
    // The right column is filled before the left one, yet Tab visits From, Thru, Amount, Key, Loud
    // and Mode: the order follows the layout, not the creation of the controls.
    columns[1].Check("&Loud", kLoud);
    columns[1].Group("Mode").Radios(kFirstMode, {"&One", "T&wo"});
    columns[0].Edit("&From:", kFromField);
    columns[0].Edit("&Thru:", kThruField);
    columns[0].Edit("&Amount:", kAmount);
    columns[0].Edit("&Key:", kKey);
    return dialog.RunParamDialog();
  }

  std::vector<int64_t> Values() const {
    std::vector<int64_t> values;
    for (const FieldDescriptor& field : fields_) values.push_back(field.value);
    return values;
  }

  static int Focused() { return ControlIdOf(KeyTarget()).value_or(0); }

  // The numbers after the type are value, min and max. For the radio field, min and max are the
  // ids of its first and last button and the value counts from the first, so 1 means kSecondMode.
  std::vector<FieldDescriptor> fields_ = {
      {kFromField, TY_TIME, 0},      {kThruField, TY_TIME, 480},
      {kAmount, TY_INT, 5, -20, 20}, {kKey, TY_PITCH, 60, 1},
      {kLoud, TY_CHECK, 0},          {kFirstMode, TY_RADIO, 1, kFirstMode, kSecondMode},
  };
};

TEST_F(ParamDialogTest, CanBeFilledInFromTheKeyboardInTheOrderShown) {
  // "2" is completed to 2:01:000, which is tick 480. The x in "-1x2" is dropped, giving -12, and
  // eb4 is 4 * 12 + 3 = 51. The plus sign checks Loud, and Up moves the mode from 1 to 0.
  EXPECT_TRUE(Run([](Dialog& dialog) {
    Type("2");
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(dialog.Field(kFromField), "2:01:000");
    PressKey(Qt::Key_Tab);
    Type("-1x2");
    PressKey(Qt::ALT | Qt::Key_K);
    Type("eb4");
    PressKey(Qt::Key_Tab);
    Type("+");
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(Focused(), kSecondMode);
    PressKey(Qt::Key_Up);
    PressKey(Qt::Key_Tab);
    EXPECT_EQ(Focused(), kOkButton);
    Type("\n");
  }));
  EXPECT_THAT(Values(), testing::ElementsAre(480, 480, -12, 51, 1, 0));
}

TEST_F(ParamDialogTest, AWrongFieldIsExplainedAndNothingIsStored) {
  const std::vector<int64_t> before = Values();
  EXPECT_FALSE(Run([&](Dialog& dialog) {
    // Puts the right text back at the end, so that the next call meets one wrong field and not
    // two. The refused field must get the focus with its whole text selected, ready to be typed
    // over.
    const auto expect_refusal = [&](int id, const char* wrong, const char* message) {
      const QString right = dialog.Field(id);
      dialog.SetField(id, wrong);
      ExpectMessage(message + QString("\nPlease try again."));
      dialog.Ok();
      Settle();
      EXPECT_EQ(Focused(), id);
      EXPECT_EQ(dialog.Control<QLineEdit>(id).selectedText(), dialog.Field(id));
      dialog.SetField(id, right);
    };
    // A valid change made before the refusals, to show that it is not stored either once the
    // dialog is cancelled.
    dialog.SetChecked(kLoud);
    expect_refusal(kAmount, "21", "Number must be -20..20.");
    expect_refusal(kKey, "C", "Not a valid pitch.");
    // 2:1:1 is tick 481, one past the 480 in Thru.
    expect_refusal(kFromField, "2:1:1", "From must be less than Thru.");
    PressKey(Qt::Key_Escape);
  }));
  EXPECT_EQ(Values(), before);
  EXPECT_EQ(TakeBeeps(), 3);
}

TEST_F(ParamDialogTest, KeysAndTheSpinnerStepTheFocusedField) {
  Run([](Dialog& dialog) {
    auto* spinner = dynamic_cast<SpinCtrl*>(dialog.Control(kAmount).findChild<QWidget*>());
    EXPECT_FALSE(spinner->isVisible());
    dialog.SetField(kAmount, "99");  // Which counts as 0.
    // From 0 the keypad plus adds 1 and the bracket adds 10, which makes 11.
    PressKey(Qt::KeypadModifier | Qt::Key_Plus);
    Type("]");
    EXPECT_EQ(dialog.Field(kAmount), "11");

    EXPECT_TRUE(spinner->isVisible());
    // A left click near the top adds 1 and a right click near the bottom takes off 10, so 11
    // becomes 12 and then 2. F9 picks times and leaves a number field alone.
    MouseClick(spinner, {2, 2});
    MouseClick(spinner, {2, spinner->height() - 2}, {Qt::RightButton});
    PressKey(Qt::Key_F9);
    EXPECT_EQ(dialog.Field(kAmount), "2");

    // In an empty field the equals key enters a plus sign as text instead of stepping, so that a
    // signed number can be typed.
    dialog.SetField(kAmount, "");
    Type("=3");
    EXPECT_EQ(dialog.Field(kAmount), "+3");
    dialog.Cancel();
  });
}

TEST_F(ParamDialogTest, FunctionKeysPickTimes) {
  // A measure has 480 ticks here, so the note at 1920 puts the end of the song at 5:01:000, and
  // the marker at 960 is 3:01:000.
  AddTrack(0, {Note(1920, 60)});
  SetRange(120, 240);
  SEQINSMARKER(Sequence(), "Chorus", 960, false);
  Run([&](Dialog& dialog) {
    // Reads the selection rather than the whole text, which also proves that a picked time is left
    // selected.
    const auto after = [&](QKeyCombination key) {
      PressKey(key);
      return dialog.Control<QLineEdit>(kFromField).selectedText();
    };
    EXPECT_EQ(after(Qt::Key_F9), "1:02:000");
    EXPECT_EQ(after(Qt::Key_F10), "1:03:000");
    EXPECT_EQ(after(Qt::CTRL | Qt::Key_F9), "1:01:000");
    EXPECT_EQ(after(Qt::CTRL | Qt::Key_F10), "5:01:000");

    ExpectDialog("MARKERPICK", [](Dialog& picker) { picker.Cancel(); });
    EXPECT_EQ(after(Qt::Key_F5), "5:01:000");
    ExpectDialog("MARKERPICK", [](Dialog& picker) {
      EXPECT_EQ(picker.Items(kMarkerPickList).join(' '),
                "<Now> <From> <Thru> <Beginning> <End> Chorus");
      picker.SetField(kMarkerPickList, "Chorus");
      picker.Ok();
    });
    EXPECT_EQ(after(Qt::Key_F5), "3:01:000");
    dialog.Cancel();
  });
}

TEST_F(ParamDialogTest, APitchFieldTakesPlayedNotesOnlyWhileItHasTheFocus) {
  Run([&](Dialog& dialog) {
    const auto after = [&](const char* midi) {
      midi_.Keyboard().Play(midi);
      Advance(50ms);
      return dialog.Field(kKey);
    };
    dialog.Control(kKey).setFocus();
    // The second note is 0x3D = 61 = 5 * 12 + 1, hence C#5, although 0x30 is still held when it
    // arrives.
    EXPECT_EQ(after("90 30 64 90 3D 64 80 30 00 80 3D 00"), "C#5");
    EXPECT_EQ(after("90 40 64 80 40 00"), "E 5");
    dialog.Control(kAmount).setFocus();
    EXPECT_EQ(after("90 41 64 80 41 00"), "E 5");
    dialog.Control(kKey).setFocus();
    dialog.Ok();
  });
  // 64 is the E 5 played before the focus moved away. The two checks after it make sure that notes
  // taken by the field are neither recorded nor added to the song.
  EXPECT_EQ(fields_[3].value, 64);
  EXPECT_EQ(SEQGETRECORDBUFFER(), 0);
  EXPECT_THAT(lumarok::StreamsOf(Sequence()), testing::IsEmpty());
}

TEST_F(ParamDialogTest, DoubleClickingARadioButtonIsOk) {
  EXPECT_TRUE(Run([](Dialog& dialog) { MouseDoubleClick(&dialog.Control(kFirstMode), {8, 8}); }));
  EXPECT_EQ(fields_.back().value, 0);
}

TEST_F(ParamDialogTest, IsCancelledWhenItsOwnerIsDeleted) {
  // The owner dies inside the dialog's own event loop, so RunParamDialog() has to return false
  // without touching the widget again.
  auto owner = std::make_unique<QWidget>(&Shell().frame);
  EXPECT_FALSE(Run([&](Dialog&) { owner.reset(); }, owner.get()));
}

TEST_F(ParamDialogTest, ReportsATypeThatItCannotShowAndRunsWithoutIt) {
  // The descriptor no longer fits a type the dialog can show. It is reported and left out, OK
  // still succeeds, and its value stays 5.
  fields_[2].type = TY_INT100;
  ExpectMessage("Unknown TY_xxx value\ngendlg: ");
  EXPECT_TRUE(Run([](Dialog& dialog) { dialog.Ok(); }));
  EXPECT_EQ(fields_[2].value, 5);
}

using InputBoxTest = ProgramTest;

TEST_F(InputBoxTest, AsksForOneValue) {
  // With max at 6 only five characters are kept, so the c is lost. Brackets and plus signs are
  // plain text in a string field and do not step it.
  FieldDescriptor name{.type = TY_STRING, .max = 6, .text = "Old"};
  ExpectDialog("Track Name", [](Dialog&) { Type("[a+b]c\n"); });
  EXPECT_TRUE(InputValueBox(Shell(), "Track Name", "Name:", name));
  EXPECT_EQ(name.text, "[a+b]");

  FieldDescriptor amount{.type = TY_SEMITONES, .value = 3, .min = -24, .max = 24};
  // 25 is outside -24..24, so Return brings the message and the box stays open until it is
  // cancelled.
  ExpectDialog("Key+", [&](Dialog& dialog) {
    ExpectMessage("Invalid value.\n");
    Type("25\n");
    dialog.Cancel();
  });
  EXPECT_FALSE(InputValueBox(Shell(), "Key+", "Amount:", amount));
  EXPECT_EQ(amount.value, 3);
}

TEST_F(InputBoxTest, HasRoomForItsPromptItsValueAndAColumnOfButtons) {
  constexpr int kNameBytes = 40;
  constexpr int kButtonsAndGaps = 22;  // In average characters.
  FieldDescriptor name{.type = TY_STRING, .max = kNameBytes};
  ExpectDialog("Bank name", [](Dialog& box) {
    const QFontMetrics metrics = box.Window()->fontMetrics();
    EXPECT_GE(box.Window()->width(),
              metrics.horizontalAdvance("Name:") +
                  (kNameBytes + kButtonsAndGaps) * metrics.averageCharWidth());
    box.Cancel();
  });
  InputValueBox(Shell(), "Bank name", "Name:", name);
}

TEST_F(InputBoxTest, PicksATrackByDoubleClick) {
  SEQSETSTREAMNAME(AddTrack(1), "Bass");
  // A selected track is listed in a heavier font. The starting row comes from the argument 2, not
  // from this selection, and the double click on row 1 decides the result.
  Song().tracks[1].selected = true;
  ExpectDialog("Pick Track", [](Dialog& dialog) {
    auto& list = dialog.Control<QListWidget>(kTrackNumberList);
    EXPECT_EQ(list.count(), kTrackCount);
    EXPECT_EQ(list.currentRow(), 2);
    EXPECT_EQ(dialog.Items(kTrackNumberList).first(2), QStringList({"<blank>", "Bass"}));
    EXPECT_GT(list.item(1)->font().weight(), list.item(0)->font().weight());
    MouseDoubleClick(list.viewport(), list.visualItemRect(list.item(1)).center());
  });
  EXPECT_EQ(PickTrackNumber(Shell(), 2), 1);
}

}  // namespace
}  // namespace lumarok
