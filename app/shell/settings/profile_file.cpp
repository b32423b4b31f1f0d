/*
 * Wraps a settings file so that a failed write shows an error box and also returns false to the
 * caller. Reads supply a fallback and, for numbers, a limited range. WriteKeys merges its keys
 * into the section as it stands in the file, so that the section's other keys survive.
 */
#include "app/shell/settings/profile_file.h"

#include <algorithm>
#include <cstdint>

#include "app/shell/dialogs/message_boxes.h"
#include "platform/paths.h"
#include "platform/text.h"

namespace lumarok {
namespace {

using Entry = platform::IniFile::Entry;

bool Reported(bool written) {
  if (!written) ErrorBox("Cannot write to profile file.");
  return written;
}

}  // namespace

ProfileFile::ProfileFile(std::string_view name)
    : file_(platform::FindInAnyCase(platform::ProgramDirectory(), name)) {}

int ProfileFile::ReadIniInt(std::string_view section, std::string_view key, int fallback) const {
  // The range joins signed and unsigned 16 bits, -32768 to 65535, so 70000 reads as 65535. The
  // clamp covers the fallback too.
  return std::clamp<int>(file_.ReadInt(section, key, fallback), INT16_MIN, UINT16_MAX);
}

std::string ProfileFile::ReadIniString(std::string_view section, std::string_view key,
                                       std::string_view fallback) const {
  return file_.ReadString(section, key).value_or(std::string(fallback));
}

bool ProfileFile::WriteIniInt(std::string_view section, std::string_view key, int value) const {
  return Reported(file_.WriteInt(section, key, value));
}

bool ProfileFile::WriteIniString(std::string_view section, std::string_view key,
                                 std::string_view value) const {
  return Reported(file_.WriteString(section, key, value));
}

bool ProfileFile::WriteKeys(std::string_view section, const std::vector<Entry>& keys) const {
  std::vector<Entry> entries = file_.ReadSection(section);
  for (const Entry& key : keys) {
    // Keys match without regard to case, so "rules" in the file is replaced in place by "Rules"
    // and gains no second entry. Unmatched keys go to the end, and of two equal keys in the
    // argument the later wins.
    const auto old = std::ranges::find_if(entries, [&](const Entry& entry) {
      return platform::EqualsIgnoringCase(entry.key, key.key);
    });
    if (old == entries.end()) {
      entries.push_back(key);
    } else {
      *old = key;
    }
  }
  return ReplaceSection(section, entries);
}

bool ProfileFile::ReplaceSection(std::string_view section, const std::vector<Entry>& keys) const {
  return Reported(file_.WriteSection(section, keys));
}

bool ProfileFile::DeleteKey(std::string_view section, std::string_view key) const {
  return Reported(file_.RemoveKey(section, key));
}

bool ProfileFile::DeleteSection(std::string_view section) const {
  return Reported(file_.RemoveSection(section));
}

}  // namespace lumarok
