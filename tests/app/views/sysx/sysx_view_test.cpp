/*
 * Drives the bank list through keys and scripted dialogs, then checks the rows, the song's banks,
 * its change count and the MIDI messages that went out. A test queues the dialogs it expects
 * before it sends the key that opens them, in the order in which they will come up. Loading reads
 * a file written for the test, and receiving feeds bytes into the fixture's keyboard while the
 * receive box is open. Sent hands over the messages since it was last read, so one command can be
 * checked after another.
 */
#include "app/views/sysx/sysx_view.h"

#include <QPlainTextEdit>
#include <QTreeWidget>

#include "app/shell/dialogs/input_boxes.h"
#include "app/shell/document/song_files.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/settings/settings.h"
#include "app/views/sysx/sysx_dialogs.h"
#include "tests/support/program_fixture.h"

namespace lumarok {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr char kAppendQuestion[] = "Append to existing bytes? (Answer 'No' to replace).";
constexpr char kAutoSendQuestion[] = "File has System Exclusive auto send banks.  Send them now?";

class SysxViewTest : public ProgramTest {
 protected:
  void SetUp() override {
    WriteSettings("");
    RestartWith("[Dump Request Macros]\nT=F0 43 FC 20 FD FE F7 N4 S2048 ;x\nBad=F0 4x\n");
    RunCommand(CommandId::ViewSysx);
  }

  Dialog Panel() { return Dialog(FindView<SysxView>()); }
  QTreeWidget& Table() { return Panel().Control<QTreeWidget>(SysxView::kList); }
  void Select(int slot) { Table().setCurrentItem(Table().topLevelItem(slot)); }
  QString Row(int slot) {
    QStringList cells;
    for (int column = 0; column < Table().columnCount(); ++column) {
      cells.append(Table().topLevelItem(slot)->text(column));
    }
    return cells.join('|');
  }
  // Going through bytes and back evens out the line breaks and spacing of the bank's text, so
  // tests can compare against one plain spelling.
  std::string Bytes(int slot) { return ToHex(FromHex(SysxBankText(Song().sysx_bank_slots[slot]))); }

  std::filesystem::path BankFile(std::string_view hex) {
    const MidiBytes bytes = FromHex(hex);
    return home_.Write("bank.syx", std::string(bytes.begin(), bytes.end()));
  }
  // Fits an empty slot: one that holds bytes would first ask the append question, which is not
  // queued here. Clearing the changes afterwards lets a test count just its own.
  void Load(int slot, std::string_view hex) {
    Select(slot);
    ExpectFileDialog(BankFile(hex));
    Type("o");
    Song().ClearChanges();
  }

  void ExpectMacro(const QString& name) {
    ExpectDialog("Dump Request Macro",
                 [=](Dialog& dialog) { dialog.SetField(kMacroList, name), dialog.Ok(); });
  }
  void ExpectInput(const QString& prompt, const QString& answer) {
    ExpectDialog("INPUTBOX", [=](Dialog& dialog) {
      EXPECT_TRUE(dialog.Text().contains(prompt));
      dialog.SetField(kInputField, answer), dialog.Ok();
    });
  }
  // The callback runs after this method has returned, so it copies the reply and the button
  // instead of referring to them.
  void ExpectReception(const std::string& reply, int button) {
    ExpectDialog("Sysx Receive...", [=, this](Dialog& box) {
      midi_.Keyboard().Feed(FromHex(reply));
      box.Click(button);
    });
  }
};

TEST_F(SysxViewTest, ReceivesByMacroAndSendsTheBankWhenTheSongIsOpenedAgain) {
  EXPECT_EQ(Row(5), "5|<empty>|0|--|1");
  Select(5);
  EXPECT_FALSE(Panel().IsEnabled(SysxView::kSendButton));
  ExpectMacro("T");
  // The user counts channels from 1 and the message from 0: answer 3 goes out as 2, which with the
  // macro's 20 gives 22. The patch number 9 is sent as typed.
  ExpectInput("Channel/Unit Number:", "3");
  ExpectInput("Patch/Voice/Config Number:", "9");
  ExpectReception("F0 43 01 F7", kOkButton);
  Type("c");
  EXPECT_THAT(Sent(), ElementsAre("F0 43 22 09 F7"));
  EXPECT_EQ(Song().ChangeCount(), 1u);

  ExpectInput("Name:", "Brass");
  ExpectInput("Port:", "2");
  Type("anp");
  // The columns are slot, name, length in bytes, auto send and port; F0 43 01 F7 makes the 4.
  EXPECT_EQ(Row(5), "5|Brass|4|✓|2");
  ASSERT_TRUE(Shell().files.SaveAs(home_ / "song.wrk"));
  Shell().files.NewFromTemplate(kNormalTemplate);
  EXPECT_EQ(Row(5), "5|<empty>|0|--|1");

  ExpectMessage(kAutoSendQuestion, Answer::Cancel);
  Shell().files.OpenDocumentFile("song");
  EXPECT_THAT(Sent(), IsEmpty());
  ExpectMessage(kAutoSendQuestion);
  Shell().files.OpenDocumentFile("song");
  EXPECT_THAT(Sent(), ElementsAre("F0 43 01 F7"));
  EXPECT_EQ(Row(5), "5|Brass|4|✓|2");

  // Started to play the song, the program asks nothing, but does so again for the next one.
  Restart({"-PLAY", home_ / "song.wrk"});
  EXPECT_TRUE(Shell().settings.ask_sysx_auto_send);
}

TEST_F(SysxViewTest, ReplacesABankOnlyOnceValidBytesHaveArrived) {
  Load(3, "F0 01 F7");
  // Auto send is switched on so that the last row below can show that replacing the bytes keeps
  // the setting.
  Type("a");
  Song().ClearChanges();
  // The append question comes up before the file or macro dialog, so its expectation is queued
  // first; No means replace.
  const auto replace = [&](const char* key, const std::function<void()>& expect) {
    ExpectMessage(kAppendQuestion, Answer::No);
    expect();
    Type(key);
  };
  const char* const by_hand = "<You start dump on instrument>";

  // These attempts fail at different points, among them no file chosen, bytes that do not start
  // with F0, a macro with a bad byte, a cancelled reception and a message without its F7. The old
  // bank must outlast them and the song stay unchanged.
  replace("o", [&] { ExpectFileDialog({}); });
  replace("o", [&] { ExpectFileDialog(BankFile("01 02")), ExpectMessage(""); });
  replace("c", [&] { ExpectMacro("Bad"), ExpectMessage("Not a number!"); });
  replace("c", [&] { ExpectMacro(by_hand), ExpectReception("F0 02 F7", kCancelButton); });
  replace("c", [&] { ExpectMacro(by_hand), ExpectReception("", kOkButton); });
  replace("c", [&] {
    ExpectMacro(by_hand), ExpectReception("F0 02", kOkButton);
    ExpectMessage("Incomplete sysx message.  Discarding received data.");
  });
  EXPECT_EQ(Bytes(3), "F0 01 F7");
  EXPECT_EQ(Song().ChangeCount(), 0u);

  replace("o", [&] { ExpectFileDialog(BankFile("F0 03 F7")); });
  ExpectMessage(kAppendQuestion, Answer::Yes);
  ExpectFileDialog(BankFile("F0 04 F7"));
  Type("o");
  EXPECT_EQ(Bytes(3), "F0 03 F7 F0 04 F7");
  EXPECT_EQ(Row(3), "3||6|✓|1");
}

TEST_F(SysxViewTest, ABankCanBeReplacedWhenEverySlotIsInUse) {
  Load(3, "F0 01 F7");
  // With no slot free, the new bytes cannot wait in a spare bank until the old one is replaced.
  for (int slot = 0; slot < kMaxSysxBanks; ++slot) ASSERT_NE(EnsureSysxBank(Song(), slot), 0);
  ExpectMessage(kAppendQuestion, Answer::No);
  ExpectMacro("<You start dump on instrument>");
  ExpectReception("F0 02 03 F7", kOkButton);
  Type("c");
  EXPECT_EQ(Bytes(3), "F0 02 03 F7");
}

TEST_F(SysxViewTest, AnEmptySlotStaysSoWhenNothingComesAndTheLastMacroIsRemembered) {
  ExpectFileDialog({});
  ExpectFileDialog(BankFile("01"));
  ExpectMessage("");
  Type("oo");
  ExpectMacro("T");
  ExpectDialog("Dump Request Macro needs your input", [](Dialog& dialog) { dialog.Cancel(); });
  // T is preselected although its request was cancelled, so the choice is remembered without bytes
  // having arrived.
  ExpectDialog("SYSXDRM", [](Dialog& dialog) {
    EXPECT_EQ(dialog.Field(kMacroList), "T");
    dialog.Cancel();
  });
  Type("cc");
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_EQ(Song().sysx_bank_slots[0], 0);
  EXPECT_EQ(Song().ChangeCount(), 0u);
}

TEST_F(SysxViewTest, ReceivingWithoutAnInputDeviceSaysSo) {
  WriteSettings("", {platform::kMidiMapperName}, {});
  ExpectMessage("You haven't selected any MIDI *IN* devices", Answer::Yes);
  Restart();
  ASSERT_NE(FindView<SysxView>(), nullptr);
  ExpectMacro("<You start dump on instrument>");
  ExpectMessage("No MIDI input device is open.  Choose one with Settings");
  Type("c");
  EXPECT_EQ(TakeBeeps(), 1);
  EXPECT_EQ(Song().sysx_bank_slots[0], 0);
}

TEST_F(SysxViewTest, TheEditorPointsAtEachMistakeAndStoresWhatIsRight) {
  Load(0, "F0 01 F7");
  ExpectDialog("Edit System Exclusive Bytes", [this](Dialog& dialog) {
    auto& edit = dialog.Control<QPlainTextEdit>(kSysxTextEdit);
    EXPECT_EQ(edit.toPlainText().trimmed(), "F0 01 F7");
    // The numbers are the selection left in the text. In the last case F0 and the line break take
    // offsets 0 to 2 and the 4 is at 3, so the x is selected, from 4 to 5.
    const std::tuple<const char*, const char*, int, int> mistakes[] = {
        {"41 F7", "must start with 'F0'", 0, 0},
        {"F0 41", "must end with 'F7'", 5, 5},
        {"F0\n4x F7", "Not a number!", 4, 5},
    };
    for (const auto& [text, message, from, to] : mistakes) {
      edit.selectAll();
      Type(text, &edit);
      ExpectMessage(message);
      dialog.Ok();
      ASSERT_TRUE(dialog.IsOpen());
      EXPECT_EQ(edit.textCursor().selectionStart(), from);
      EXPECT_EQ(edit.textCursor().selectionEnd(), to);
    }
    // The x is still selected, so typing 2 replaces it and turns 4x into 42.
    Type("2", &edit);
    dialog.Ok();
  });
  PressKey(Qt::Key_Return);
  EXPECT_EQ(Bytes(0), "F0 42 F7");
  EXPECT_EQ(Song().ChangeCount(), 1u);

  Select(1);
  ExpectDialog("SYSXEDIT", [this](Dialog& dialog) {
    Type("F0");
    ExpectMessage("must end with 'F7'");
    dialog.Ok(), dialog.Cancel();
  });
  Type("e");
  EXPECT_EQ(Song().sysx_bank_slots[1], 0);

  Load(2, "F0" + QString(" 00").repeated(11'000).toStdString() + " F7");
  ExpectMessage("System Exclusive bank is too large to edit as text");
  Type("e");
}

TEST_F(SysxViewTest, SendsSavesAndDeletesBanks) {
  Load(9, "F0 09 F7");
  Load(2, "F0 02 F7");
  // Slot 2 was loaded last and is selected, so s sends it alone; l then sends both banks in slot
  // order, not in the order of loading.
  Type("sl");
  EXPECT_THAT(Sent(), ElementsAre("F0 02 F7", "F0 02 F7", "F0 09 F7"));

  midi_.Mapper().gone = true;
  // One message is for s and one for l: sending the list reports a single failure, not one for
  // each of its two banks.
  ExpectMessage("Problem sending System Exclusive bank");
  ExpectMessage("Problem sending System Exclusive bank");
  Type("sl");

  ExpectFileDialog(home_ / "saved");
  Type("v");
  EXPECT_EQ(home_.Read("saved.SYX"), "\xF0\x02\xF7");
  EXPECT_EQ(Song().ChangeCount(), 0u);

  ExpectMessage("Delete bank?");
  PressKey(Qt::Key_Delete);
  EXPECT_EQ(Row(2), "2|<empty>|0|--|1");
  EXPECT_EQ(SysxBanksOf(Sequence()).size(), 1u);
}

TEST_F(SysxViewTest, CancellingASendIsNoFailure) {
  Load(7, "F0 07 F7");
  // Without a delay the box appears even for a bank of 3 bytes.
  Shell().settings.progress_delay = 0ms;
  ExpectDialog("Sysx Send", [this](Dialog& box) {
    EXPECT_EQ(StatusText(), "Sending bank 7, 0 bytes sent (total 3).");
    box.Cancel();
  });
  Type("s");
  EXPECT_THAT(Sent(), IsEmpty());
  EXPECT_FALSE(StatusText().startsWith("Sending"));
}

TEST_F(SysxViewTest, WhileTheSongPlaysOnlyTheBanksSettingsCanBeChanged) {
  Load(0, "F0 01 F7");
  AddTrack(0, {Note(1000, 60)});
  RunCommand(CommandId::Play);
  for (const char* key : {"s", "l", "c", "e", "d", "o"}) {
    ExpectMessage("You cannot do that during playback or recording.");
    Type(key);
  }
  // Auto send is a setting beside the bank's bytes, so playback does not lock it.
  Type("a");
  EXPECT_EQ(Row(0), "0||3|✓|1");
  EXPECT_TRUE(Song().playing);
}

}  // namespace
}  // namespace lumarok
