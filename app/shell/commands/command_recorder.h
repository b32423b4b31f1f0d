#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace lumarok {

struct FieldDescriptor;

// Writes the user's commands as script lines, for as long as someone takes them.
class CommandRecorder {
 public:
  using Sink = std::function<void(const std::string& line)>;

  // An empty sink ends the recording.
  void SetSink(Sink sink) { sink_ = std::move(sink); }
  // Answers the previous setting.
  bool SetRecordSuppress(bool suppress) { return std::exchange(suppressed_, suppress); }

  void RecordCommand(const std::string& line) const;
  void RecordCommandArgs(std::span<const FieldDescriptor> fields, std::string_view name) const;
  // (name "text"rest). Text that a script cannot quote is never written as code: a comment says so.
  void RecordWithText(std::string_view name, std::string_view text,
                      std::string_view rest = {}) const;
  void RecordWithPath(std::string_view name, const std::filesystem::path& path) const;

 private:
  void RecordRefusal(std::string_view name) const;

  Sink sink_;
  bool suppressed_ = false;
};

}  // namespace lumarok
