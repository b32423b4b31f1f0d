/*
 * Drives the RUX editor window by typing, clicking and menus, and checks the text, the caption,
 * the files written and the song. The editor starts with a small (do ...) program whose NIL is
 * selected, so the first typing replaces it. One fixture opens the view for the tests of editing,
 * files and help; the other derives from it and makes another view active, since recording follows
 * commands given outside the editor. What is recorded goes into the text as a program that a fresh
 * song can replay.
 */
#include "app/edit/rux/rux_view.h"

#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QTextBrowser>

#include "app/edit/rux/rux_edit.h"
#include "app/shell/dialogs/input_boxes.h"
#include "app/shell/help/help_topics.h"
#include "app/shell/help/help_window.h"
#include "tests/app/edit/rux/rux_fixture.h"
#include "tests/support/peers/eventually.h"
#include "tests/support/probe_view.h"

namespace test {
namespace {

using lumarok::Answer;
using lumarok::RuxView;
using testing::ElementsAre;
using testing::HasSubstr;

// The helpers look the view up on every call and keep no pointer, so they go on working after
// RestartWith() and a new ViewRux command.
class RuxViewTest : public RuxTest {
 protected:
  void SetUp() override {
    RuxTest::SetUp();
    RunCommand(CommandId::ViewRux);
  }

  Dialog View() { return Dialog(FindView<RuxView>()); }
  lumarok::RuxEdit& Editor() { return View().Control<lumarok::RuxEdit>(RuxView::kEditor); }
  std::string Text() { return Editor().toPlainText().toStdString(); }
  void Click(RuxView::Control button) {
    Shell().views.Activate(*FindView<RuxView>());  // Or the click would do only that.
    QWidget& control = View().Control(button);
    MouseClick(&control, control.rect().center());
  }
  std::optional<int> FlashedPosition() {
    const auto flashes = Editor().extraSelections();
    if (flashes.isEmpty()) return std::nullopt;
    return flashes.front().cursor.selectionStart();
  }
  static QString HelpPage() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (dynamic_cast<lumarok::HelpWindow*>(window)) {
        return window->findChild<QTextBrowser*>()->toPlainText();
      }
    }
    return {};
  }
};

TEST_F(RuxViewTest, TypingReplacesThePlaceholderAndKeepsTheIndentation) {
  EXPECT_EQ(View().Caption(), "RUX - <untitled> ");
  // A new line takes over the indentation of the one before. After the first line that is one tab,
  // Tab adds a second, and the line with r starts with both, followed by its typed blank.
  Type("(word r 9)\n");
  PressKey(Qt::Key_Tab);
  Type("(= Thru\n r)");
  EXPECT_EQ(Text(), ";\n\n(do\n\t(word r 9)\n\t\t(= Thru\n\t\t r)\n)\n\n");
  EXPECT_EQ(View().Caption(), "RUX - <untitled>*");

  Click(RuxView::kRunButton);
  EXPECT_EQ(Song().thru, 9u);
  ExpectMessage("has changed. Save it?", Answer::No);
  Click(RuxView::kNewButton);
  EXPECT_EQ(Editor().textCursor().selectedText(), "NIL");
  EXPECT_EQ(View().Caption(), "RUX - <untitled> ");
}

TEST_F(RuxViewTest, RunOnlyBeepsWhilePlaying) {
  AddTrack(0, {Note(700, 60)});
  Type("(= Thru 9)");
  RunCommand(CommandId::Play);
  Click(RuxView::kRunButton);
  EXPECT_EQ(TakeBeeps(), 1);
  EXPECT_EQ(Song().thru, 0u);
}

TEST_F(RuxViewTest, AClosingParenthesisShowsItsPartner) {
  // The typed text replaces everything, so positions count from 0: the inner ( is at 4 and the
  // outer one at 0. The third ) has no partner and beeps.
  Editor().selectAll();
  Type("(do (a 1)");
  EXPECT_EQ(FlashedPosition(), 4);
  Type(")");
  EXPECT_EQ(FlashedPosition(), 0);
  EXPECT_TRUE(Eventually([&] { return Settle(), !FlashedPosition(); }));
  Type(")");
  EXPECT_EQ(TakeBeeps(), 1);

  RestartWith("[RUX View]\nKissTime=0\n");
  RunCommand(CommandId::ViewRux);
  // The first ) closes the (do of the new program. The other two have no partner and would beep if
  // a KissTime of 0 did not turn that off.
  Type(")))");
  EXPECT_EQ(TakeBeeps(), 0);
}

TEST_F(RuxViewTest, TheEditMenuWorksOnTheTextUpToItsLimit) {
  ChooseMenuItem("Edit/Cut");
  EXPECT_FALSE(MenuItem("Edit/Copy")->isEnabled());
  ChooseMenuItem("Edit/Paste");
  PressKey(Qt::CTRL | Qt::Key_V);
  EXPECT_THAT(Text(), HasSubstr("\tNILNIL\n"));
  PressKey(Qt::ALT | Qt::Key_F1);
  EXPECT_THAT(Text(), testing::Not(HasSubstr("NILNIL")));

  Editor().selectAll();
  // The line end counts as two characters, as in a saved file: 31997 + 2 = 31999. The b fills the
  // last place up to 32000, and the c is refused.
  QApplication::clipboard()->setText(QString(31997, 'a') + '\n');
  ChooseMenuItem("Edit/Paste");
  ExpectMessage("Out of memory.");
  Type("bc");
  EXPECT_EQ(Editor().Program().size(), 32000u);
}

TEST_F(RuxViewTest, OpensAndSavesFilesInTheOemCharacterSet) {
  // In the OEM set 0x82 is é. Line ends are CR LF in the file and LF in the editor.
  ExpectFileDialog(home_.Write("old.rux", "; caf\x82\r\n1"));
  Click(RuxView::kOpenButton);
  EXPECT_EQ(Text(), "; café\n1");
  EXPECT_EQ(View().Caption(), "RUX - old.rux ");

  Editor().setFocus();
  Type("\n");
  EXPECT_EQ(View().Caption(), "RUX - old.rux*");
  Click(RuxView::kSaveButton);
  EXPECT_EQ(home_.Read("old.rux"), "\r\n; caf\x82\r\n1");
  EXPECT_EQ(View().Caption(), "RUX - old.rux ");

  ExpectFileDialog(home_.Write("large.rux", std::string(32000, ' ')));
  ExpectMessage("RUX file is too large");
  Click(RuxView::kOpenButton);
  EXPECT_EQ(Text(), "\n; café\n1");

  // No question comes up here, because saving marked the text as unchanged and the refused file
  // left it so.
  Click(RuxView::kNewButton);
  ExpectFileDialog(home_ / "new");
  Click(RuxView::kSaveButton);
  EXPECT_EQ(home_.Read("new.RUX"), ";\r\n\r\n(do\r\n\tNIL\r\n)\r\n\r\n");
  EXPECT_EQ(View().Caption(), "RUX - new.RUX ");
}

TEST_F(RuxViewTest, AChangedTextIsNotDroppedUnasked) {
  constexpr char kQuestion[] = "The RUX program <untitled> has changed. Save it?";
  Type("42");
  for (const auto button : {RuxView::kNewButton, RuxView::kOpenButton}) {
    ExpectMessage(kQuestion, Answer::Cancel);
    Click(button);
  }
  ExpectMessage(kQuestion, Answer::Cancel);
  EXPECT_FALSE(Shell().views.QueryEndSession());

  ExpectMessage(kQuestion, Answer::Yes);
  ExpectFileDialog(home_ / "kept");
  FindView<RuxView>()->parentWidget()->close();
  Settle();
  EXPECT_EQ(FindView<RuxView>(), nullptr);
  EXPECT_THAT(home_.Read("kept.RUX"), HasSubstr("42"));
}

TEST_F(RuxViewTest, EveryBuiltInHasHelpAtTheCaret) {
  // A new built-in changes this count and needs a help topic of its own to pass the loop below.
  EXPECT_EQ(Runner().Builtins().size(), 97u);
  const lumarok::HelpTopics topics;
  for (const auto& [name, entry] : Runner().Builtins()) {
    Editor().SetProgram("(" + std::string(name) + " 1)");
    EXPECT_EQ(FindView<RuxView>()->ViewHelpQuery(), std::nullopt) << name;
    const QString word = QString::fromLatin1(name.data(), std::ssize(name));
    // Its own entry, in the case in which it is written, and not one that begins so.
    const lumarok::HelpTopic* topic = topics.ForKeyword(word + " (RUX)");
    ASSERT_TRUE(topic) << name;
    EXPECT_TRUE(topic->keywords.contains(word + " (RUX)")) << name;
    EXPECT_TRUE(HelpPage().startsWith(topic->title)) << name;
    // Looks for the name written as code in the topic: after a backquote and perhaps a (, and
    // before a blank, a ) or a backquote. It is escaped because names such as += hold characters
    // with a meaning in patterns.
    const QRegularExpression written("`\\(?" + QRegularExpression::escape(word) + "[` )]");
    EXPECT_TRUE(topic->text.contains(written)) << name;
  }
  Editor().SetProgram("(xyzzy)");
  Editor().setFocus();
  PressKey(Qt::Key_F1, &Editor());
  EXPECT_TRUE(HelpPage().startsWith("The RUX language"));
}

// ---- Recording

class RuxRecordingTest : public RuxViewTest {
 protected:
  enum FilterControl { kVelocityMin = 5637 };
  enum TransposeControl { kAmount = 1552 };

  // The Edit commands reach the song only while another view is active.
  void SetUp() override {
    RuxViewTest::SetUp();
    constexpr lumarok::ViewKind kOther = {CommandId::ViewEventList, "EV.P", "EV.P", "Lumarok"};
    Shell().views.CreateViewWindow(std::make_unique<ProbeView>(Shell(), kOther));
  }

  void AnswerWith(CommandId command, const QString& caption, const QString& text) {
    ExpectDialog(caption, [=](Dialog& box) { box.SetField(lumarok::kInputField, text), box.Ok(); });
    RunCommand(command);
  }

  // With the filter box checked, OK brings up the EVTFILT dialog, so both answers are queued
  // before the command runs. Five other kinds are switched off and the velocity starts at 64,
  // which leaves the louder notes.
  void TransposeLoudNotes() {
    ExpectDialog("Transpose", [](Dialog& dialog) {
      dialog.SetField(kAmount, "2");
      dialog.SetChecked(lumarok::kUseFilterCheck);
      dialog.Ok();
    });
    ExpectDialog("EVTFILT", [](Dialog& dialog) {
      for (const int other_kind : {5648, 5664, 5680, 5696, 5712}) {
        dialog.SetChecked(other_kind, false);
      }
      dialog.SetField(kVelocityMin, "64");
      dialog.Ok();
    });
    RunCommand(CommandId::EditTranspose);
  }
};

TEST_F(RuxRecordingTest, ARecordingReplaysToTheSameSong) {
  // Of these notes the second alone is to change: the first has velocity 63, one below the filter,
  // and the third lies past Thru.
  const Events notes = {Note(0, 60, 60, 63), Note(10, 60, 60, 64), Note(480, 60)};
  AddTrack(0, notes);
  SetRange(0, 479);
  Click(RuxView::kRecordButton);
  EXPECT_EQ(View().Field(RuxView::kRecordButton), "/STOP/");
  EXPECT_NE(Shell().views.ActiveView(), FindView<RuxView>());
  AnswerWith(CommandId::TrackPort, "Port", "2");
  TransposeLoudNotes();
  // The recording ends here, so the port 3 set next is missing from the text. The port 2 set
  // before appears as 1, since scripts count ports from 0.
  Click(RuxView::kRecordButton);
  AnswerWith(CommandId::TrackPort, "Port", "3");

  // The filter is reset first and then set step by step, so a replay does not depend on the filter
  // it finds.
  EXPECT_EQ(Text(),
            ";\n\n(do\n\t\n"
            "\t;-- Start of recording --\n"
            "\t(TrackPort 1 -1)\n"
            "\t(ResetFilter 0 1)\n"
            "\t(SetFilterRange 0 1 1 64 127)\n"
            "\t(SetFilterKind 0 KEYAFT 0)\n"
            "\t(SetFilterKind 0 CONTROL 0)\n"
            "\t(SetFilterKind 0 PATCH 0)\n"
            "\t(SetFilterKind 0 CHANAFT 0)\n"
            "\t(SetFilterKind 0 WHEEL 0)\n"
            "\t(EditTranspose 0 479 1 2 0)\n"
            "\t;-- End of recording --\n\n)\n\n");
  const Events edited = EventsOfTrack(0);
  EXPECT_THAT(edited, ElementsAre(notes[0], Note(10, 62, 60, 64), notes[2]));

  const std::string recording = Editor().Program();
  Restart();
  const HSTREAM stream = AddTrack(0, notes);
  RunScript(recording);
  EXPECT_EQ(EventsOfTrack(0), edited);
  EXPECT_EQ(SEQGETSTREAMPARAM(stream, StreamPort), 1);
}

TEST_F(RuxRecordingTest, ANameCannotSmuggleCodeInAndClosingEndsTheRecording) {
  AddTrack(0);
  Click(RuxView::kRecordButton);
  // Put into the call as it stands, this name would close its string, and (= Thru 5) would run as
  // code. A comment line is written instead, so the program yields NIL and Thru stays 0.
  AnswerWith(CommandId::TrackName, "Name", "a\" -1) (= Thru 5) (do \"");
  EXPECT_THAT(Text(), HasSubstr("\t; TrackName not recorded"));
  EXPECT_EQ(RunScript(Editor().Program()), "NIL");
  EXPECT_EQ(Song().thru, 0u);

  FindView<RuxView>()->CloseView();
  Settle();
  RunCommand(CommandId::ViewRux);
  AnswerWith(CommandId::TrackName, "Name", "Bass");
  EXPECT_EQ(Text(), ";\n\n(do\n\tNIL\n)\n\n");
}

}  // namespace
}  // namespace test
