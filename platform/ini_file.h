#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// A settings file of [sections] and key=value lines. Sections and keys match in any case; order,
// comments and unknown lines survive a change. It is only a name for the file: every call sees what
// is on disk now, and a missing or unreadable file is an empty one.
class IniFile {
 public:
  struct Entry {
    std::string key;
    std::string value;
    bool operator==(const Entry&) const = default;
  };

  explicit IniFile(std::filesystem::path path) : path_(std::move(path)) {}

  const std::filesystem::path& Path() const { return path_; }

  // Without the blanks and the one pair of quotes around it.
  std::optional<std::string> ReadString(std::string_view section, std::string_view key) const;
  // `fallback` for a missing key or empty value, else the number the value begins with (0 if none).
  int ReadInt(std::string_view section, std::string_view key, int fallback) const;
  std::vector<Entry> ReadSection(std::string_view section) const;

  // Each replaces the file safely and answers whether that worked. Text that holds a line break is
  // refused, since it would be read back as other keys; so is a key or section that no line can
  // hold.
  bool WriteString(std::string_view section, std::string_view key, std::string_view value) const;
  bool WriteInt(std::string_view section, std::string_view key, int value) const;
  bool WriteSection(std::string_view section, const std::vector<Entry>& entries) const;
  bool RemoveKey(std::string_view section, std::string_view key) const;
  // Its heading and its entries, of every section of that name. Comments behind the last entry
  // stay, since they usually introduce the next section.
  bool RemoveSection(std::string_view section) const;

 private:
  std::filesystem::path path_;
};

// The sections of a settings file as it was when read, for a reader of many sections: the file is
// read and searched only once.
class IniSections {
 public:
  explicit IniSections(const std::filesystem::path& path);
  IniSections(const IniSections&) = delete;  // Its sections point into its text.
  IniSections& operator=(const IniSections&) = delete;

  // As IniFile::ReadSection reads it.
  std::vector<IniFile::Entry> ReadSection(std::string_view section) const;

 private:
  std::string text_;
  // Each heading with its lines, in the order of the file.
  std::vector<std::pair<std::string_view, std::string_view>> sections_;
};

}  // namespace platform
