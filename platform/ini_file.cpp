/*
 * Reads and edits a settings file directly as text, line by line. Lookups cut the text into string
 * views, which point into a string that the caller has to keep alive and unchanged; entries and
 * values are copied out at the end. The single-section writers go through EditSection, which hands
 * the section's lines to a callback and replaces the file only if they came back different.
 * RemoveSection builds the new text itself, because it treats every section of the name and not
 * just the first.
 */
#include "platform/ini_file.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>

#include <fmt/format.h>

#include "platform/file_replacement.h"
#include "platform/regular_file.h"
#include "platform/text.h"

namespace platform {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t kNone = std::string_view::npos;

// Removes the first line, with its line break, and returns it.
std::string_view TakeLine(std::string_view& text) {
  const size_t line_feed = text.find('\n');
  // A last line without a line break is taken whole, so text that is not empty gets shorter with
  // each call and the loops over it end.
  const std::string_view line = line_feed == kNone ? text : text.substr(0, line_feed + 1);
  text.remove_prefix(line.size());
  return line;
}

// The closing bracket may be missing: "[Audio" is a heading as well, and "[ Audio ] x" gives
// "Audio". A byte order mark would otherwise hide a heading on the first line.
std::optional<std::string_view> HeadingOf(std::string_view line) {
  if (line.starts_with(kByteOrderMark)) line.remove_prefix(kByteOrderMark.size());
  line = Trimmed(line);
  if (!line.starts_with('[')) return std::nullopt;
  return Trimmed(line.substr(0, line.find(']')).substr(1));
}

bool IsHeading(std::string_view line, std::string_view section) {
  const auto heading = HeadingOf(line);
  return heading && EqualsIgnoringCase(*heading, Trimmed(section));
}

std::optional<std::string_view> KeyOf(std::string_view line) {
  line = Trimmed(line);
  const size_t equals = line.find('=');
  // Only ';' starts a comment, so "#a=1" is an entry with the key "#a". The first equals sign
  // counts: "a=b=c" has the key "a".
  if (equals == kNone || equals == 0 || line.starts_with(';')) return std::nullopt;
  return Trimmed(line.substr(0, equals));
}

bool HasKey(std::string_view line, std::string_view key) {
  const auto found = KeyOf(line);
  return found && EqualsIgnoringCase(*found, Trimmed(key));
}

std::string_view Unquoted(std::string_view value) {
  value = Trimmed(value);
  // The size is checked so that a lone quote is not taken for both ends of a pair.
  const bool quoted = value.size() >= 2 && value.front() == value.back() &&
                      (value.front() == '"' || value.front() == '\'');
  return quoted ? value.substr(1, value.size() - 2) : value;
}

// Expects a line for which KeyOf found a key.
std::string ValueOf(std::string_view line) {
  return std::string(Unquoted(line.substr(line.find('=') + 1)));
}

// The lines between the first heading of that name and the next heading.
std::optional<std::string_view> FindSection(std::string_view text, std::string_view section) {
  for (bool found = false; !found;) {
    if (text.empty()) return std::nullopt;
    found = IsHeading(TakeLine(text), section);
  }
  // `rest` reads ahead, and `end` follows only past lines that are not headings. In
  // "[A]\nx=1\n[B]\n" the section A is "x=1\n". A heading with nothing below it gives an empty
  // view, unlike a missing section.
  std::string_view rest = text;
  const char* end = rest.data();
  while (!rest.empty() && !HeadingOf(TakeLine(rest))) end = rest.data();
  return std::string_view(text.data(), end);
}

using Lines = std::vector<std::string_view>;

// Without their line breaks.
Lines BodyLines(std::string_view body) {
  Lines lines;
  while (!body.empty()) {
    const std::string_view line = TakeLine(body);
    // For a blank line the search gives npos, and npos + 1 wraps to 0, which leaves an empty line.
    lines.push_back(line.substr(0, line.find_last_not_of("\r\n") + 1));
  }
  return lines;
}

Lines SectionLines(std::string_view text, std::string_view section) {
  return BodyLines(FindSection(text, section).value_or(""));
}

std::vector<IniFile::Entry> EntriesOf(const Lines& lines) {
  std::vector<IniFile::Entry> entries;
  for (std::string_view line : lines) {
    if (const auto key = KeyOf(line)) entries.push_back({std::string(*key), ValueOf(line)});
  }
  return entries;
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != kNone;
}

// Nothing when no line would be read back as this entry.
std::optional<std::string> EntryLine(std::string_view key, std::string_view value) {
  // Quotes are added only where reading would strip something: a value with blanks around it, or
  // one in quotes already. 'x' is written as "'x'" and loses just the outer pair when read.
  const std::string_view quote = Unquoted(value) == value ? "" : "\"";
  std::string line = fmt::format("{0}={2}{1}{2}", key, value, quote);
  // Reading the line back finds the bad keys: "a=b" would return as "a", ";a" as a comment, "[a"
  // as a heading, and an empty key as none.
  if (HasLineBreak(line) || HeadingOf(line) || !HasKey(line, key)) return std::nullopt;
  return line;
}

// Behind the last entry, since comments further down usually introduce the next section. Without
// entries, behind whatever text there is.
Lines::iterator PlaceForNewEntries(Lines& lines) {
  const auto is_entry = [](std::string_view line) { return KeyOf(line).has_value(); };
  const auto last_entry = std::find_if(lines.rbegin(), lines.rend(), is_entry);
  // The base of a reverse iterator is the element behind the one it refers to, hence the place
  // right after the last entry.
  if (last_entry != lines.rend()) return last_entry.base();
  return std::ranges::find(lines, "");
}

// Takes the lines up to the next heading from `text`, and keeps the comments behind the last entry.
void DropSectionBody(std::string_view& text, std::string& kept) {
  std::vector<std::string_view> body;
  Lines lines;
  // `rest` looks one line ahead of `text`, so the next heading ends the loop but stays in `text`
  // for the caller.
  for (std::string_view rest = text; !rest.empty() && !HeadingOf(TakeLine(rest));) {
    body.push_back(TakeLine(text));
    lines.push_back(Trimmed(body.back()));
  }
  // The trimmed lines decide where to cut, and the raw ones at the same indexes are copied. From
  // "a=1", "", "; next" only "; next" is kept.
  auto keep = PlaceForNewEntries(lines);
  keep = std::find_if(keep, lines.end(), [](std::string_view line) { return !line.empty(); });
  for (size_t line = keep - lines.begin(); line < body.size(); ++line) kept += body[line];
}

std::string_view LineBreakOf(std::string_view text) {
  // A single CRLF anywhere decides for CRLF; an empty text gets a plain line feed.
  return text.find("\r\n") != kNone ? "\r\n" : "\n";
}

// They set a section that has gone apart from the one before it.
void DropTrailingBlankLines(std::string& text, std::string_view line_break) {
  text.resize(text.find_last_not_of(" \t\r\n") + 1);
  if (!text.empty()) text += line_break;
}

// Lets `edit` change the lines of a section, which is made when it is missing and gets some.
bool EditSection(const std::filesystem::path& path, std::string_view section,
                 const std::function<void(Lines&)>& edit) {
  // HeadingOf stops at the first ']', so such a name would never be found again.
  if (HasLineBreak(section) || section.find(']') != kNone) return false;
  const std::optional<std::string> old_text = ReadRegularFile(path);
  std::error_code ignored;
  if (!old_text && std::filesystem::exists(path, ignored)) return false;  // Its keys would be lost.

  std::string text = old_text.value_or("");
  // These views point into old_text and not into `text`, which is altered below while they are
  // still in use.
  const Lines old_lines = SectionLines(old_text ? *old_text : std::string_view(), section);
  Lines lines = old_lines;
  // Lines that `edit` adds are views too; their strings must live until this function returns.
  edit(lines);
  if (lines == old_lines) return true;  // Saves the sync; most settings are written unchanged.

  const std::string_view newline = LineBreakOf(text);
  // Without this, a new heading or entry would be glued to an unfinished last line.
  if (!text.empty() && !text.ends_with('\n')) text += newline;
  if (!FindSection(text, section)) {
    text += fmt::format("{}[{}]{}", text.empty() ? "" : newline, section, newline);
  }
  std::string body;
  for (std::string_view line : lines) body.append(line).append(newline);
  // Searched only now, since the changes above may have moved the text. The heading is sure to be
  // there.
  const std::string_view old_body = *FindSection(text, section);
  return ReplaceFile(path, text.replace(old_body.data() - text.data(), old_body.size(), body));
}

}  // namespace

std::optional<std::string> IniFile::ReadString(std::string_view section,
                                               std::string_view key) const {
  // Has to be a named string, because the lines in the loop point into it.
  const std::string text = ReadRegularFile(path_).value_or("");
  for (std::string_view line : SectionLines(text, section)) {
    if (HasKey(line, key)) return ValueOf(line);
  }
  return std::nullopt;
}

int IniFile::ReadInt(std::string_view section, std::string_view key, int fallback) const {
  const std::string value = ReadString(section, key).value_or("");
  if (value.empty()) return fallback;
  constexpr int kDecimal = 10;
  // strtoll stops at the first character that does not fit and saturates on overflow; the clamp
  // then narrows the result, so "99999999999" gives INT_MAX.
  const long long number = std::strtoll(value.c_str(), nullptr, kDecimal);
  return static_cast<int>(std::clamp<long long>(number, INT_MIN, INT_MAX));
}

std::vector<IniFile::Entry> IniFile::ReadSection(std::string_view section) const {
  return EntriesOf(SectionLines(ReadRegularFile(path_).value_or(""), section));
}

IniSections::IniSections(const std::filesystem::path& path)
    : text_(ReadRegularFile(path).value_or("")) {
  for (std::string_view rest = text_; !rest.empty();) {
    const std::string_view line = TakeLine(rest);
    if (const auto heading = HeadingOf(line)) {
      // Starts an empty body right behind the heading. As the lines follow one another in text_,
      // adding a line just lengthens the view. Lines before the first heading belong to no section
      // and are skipped.
      sections_.emplace_back(*heading, rest.substr(0, 0));
    } else if (!sections_.empty()) {
      std::string_view& body = sections_.back().second;
      body = std::string_view(body.data(), body.size() + line.size());
    }
  }
}

std::vector<IniFile::Entry> IniSections::ReadSection(std::string_view section) const {
  // Only the first of equal headings counts.
  const auto found = std::ranges::find_if(sections_, [&](const auto& heading_and_body) {
    return EqualsIgnoringCase(heading_and_body.first, Trimmed(section));
  });
  if (found == sections_.end()) return {};
  return EntriesOf(BodyLines(found->second));
}

bool IniFile::WriteString(std::string_view section, std::string_view key,
                          std::string_view value) const {
  const auto entry = EntryLine(key, value);
  return entry && EditSection(path_, section, [&](Lines& lines) {
           // Replaces the first entry with this key where it stands, the same one that ReadString
           // finds; later duplicates stay.
           const auto old =
               std::ranges::find_if(lines, [&](auto line) { return HasKey(line, key); });
           if (old == lines.end()) {
             lines.insert(PlaceForNewEntries(lines), *entry);
           } else {
             *old = *entry;
           }
         });
}

bool IniFile::WriteInt(std::string_view section, std::string_view key, int value) const {
  return WriteString(section, key, std::to_string(value));
}

bool IniFile::WriteSection(std::string_view section, const std::vector<Entry>& entries) const {
  std::vector<std::string> entry_lines;
  for (const Entry& entry : entries) {
    const auto line = EntryLine(entry.key, entry.value);
    // All entries are checked before the file is touched, so one bad entry leaves it as it was.
    if (!line) return false;
    entry_lines.push_back(*line);
  }
  return EditSection(path_, section, [&](Lines& lines) {
    const auto place = PlaceForNewEntries(lines);
    Lines edited;
    // Comments between the old entries survive but move above the new ones. With z=3 for "; a",
    // "x=1", "; b", "y=2", "", "; c" the result is "; a", "; b", "z=3", "", "; c".
    std::remove_copy_if(lines.begin(), place, std::back_inserter(edited), KeyOf);
    edited.insert(edited.end(), entry_lines.begin(), entry_lines.end());
    edited.insert(edited.end(), place, lines.end());
    lines = std::move(edited);
  });
}

bool IniFile::RemoveKey(std::string_view section, std::string_view key) const {
  return EditSection(path_, section, [&](Lines& lines) {
    // Removes every duplicate, or ReadString would now find the next one. The heading stays even
    // if nothing is left below it.
    std::erase_if(lines, [&](std::string_view line) { return HasKey(line, key); });
  });
}

bool IniFile::RemoveSection(std::string_view section) const {
  const std::optional<std::string> old_text = ReadRegularFile(path_);
  std::error_code ignored;
  // A file that does not exist has no such section, which counts as success; one that exists but
  // cannot be read does not.
  if (!old_text) return !std::filesystem::exists(path_, ignored);

  std::string kept;
  bool removed = false;
  for (std::string_view text = *old_text; !text.empty();) {
    const std::string_view line = TakeLine(text);
    if (!IsHeading(line, section)) {
      kept += line;
      continue;
    }
    removed = true;
    DropSectionBody(text, kept);
    // Only when the removed section was the last one; elsewhere the blank lines still separate its
    // neighbours.
    if (text.empty()) DropTrailingBlankLines(kept, LineBreakOf(*old_text));
  }
  return !removed || ReplaceFile(path_, kept);
}

}  // namespace platform
