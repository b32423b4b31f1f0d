/*
 * Runs small RUX programs in a started application and checks the returned text, the error box,
 * and what the song, the MIDI output or the status line shows afterwards. A box holds up the
 * program that raises it, so a test queues the messages and dialogs it expects before the call
 * that brings them up. TakeBeeps() and Sent() give what came in since their last call, so some
 * tests call them once first and drop the result.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <fmt/format.h>

#include "app/shell/commands/command_table.h"
#include "app/shell/dialogs/input_boxes.h"
#include "app/shell/frame/frame.h"
#include "app/shell/hooks.h"
#include "app/shell/settings/settings.h"
#include "tests/app/edit/rux/rux_fixture.h"

namespace test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using RuxRunnerTest = RuxTest;

// The text joins the values of the first and the last expression: in the second program "a" and
// NIL appear, and the 1 between them does not. A number is followed by a blank, a string or NIL is
// not. A first value of 63 characters is left out. The x declared by one program is unknown to the
// next.
TEST_F(RuxRunnerTest, TheResultIsThePrologAndTheEpilog) {
  EXPECT_EQ(RunScript("(+ 1 2)"), "3 ");
  EXPECT_EQ(RunScript("\"a\"\n1\n(message 1)"), "aNIL");
  EXPECT_EQ(RunScript(fmt::format("\"{}\"\nNIL\n7", std::string(63, 'a'))), "7 ");
  EXPECT_EQ(RunScript("(int x 1)"), "1 ");
  ExpectRuxError("x", 1, "x");

  ExpectMessage("Unexpected end of file");
  EXPECT_EQ(RunScript("; nothing\n"), "");
  // The reader's own box, and no more: what ran before keeps its value.
  const std::pair<const char*, const char*> unfinished[] = {
      {"(+ 1 2)\n(+ 3", "3 "}, {"(+ 1 2)\nNIL\n(+ 3", "3 "}, {"(+ 3", ""}};
  TakeBeeps();
  for (const auto& [program, result] : unfinished) {
    ExpectMessage("missing one or more closing parentheses");
    EXPECT_EQ(RunScript(program), result) << program;
    EXPECT_EQ(TakeBeeps(), 1) << program;
  }
  ExpectMessage("missing one or more closing parentheses");
  // Reading and evaluating go hand in hand: From is set to 5 before the reader meets the unclosed
  // (do, and the song keeps it.
  EXPECT_EQ(RunScript("(= From 5)\n(do"), "5 ");
  EXPECT_EQ(Song().from, 5u);
}

TEST_F(RuxRunnerTest, TheSongsTimesAreVariables) {
  AddTrack(0, {Note(700, 60)});
  // From and Thru push each other to stay in order: raising From to 100 lifts Thru to 100, and
  // lowering Thru to 50 in the next program pulls From down from 100 to 50.
  EXPECT_EQ(RunScript("(do (= From 100) (format From Thru End))"), "100 100 700 ");
  EXPECT_EQ(RunScript("(do (= Thru 300) (format From (= Thru 50) From))"), "100 50 50 ");
  EXPECT_EQ(RunScript("(do (= Now (makeTime 2 2 5)) (format Now (meas Now) (beat 0) (tick Now)))"),
            "605 2 1 5 ");
  EXPECT_EQ(Song().ChangeCount(), 0u);
  ExpectRuxError("(makeTime 0 1 0)", 14, "0");

  EXPECT_EQ(RunScript("(do (Rewind) (format (Play) (= Now 99)))"), "NIL0 ");
  EXPECT_TRUE(Song().playing);
  ExpectRuxError("(EditQuantize)", 24, "EditQuantize");
  ExpectRuxError("(Play 1)", 3, "Play");
}

TEST_F(RuxRunnerTest, ACommandTakesArgumentsOrShowsItsDialog) {
  AddTrack(0, {Note(44, 64, 10), Note(45, 61, 44), Note(500, 71, 45)});
  // TIMEBASE / 4 is a grid of 30. At 50 percent the start 44 goes halfway to 30, giving 37, and 45
  // goes halfway to 60, giving 52. Lengths go the whole way, to a multiple of 30 less one: 44
  // becomes 29, 45 becomes 59, and 10 is raised to 29.
  EXPECT_EQ(RunScript("(EditQuantize 0 1919 0 (/ TIMEBASE 4) 50 1 1)"), "NIL");
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(37, 64, 29), Note(52, 61, 29), Note(505, 71, 59)));

  ExpectDialog("Quantize", [](Dialog& dialog) { dialog.Cancel(); });
  RunScript("(EditQuantize)");
  EXPECT_EQ(RunScript("(EditCopy 0 100 1 0 0 0 0)"), "1 ");
  ExpectRuxError("(EditQuantize 0 1919)", 3, "EditQuantize");
  ExpectRuxError("(EditTranspose 0 1 0 \"up\" 0)", 10, "\"up\"");
  ExpectRuxError("(EditTranspose 0 1 0 -32768 0)", 14, "-32768");
  ExpectRuxError("(TrackChannel 99 0)", 14, "99");
}

TEST_F(RuxRunnerTest, AsksAndTellsTheUser) {
  const auto enter = [this](const QString& shown, const QString& typed) {
    ExpectDialog("RUX", [=](Dialog& box) {
      EXPECT_EQ(box.Field(lumarok::kInputField), shown);
      box.SetField(lumarok::kInputField, typed);
      box.Ok();
    });
  };
  enter("-3", "-7");
  enter("40000", "50000");
  enter("1:01:005", "2:1:0");
  EXPECT_EQ(RunScript(R"((do (int i -3) (word w 40000) (dword t 5)
    (getInt i "i?" -9 9) (getWord w "w?" 0 60000) (getTime t "t?") (beep) (format i w t)))"),
            "-7 50000 480 ");
  EXPECT_EQ(TakeBeeps(), 1);

  ExpectDialog("RUX", [&](Dialog& box) {
    EXPECT_EQ(StatusText(), "1 NIL%s");
    box.Cancel();
  });
  ExpectRuxError(R"((do (message 1 NIL "%s") (getTime Now "When?")))", 22);
  EXPECT_EQ(StatusText(), "Press F1 for Help.");
  ExpectMessage("1 <b>", Answer::Cancel);
  ExpectRuxError("(pause 1 \"<b>\")", 22);
}

TEST_F(RuxRunnerTest, SendsMidiAtOnce) {
  Sent();
  // Channels count from 0, so 2 gives the status byte 92. WHEEL 1 is measured from the centre:
  // 8192 + 1 is sent low seven bits first, as 01 40.
  EXPECT_EQ(RunScript("(do (sendMIDI 0 2 NOTE 60 100) (sendMIDI 0 0 WHEEL 1))"), "1 ");
  EXPECT_THAT(Sent(), ElementsAre("92 3C 64", "E0 01 40"));
  RunScript("(sendMIDI -1 -1 CONTROL 123 0)");
  EXPECT_THAT(Sent(),
              testing::AllOf(testing::SizeIs(16), Contains("B0 7B 00"), Contains("BF 7B 00")));
  ExpectRuxError("(sendMIDI 0 0 PATCH 1 2)", 3);
}

TEST_F(RuxRunnerTest, EscapeStopsAnEndlessProgramAndOtherInputIsDropped) {
  AddTrack(0, {Note(700, 60)});
  for (const char* program : {"(while 1 1)", "(delay 4000000000)"}) {
    // The timer fires once the running program lets events through. Space goes before Escape so
    // that it arrives while the program still runs; had it got through, the song would be playing
    // at the end.
    QTimer::singleShot(0, [this] {
      EXPECT_FALSE(IsEnabled(CommandId::FileNew));
      for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Escape}) {
        QKeyEvent press(QEvent::KeyPress, key, {});
        QApplication::sendEvent(KeyTarget(), &press);
      }
      EXPECT_FALSE(Shell().frame.close());
    });
    ExpectDialog("MESSAGEBOX", [this](Dialog& box) {
      EXPECT_EQ(TakeBeeps(), 0);
      box.Ok();
    });
    ExpectRuxError(program, 22);
    EXPECT_EQ(TakeBeeps(), 1);
    EXPECT_FALSE(Song().playing);
  }
}

TEST_F(RuxRunnerTest, ASecondProgramIsRefusedAndLeavesTheUndoStepAlone) {
  AddTrack(0, {Note(0, 60)});
  home_.Write("second.rux", "(insert 0 0 PATCH 1)");
  ExpectDialog("RUX (pause)", [&](Dialog& box) {
    ExpectMessage("Cannot run more than one RUX program at once");
    Shell().hooks.run_rux_file("SECOND.RUX");
    box.Ok();
  });
  RunScript("NIL\n(delete)\n(pause)");
  EXPECT_THAT(EventsOfTrack(0), ElementsAre());
  RunCommand(CommandId::EditUndo);
  EXPECT_THAT(EventsOfTrack(0), ElementsAre(Note(0, 60)));
}

TEST_F(RuxRunnerTest, RunsFilesFromTheMenuAndAtStartUp) {
  std::filesystem::create_directory(home_ / "scripts");
  // 31999 characters is the largest size that loads; one more blank is refused. As the program
  // adds 7, a second run would leave Thru at 14.
  std::string program = "(+= Thru 7)";
  program.resize(31999, ' ');
  ExpectFileDialog(home_.Write("scripts/fits.rux", program));
  PressKey(Qt::CTRL | Qt::Key_F1);
  EXPECT_EQ(Song().thru, 7u);
  EXPECT_EQ(Shell().settings.last_rux_dir, home_ / "scripts");
  EXPECT_TRUE(MenuItem("Edit/Undo 'Run RUX Program'"));

  ExpectMessage("RUX file is too large");
  Runner().RunProgramFile(home_.Write("large.rux", program + ' '));
  ExpectMessage("Cannot load file.");
  Runner().RunProgramFile("missing.rux");
  EXPECT_EQ(Song().thru, 7u);

  home_.Write("scripts/autoexec.rux", "(= Now 42)");
  RestartWith("[Lumarok]\nRUXFileDir=" + (home_ / "scripts").native() + "\n");
  EXPECT_EQ(Song().Now(), 42u);
}

TEST_F(RuxRunnerTest, IncludeEvaluatesEveryExpressionOfAFile) {
  home_.Write("lib.rux", "(int n 1)\n(++ n)\n(++ n)\n(++ n)\n");
  EXPECT_EQ(RunScript("(format (include \"LIB.RUX\") n)"), "NIL4 ");
  ExpectRuxError("(include \"missing\")", 23, "missing");

  std::filesystem::create_directory(home_ / "here");
  home_.Write("here/lib.rux", "(int n 9)");
  const auto before = std::filesystem::current_path();
  // The library in the current directory wins over the one in home_, giving 9 and not 4. The
  // directory belongs to the whole process, so it is put back for the tests that follow.
  std::filesystem::current_path(home_ / "here");
  EXPECT_EQ(RunScript("(do (include \"lib.rux\") n)"), "9 ");
  std::filesystem::current_path(before);

  home_.Write("self", "(include \"self\")");
  ExpectRuxError("(include \"self\")", 12, "(include \"self\")");
}

TEST_F(RuxRunnerTest, TheLimitsComeFromTheSettingsAndAreBounded) {
  RestartWith("[RUX View]\nMaxTokens=4\nMaxEvalStack=-1\n");
  // The nested program has five words in all and runs, while the flat list of four is refused, so
  // the limit is not on the program as a whole. A stack setting of -1 still leaves room for this
  // nesting.
  EXPECT_EQ(RunScript("(do (do (+ 1 2)))"), "3 ");
  ExpectRuxError("(do 1 2 3)", 9, "(do 1 2 3)");

  RestartWith("[RUX View]\nMaxTokens=0\nMaxEvalStack=99999\n");
  home_.Write("self", "(include \"self\")");
  ExpectRuxError("(include \"self\")", 13, "(include \"self\")");
}

TEST_F(RuxRunnerTest, DllCallsRealLibrariesAndTheEngine) {
  EXPECT_EQ(RunScript(R"((DLL "libc.so.6" "strspn" "aabc" "ab"))"), "3 ");
  // Cut to 16 bits, -70000 would become -4464, so integers must reach the library in full width.
  EXPECT_EQ(RunScript(R"((format (DLL "libc.so.6" "abs" -70000)
                                 (DLL "libc.so.6" "abs" (- FALSE 5))))"),
            "70000 5 ");
  const std::string song = std::to_string(Sequence());
  RunScript(R"((DLL "qezseq30.dll" "SEQSETNOW" )" + song + " 70000)");
  EXPECT_EQ(Song().Now(), 70000u);
  EXPECT_EQ(RunScript(R"((word n (DLL "QEZSEQ30" "SEQGETPPQ" 999)))"), "0 ");
  EXPECT_EQ(RunScript(R"((DLL "USER" "MessageBeep" 0))"), "1 ");
  EXPECT_EQ(TakeBeeps(), 1);

  ExpectRuxError(R"((DLL "USER"))", 3, "DLL");
  ExpectRuxError(R"((DLL "" "abs"))", 18, "\"\"");
  ExpectRuxError(R"((DLL "nowhere.so" "abs"))", 18, "\"nowhere.so\"");
  // The function is looked up before the arguments are evaluated, so the error about its name
  // comes first.
  ExpectRuxError(R"((DLL "libc.so.6" "nothing" (exit)))", 18, "\"nothing\"");
  ExpectRuxError(R"((DLL "libc.so.6" "abs" NIL))", 10, "DLL");
}

}  // namespace
}  // namespace test
