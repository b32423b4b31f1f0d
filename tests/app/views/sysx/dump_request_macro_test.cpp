/*
 * Checks how macro text becomes request bytes, a buffer count and a buffer size, with the two
 * questions answered by a stub.
 */
#include "app/views/sysx/dump_request_macro.h"

#include <gtest/gtest.h>

#include "tests/support/hex.h"

namespace lumarok {
namespace {

using Outcome = ParsedMacro::Outcome;

ParsedMacro Parse(std::string_view text) {
  return ParseDumpRequestMacro(
      text, [](MacroQuestion question) { return question == MacroQuestion::Channel ? 2 : 9; });
}

TEST(DumpRequestMacroTest, TurnsItemsIntoBytesAndBufferSettings) {
  // FC combines the next two items, and it nests: 20 with FD's answer 2 gives 22, and 10 with 20,
  // then with FE's answer 9, gives 39.
  const std::tuple<const char*, const char*, int, int> cases[] = {
      {"F0 43 FC 20 FD FE F7 N4 S2048 ;x", "F0 43 22 09 F7", 4, 2048},
      {" n12\tf0 5 s64 f7;FD", "F0 05 F7", 12, 64},
      {"FC FC 10 20 FE 01", "39 01", 0, 0},
      {"; nothing", "", 0, 0},
  };
  for (const auto& [text, bytes, buffers, size] : cases) {
    const auto [outcome, request] = Parse(text);
    EXPECT_EQ(outcome, Outcome::Parsed) << text;
    EXPECT_EQ(test::ToHex(request.bytes), bytes);
    EXPECT_EQ(request.buffers, buffers);
    EXPECT_EQ(request.buffer_size, size);
  }
}

TEST(DumpRequestMacroTest, RefusesWhatIsNoNumberAndEndsAtACancelledQuestion) {
  for (const char* text : {"F0 4G", "F0,43", "100", "-1", "N", "N4x", "S70000", "F0 FC 20"}) {
    EXPECT_EQ(Parse(text).outcome, Outcome::NotANumber) << text;
  }
  const auto cancel = [](MacroQuestion) { return std::nullopt; };
  // The question comes up at FD, so cancelling there ends the parse before zz could be refused.
  EXPECT_EQ(ParseDumpRequestMacro("F0 FD zz", cancel).outcome, Outcome::Cancelled);
}

}  // namespace
}  // namespace lumarok
