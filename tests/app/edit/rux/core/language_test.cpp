/*
 * Checks the core of the script language without the application, on a plain host. Program text
 * goes through the reader, which cuts it into expressions, and then the interpreter, which
 * evaluates them one by one. Most cases are pairs of a program and its outcome as text, so that
 * the type of a value is compared along with the value, and an error by its number and context.
 */
#include <set>
#include <string>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/edit/rux/core/core_words.h"
#include "app/edit/rux/core/interpreter.h"
#include "app/edit/rux/core/reader.h"
#include "tests/support/plain_rux_host.h"

namespace test {
namespace {

using namespace lumarok::rux;
using testing::ElementsAre;
using testing::StartsWith;

// The last value as "type value", or "error number context".
std::string Outcome(std::string_view program, Limits limits = {}) {
  // Words, host and interpreter are made anew for each program, so a variable or an undefined
  // constant cannot leak into the next case.
  const BuiltinTable words = CoreWords();
  PlainRuxHost host;
  Interpreter interpreter(words, host, limits);
  Reader reader(program);
  ScriptValue value;
  try {
    // Later values replace earlier ones, and the first error ends the program.
    while (const auto text = reader.ReadNextExpression()) {
      value = interpreter.EvaluateExpression(*text);
    }
  } catch (const RuxError& error) {
    return fmt::format("error {} {}", static_cast<int>(error.code), error.context);
  }
  // The names are indexed by the value type itself, so they must stay in the order of its
  // enumerators. IsNumber keeps strings and NIL from indexing past the end.
  constexpr const char* kTypes[] = {"int", "word", "long", "dword"};
  if (value.IsNumber()) {
    return fmt::format("{} {}", kTypes[static_cast<int>(value.type)], value.number);
  }
  return value.type == ValueType::String ? "string " + value.text : "NIL";
}

void ExpectOutcomes(std::initializer_list<std::pair<std::string_view, std::string_view>> cases) {
  for (const auto& [program, outcome] : cases) EXPECT_EQ(Outcome(program), outcome) << program;
}

std::string Repeated(std::string_view text, int times) {
  std::string result;
  while (times-- > 0) result += text;
  return result;
}

// Nested(2) gives "(do (do 1))".
std::string Nested(int depth) {
  return Repeated("(do ", depth) + "1" + Repeated(")", depth);
}

// Without a sign a number is a word, or a dword from 65536 on; a minus makes it a long, except for
// -0. Digits are read modulo 2^32, so 4294967297 becomes 1, and one leading zero too many is an
// error. A character is signed: 0xE9 = 233 gives 233 - 256 = -23.
TEST(RuxLanguage, ALiteralsTypeFollowsItsSignAndSize) {
  ExpectOutcomes({
      {"40000", "word 40000"},
      {"65536", "dword 65536"},
      {"-5", "long -5"},
      {"-0", "int 0"},
      {"12ab", "word 12"},
      {"4294967297", "word 1"},
      {"0000000000000000007", "word 7"},
      {"00000000000000000007", "error 1 00000000000000000007"},
      {"+5", "error 1 +5"},
      {"'A'", "int 65"},
      {"'\xE9'", "int -23"},
      {"\"a;b\"c", "string a;b"},
      {"\"open", "error 1 \"open"},
      {"nobody", "error 1 nobody"},
  });
}

// The wider type wins, and dword wins over long. Between int and word the left operand decides:
// FALSE is an int, so (- FALSE 1) is -1, but adding that to the word 0 gives 65535. Results wrap
// to their type, as in 300 * 300 = 90000 - 65536 = 24464. Comparisons promote as well, so -1 next
// to 70000 counts as 4294967295. && evaluates both sides, which is why the exit is reached.
TEST(RuxLanguage, OperatorsPromoteAndWrap) {
  ExpectOutcomes({
      {"(- 1 2)", "word 65535"},
      {"(* 300 300)", "word 24464"},
      {"(+ 1 70000)", "dword 70001"},
      {"(+ -1 1)", "long 0"},
      {"(+ 70000 -1)", "dword 69999"},
      {"(- FALSE 1)", "int -1"},
      {"(+ 0 (- FALSE 1))", "word 65535"},
      {"(* 4294967295 4294967295)", "dword 1"},
      {"(/ -7 2)", "long -3"},
      {"(% -7 2)", "long -1"},
      {"(/ -2147483648 -1)", "long -2147483648"},
      {"(% -2147483648 -1)", "long 0"},
      {"(/ 7 0)", "error 2 "},
      {"(% 7 0)", "error 2 "},
      {"(< -1 1)", "int 1"},
      {"(< 70000 -1)", "int 1"},
      {"(format (> 2 2) (>= 2 2) (<= 3 2) (== 2 2) (!= 2 2) (&& 2 0) (|| 0 2))",
       "string 0 1 0 1 0 0 1 "},
      {"(&& 0 (exit))", "error 21 "},
      {"(< \"a\" \"b\")", "error 10 "},
  });
}

// A stored value is cut to the variable's type, 40000 - 65536 = -25536 for an int. The assignment
// itself returns the uncut sum: += gives 70001 while the word x holds 70001 - 65536 = 4465. A
// script variable may hide a host variable of the same name, and undef uncovers it with its value
// intact.
TEST(RuxLanguage, VariablesKeepTheirType) {
  ExpectOutcomes({
      {"(int x 40000)", "int -25536"},
      {"(do (int x) (= x 70000))", "int 4464"},
      {"(do (dword x) (= x (- FALSE 1)))", "dword 4294967295"},
      {"(do (int x 32767) (++ x) x)", "int -32768"},
      {"(do (word x) (-- x))", "word 65535"},
      {"(do (word x 1) (format (+= x 70000) x))", "string 70001 4465 "},
      {"(do (long x 7) (*= x 6) (-= x 2) (/= x 3) (%= x 8))", "long 5"},
      {"(do (string s) (= s (format s \"a\" 1 NIL)))", "string a1 NIL"},
      {"(do (string s) (= s 1))", "error 10 s"},
      {"(int x \"a\")", "error 10 \"a\""},
      {"(int x 1 2)", "error 3 int"},
      {"(int Note.Key)", "error 11 Note.Key"},
      {"(do (undef Note.Key) (long Note.Key 5))", "long 5"},
      {"(= TRUE 0)", "error 6 TRUE"},
      {"(do (undef TRUE) (int TRUE) (= TRUE 7))", "int 7"},
      {"(undef x)", "error 20 x"},
      {"(= x 1)", "error 5 x"},
      {"(format TIMEBASE VERSION WHEEL NOTHING)", "string 120 20 224 NIL"},
      {"(do (= Now 5) (+= Now 2) Now)", "dword 7"},
      {"(= End 5)", "error 5 End"},
      {"(do (= Now 5) (int Now 1) (++ Now) (undef Now) Now)", "dword 5"},
  });
}

// The (exit) calls act as probes: error 21 shows that an argument was evaluated, any other outcome
// that it was skipped. So if evaluates its condition before it counts its arguments, and switch
// does not look at its value when no pair follows. The condition 65536 counts as false, whereas
// 32768 is refused.
TEST(RuxLanguage, ControlFormsEvaluateOnlyWhatTheyNeed) {
  ExpectOutcomes({
      {"(if 0 (no such thing))", "NIL"},
      {"(if 65536 1 2)", "word 2"},
      {"(if 32768 1)", "error 14 32768"},
      {"(if (exit) 2 3 4)", "error 21 "},
      {"(if 1 2 3 4)", "error 3 if"},
      {"(if)", "error 3 if"},
      {"(switch 2 1 (exit) 2 20 (exit) 30)", "word 20"},
      {"(switch 5 1 2 (exit))", "NIL"},
      {"(switch (exit) 1)", "NIL"},
      {"(do)", "NIL"},
      {"(do (int i) (long sum) (while (< i 10) (+= sum (++ i))) sum)", "long 55"},
      {"(while 1 1)", "error 22 "},
      {"(error \"a b\" (exit))", "error 17 \"a b\""},
  });
}

// Names must be looked up afresh on each pass. The first pass reads 7 as a number and then
// declares a variable called 7 holding -1, the second reads that variable and undefines it, and
// the third sees the number again. A meaning kept from the first pass would break this.
TEST(RuxLanguage, ALoopSeesNamesComeAndGo) {
  ExpectOutcomes({
      {"(do (int i) (string s) (while (< (++ i) 4)"
       " (do (= s (format s 7)) (switch i 1 (int 7 -1) 2 (undef 7)))) s)",
       "string 7 -1 7 "},
      {"(do (int x) (while 1 (do x (undef x))))", "error 1 x"},
  });
}

// Parentheses inside quotes do not count. Two lists on one line reach the interpreter as a single
// expression, which is an error.
TEST(RuxLanguage, MalformedListsAreErrors) {
  ExpectOutcomes({
      {"()", "error 1 ()"},
      {"(Do 1)", "error 4 Do"},
      {"(+ 1)", "error 3 +"},
      {"(do 1))", "error 19 (do 1))"},
      {"(do \"a)", "error 8 (do \"a)"},
      {"(format 1) (format 2)", "error 1 format"},
      {"(format \"( )\" (do \")(\"))", "string ( ))("},
  });
}

TEST(RuxLanguage, ListsAreLimitedInLengthAndDepth) {
  // With the word itself, 254 arguments make 255 items, the longest list allowed.
  EXPECT_EQ(Outcome("(do" + Repeated(" 1", 254) + ")"), "word 1");
  EXPECT_THAT(Outcome("(do" + Repeated(" 1", 255) + ")"), StartsWith("error 9 (do 1 1"));
  EXPECT_EQ(Outcome(Nested(32)), "word 1");
  // The context is the innermost list, the first one beyond the limit of 32.
  EXPECT_EQ(Outcome(Nested(33)), "error 12 (do 1)");
  // With the depth limit raised out of the way, a separate limit still stops the nesting, with an
  // error of its own.
  EXPECT_THAT(Outcome(Nested(6000), {.max_eval_stack = 6000}), StartsWith("error 13 (do "));
}

TEST(RuxLanguage, FormatStopsAtTheFirstValueThatMightNotFit) {
  const std::string text(249, 'a');
  // 249 characters leave room for a number, but 250 do not, and formatting ends there without an
  // error. The (exit) after it is not evaluated, or the outcome would be error 21.
  EXPECT_EQ(Outcome("(format \"" + text + "\" 1)"), "string " + text + "1 ");
  EXPECT_EQ(Outcome("(format \"" + text + "b\" 1 (exit))"), "string " + text + "b");
}

TEST(RuxLanguage, RandomCoversItsRangeAndNoMore) {
  const BuiltinTable words = CoreWords();
  PlainRuxHost host;
  Interpreter interpreter(words, host);
  const auto draws = [&](std::string_view call) {
    std::set<int64_t> seen;
    // The set removes repeats and sorts, so ElementsAre can list the range in ascending order.
    // Both bounds can be drawn, and they may be given in either order.
    for (int draw = 0; draw < 200; ++draw) seen.insert(interpreter.EvaluateExpression(call).number);
    return seen;
  };
  EXPECT_THAT(draws("(random -1 2)"), ElementsAre(-1, 0, 1, 2));
  EXPECT_THAT(draws("(random 1 1)"), ElementsAre(1));
  EXPECT_THAT(draws("(random 5 4)"), ElementsAre(4, 5));
  EXPECT_GT(*draws("(random -32767 32767)").rbegin(), 30000);
}

TEST(RuxLanguage, TheReaderCutsAtLineEndsAndDropsComments) {
  // Line ends vanish without leaving a space, so 1 and 2 join to 12. A parenthesis in a comment
  // closes nothing, and a quoted semicolon starts no comment.
  Reader reader("; one\r\n\r\n  (+ 1\r\n2 ; two )\r\n \";\")\nNIL ; three\n(a \"(\"\n))\n(open");
  EXPECT_EQ(reader.ReadNextExpression(), "(+ 12  \";\")");
  EXPECT_EQ(reader.ReadNextExpression(), "NIL");
  // The rest of the line belongs to the expression, surplus parenthesis included, which lets the
  // interpreter report it.
  EXPECT_EQ(reader.ReadNextExpression(), "(a \"(\"))");
  EXPECT_FALSE(reader.EndedInsideList());
  // An unclosed list is not handed out; EndedInsideList tells it from a plain end of the text.
  EXPECT_EQ(reader.ReadNextExpression(), std::nullopt);
  EXPECT_TRUE(reader.EndedInsideList());
}

// The context is inserted as it stands, so %s is not taken for a format. A called error shows its
// own text in place of the heading unless that is empty. Long contexts are cut, which bounds the
// whole text.
TEST(RuxLanguage, AnErrorsTextNamesItsCodeAndContext) {
  const auto text = [](ErrorCode code, std::string context) {
    return RuxError{code, std::move(context)}.Message();
  };
  EXPECT_EQ(text(ErrorCode::DivideByZero, ""), "RUX Error 002:\n  Divide by zero");
  EXPECT_EQ(text(ErrorCode::CannotInclude, "%s"), "RUX Error 023:\n  Cannot open include file\n%s");
  EXPECT_EQ(text(ErrorCode::CalledError, "\"mine\""), "\"mine\"");
  EXPECT_EQ(text(ErrorCode::CalledError, ""), "RUX Error 017:\n  Program called (error):");
  EXPECT_EQ(text(ErrorCode::Syntax, std::string(200, 'x')).size(), 126u);
  EXPECT_EQ(text(ErrorCode::CalledError, std::string(200, 'x')).size(), 127u);
}

}  // namespace
}  // namespace test
