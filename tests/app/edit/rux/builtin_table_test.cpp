/*
 * Pins the script language's word table: which words exist, how many arguments each takes, and
 * which of them are refused while a body runs over events. The expected table serves both tests,
 * so a new word has to be entered here before either covers it.
 */
#include <cctype>
#include <map>
#include <string>

#include "tests/app/edit/rux/rux_fixture.h"

namespace test {
namespace {

using BuiltinTableTest = RuxTest;

// Every word with the number of arguments that it takes; -1 is any number.
const std::map<std::string, int, std::less<>> kArgumentCounts = {
    {"if", -1},
    {"do", -1},
    {"switch", -1},
    {"insert", -1},
    {"int", -1},
    {"word", -1},
    {"long", -1},
    {"dword", -1},
    {"string", -1},
    {"message", -1},
    {"pause", -1},
    {"format", -1},
    {"error", -1},
    {"sendMIDI", -1},
    {"DLL", -1},
    {"index", 0},
    {"delete", 0},
    {"exit", 0},
    {"beep", 0},
    {"forEachEvent", 1},
    {"++", 1},
    {"--", 1},
    {"meas", 1},
    {"beat", 1},
    {"tick", 1},
    {"undef", 1},
    {"include", 1},
    {"delay", 1},
    {"while", 2},
    {"=", 2},
    {"<", 2},
    {">", 2},
    {"<=", 2},
    {">=", 2},
    {"==", 2},
    {"!=", 2},
    {"&&", 2},
    {"||", 2},
    {"+", 2},
    {"-", 2},
    {"*", 2},
    {"/", 2},
    {"%", 2},
    {"+=", 2},
    {"-=", 2},
    {"*=", 2},
    {"/=", 2},
    {"%=", 2},
    {"random", 2},
    {"getTime", 2},
    {"makeTime", 3},
    {"getInt", 4},
    {"getWord", 4},
    {"FileNew", -1},
    {"FileOpen", -1},
    {"FileSave", 0},
    {"FileSaveAs", -1},
    {"FileMerge", -1},
    {"FileExtract", -1},
    {"EditCopy", -1},
    {"EditCut", -1},
    {"EditPaste", -1},
    {"EditPasteToTrack", -1},
    {"EditQuantize", -1},
    {"EditSlide", -1},
    {"EditTranspose", -1},
    {"EditLength", -1},
    {"EditRetrograde", -1},
    {"EditControlFill", -1},
    {"EditVelocityScale", -1},
    {"EditFitToTime", -1},
    {"EditFitImprov", -1},
    {"EditInterpolate", -1},
    {"GotoSearch", 0},
    {"GotoSearchNext", 0},
    {"ResetFilter", 2},
    {"SetFilterKind", 3},
    {"SetFilterRange", 5},
    {"Play", 0},
    {"Record", 0},
    {"Rewind", 0},
    {"TrackName", -1},
    {"TrackActive", -1},
    {"TrackLoop", -1},
    {"TrackTime+", -1},
    {"TrackKey+", -1},
    {"TrackVel+", -1},
    {"TrackPort", -1},
    {"TrackChannel", -1},
    {"TrackPatch", -1},
    {"TrackVolume", -1},
    {"TrackPan", -1},
    {"TrackClone", -1},
    {"TrackSelect", -1},
    {"SettingsMetronome", -1},
    {"SettingsMidiThru", -1},
    {"SettingsMidiOut", -1},
};

// The words of the menus' commands, which a body may not use.
bool IsMenuCommand(std::string_view name) {
  // Menu commands are the words with a capital first letter, apart from those that exist for
  // scripts alone. Thus EditCopy is one, while ResetFilter and SetFilterKind are not, nor are
  // words such as ++ that begin with a sign. The name must not be empty, as its first character is
  // read.
  const bool script_only = name == "DLL" || name == "TrackSelect" || name.ends_with("Filter") ||
                           name.starts_with("SetFilter");
  // isupper is undefined for a negative char, hence the cast.
  return std::isupper(static_cast<unsigned char>(name[0])) && !script_only;
}

TEST_F(BuiltinTableTest, HoldsEveryWordWithItsNumberOfArguments) {
  // The map silently drops a repeated key, so the size is checked on its own to show up a word
  // entered twice.
  ASSERT_EQ(kArgumentCounts.size(), 97u);
  std::map<std::string, int, std::less<>> counts;
  for (const auto& [name, entry] : Runner().Builtins())
    counts[std::string(name)] = entry.argument_count;
  // Comparing whole maps catches a missing word, an extra one and a wrong count alike.
  EXPECT_EQ(counts, kArgumentCounts);
}

TEST_F(BuiltinTableTest, OnlyTheMenusCommandsAreRefusedInABody) {
  // A body runs once per event, so without a note nothing would be refused.
  AddTrack(0, {Note(0, 60)});
  for (const auto& [name, count] : kArgumentCounts) {
    if (!IsMenuCommand(name)) continue;
    // The second expression of a program is its body. The menu commands take either no arguments
    // or any number, so the bare call cannot fail on its count before error 16 is raised.
    ExpectRuxError("NIL\n(" + name + ")", 16, QString::fromStdString(name));
  }
  // These words begin with a capital too but are allowed in a body. The output holds the values
  // from before and after the body, NIL and 1, and not the body's own.
  EXPECT_EQ(RunScript("NIL\n(do (TrackSelect 1 0) (ResetFilter 0 1) (SetFilterKind 0 NOTE 1)"
                      " (SetFilterRange 0 1 1 0 127))\n1"),
            "NIL1 ");
}

}  // namespace
}  // namespace test
