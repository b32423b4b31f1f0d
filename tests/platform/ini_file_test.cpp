/*
 * Writes INI files as raw text, works on them through the reader and writer, and compares either
 * the values read or the whole text left behind. Names match in any case, the first of equal keys
 * or sections wins on reading, and edits keep comments, junk and order. What could not be read
 * back unchanged is refused before the file is touched.
 */
#include "platform/ini_file.h"

#include <climits>

#include <gtest/gtest.h>

#include "platform/file_replacement.h"
#include "platform/regular_file.h"
#include "tests/support/temporary_home.h"

namespace platform {
namespace {

using namespace std::string_literals;
using Entries = std::vector<IniFile::Entry>;

class IniFileTest : public testing::Test {
 protected:
  void Put(std::string_view text) const { ASSERT_TRUE(ReplaceFile(ini_.Path(), text)); }
  std::string Text() const { return ReadRegularFile(ini_.Path()).value_or("(missing)"); }

  test::TemporaryHome home_;
  const IniFile ini_{home_ / "TEST.INI"};
};

TEST_F(IniFileTest, ReadsThroughBlanksQuotesCommentsAndJunk) {
  // The s suffix keeps the text whole past its zero byte. A key ends at the first "=", so
  // "0,0=b=c" has the value "b=c", and the last heading counts without its closing bracket.
  Put("\xEF\xBB\xBF[ One ]\r\n;a=no\r\n\0\xFFjunk\n=\n  A = \" x \" \r\n0,0=b=c\na=again\n[Two\nb=2"s);
  EXPECT_EQ(ini_.ReadString("ONE", "a"), " x ");
  EXPECT_EQ(ini_.ReadString("one", "b"), std::nullopt);
  EXPECT_EQ(ini_.ReadString("two", "B"), "2");
  EXPECT_EQ(ini_.ReadSection("One"), (Entries{{"A", " x "}, {"0,0", "b=c"}, {"a", "again"}}));
  EXPECT_EQ(IniFile(home_.Path()).ReadSection("One"), Entries());
}

TEST_F(IniFileTest, AllSectionsReadAtOnceAreReadAsOneByOne) {
  Put("\xEF\xBB\xBF"
      "a=before\r\n[ One ]\r\nx=1\r\n[two]\n;c\ny = \"2\"\n[ONE]\nx=again\n[Last");
  const IniSections sections(ini_.Path());
  // The sections were read at construction, so this change must not show.
  Put("[One]\nx=changed\n");
  EXPECT_EQ(sections.ReadSection("one"), (Entries{{"x", "1"}}));
  EXPECT_EQ(sections.ReadSection("Two "), (Entries{{"y", "2"}}));
  EXPECT_EQ(sections.ReadSection("Last"), Entries());
  EXPECT_EQ(sections.ReadSection("missing"), Entries());
  EXPECT_EQ(IniSections(home_ / "MISSING.INI").ReadSection("One"), Entries());
}

TEST_F(IniFileTest, ANumberIsWhatTheValueBeginsWith) {
  // An empty value gives the default, but one that begins with no number gives 0. A leading zero
  // does not mean octal, and a number too large stops at INT_MAX.
  const std::pair<std::string, int> cases[] = {{"12 ms", 12}, {"-3", -3},
                                               {"010", 10},   {"x1", 0},
                                               {"", 7},       {"99999999999999999999", INT_MAX}};
  for (const auto& [value, number] : cases) {
    Put("[s]\nk=" + value);
    EXPECT_EQ(ini_.ReadInt("s", "k", 7), number) << value;
  }
  EXPECT_EQ(ini_.ReadInt("s", "missing", 7), 7);
}

TEST_F(IniFileTest, ChangesLeaveEverythingElseAsItWas) {
  Put("; top\r\n[A]\r\n; why\r\nx=1\r\ngone=1\r\njunk\r\n\r\n; about B\r\n[B]\r\n; "
      "ports\r\n0=a\r\n1=b");
  EXPECT_TRUE(ini_.WriteInt("a", "x", -2));
  EXPECT_TRUE(ini_.RemoveKey("a", "GONE"));
  EXPECT_TRUE(ini_.WriteString("a", "y", "new"));
  // Writing a section replaces its entries as a set: 1 is dropped, while the comment inside the
  // section stays.
  EXPECT_TRUE(ini_.WriteSection("b", {{"0", "c"}}));
  EXPECT_TRUE(ini_.WriteString("C", "z", ""));
  // Removing from a section that does not exist succeeds and does not create it.
  EXPECT_TRUE(ini_.RemoveKey("D", "z"));
  EXPECT_EQ(Text(),
            "; top\r\n[A]\r\n; why\r\nx=-2\r\ny=new\r\njunk\r\n\r\n; about B\r\n[B]\r\n; ports\r\n"
            "0=c\r\n\r\n[C]\r\nz=\r\n");
}

TEST_F(IniFileTest, RemovingASectionTakesItsHeadingAndEntriesEverywhere) {
  // The comment before b=2 goes with its section, but the one directly before [Kept] belongs to
  // the next heading and stays. Both spellings of the removed section go.
  Put("; top\r\n[Gone]\r\na=1\r\n; about b\r\nb=2\r\n\r\n; about Kept\r\n[Kept]\r\nc=3\r\n"
      "\r\n[ gone ]\r\nd=4\r\n\r\n");
  EXPECT_TRUE(ini_.RemoveSection("GONE"));
  EXPECT_EQ(Text(), "; top\r\n; about Kept\r\n[Kept]\r\nc=3\r\n");
  EXPECT_TRUE(ini_.RemoveSection("missing"));
  EXPECT_TRUE(ini_.WriteString("Gone", "a", "1"));
  EXPECT_EQ(Text(), "; top\r\n; about Kept\r\n[Kept]\r\nc=3\r\n\r\n[Gone]\r\na=1\r\n");
  EXPECT_TRUE(ini_.RemoveSection("Kept"));
  EXPECT_TRUE(ini_.RemoveSection("Gone"));
  EXPECT_EQ(Text(), "; top\r\n; about Kept\r\n");

  // A missing file has nothing to remove, which is success and creates no file; a directory in its
  // place is a failure.
  EXPECT_TRUE(IniFile(home_ / "NONE.INI").RemoveSection("s"));
  EXPECT_FALSE(std::filesystem::exists(home_ / "NONE.INI"));
  EXPECT_FALSE(IniFile(home_.Path()).RemoveSection("s"));
}

TEST_F(IniFileTest, WhatIsWrittenIsReadBackOrRefused) {
  EXPECT_FALSE(ini_.WriteString("s", "k", "a\nb=1"));
  // One bad entry refuses the whole section; the good one is not written either.
  EXPECT_FALSE(ini_.WriteSection("s", {{"k", "fine"}, {"l", "a\rb"}}));
  EXPECT_FALSE(ini_.WriteString("s]\n[t", "k", "v"));
  for (const char* key : {"", "a=b", ";a", "[a]"}) EXPECT_FALSE(ini_.WriteString("s", key, "v"));
  EXPECT_EQ(Text(), "(missing)");

  // Reading trims blanks and strips outer quotes, so values like these survive only if the writer
  // protects them.
  for (const char* value : {" padded ", "\"quoted\"", "'", "[x]", "a;b"}) {
    EXPECT_TRUE(ini_.WriteString("s", "k", value));
    EXPECT_EQ(ini_.ReadString("s", "k"), value);
  }
}

}  // namespace
}  // namespace platform
