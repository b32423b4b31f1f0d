/*
 * Turns the user's commands into script lines such as (Name "text" 5) and hands them to the sink.
 * The other methods all end in RecordCommand, which drops the line when there is no sink or
 * recording is suppressed.
 */
#include "app/shell/commands/command_recorder.h"

#include <fmt/format.h>

#include "app/shell/dialogs/typed_value.h"
#include "platform/text.h"

namespace lumarok {
namespace {

// The language has no escapes, so these would end the string and let the rest be read as code.
bool CanBeQuoted(std::string_view text) {
  return text.find_first_of("\"\r\n") == text.npos;
}

}  // namespace

void CommandRecorder::RecordCommand(const std::string& line) const {
  if (sink_ && !suppressed_) sink_(line);
}

void CommandRecorder::RecordCommandArgs(std::span<const FieldDescriptor> fields,
                                        std::string_view name) const {
  std::string arguments;
  for (const FieldDescriptor& field : fields) {
    if (field.type == TY_STRING) {
      // One string that cannot be quoted refuses the whole command, so no line with missing
      // arguments is written.
      if (!CanBeQuoted(field.text)) return RecordRefusal(name);
      arguments += fmt::format(" \"{}\"", field.text);
    } else if (HasScriptForm(field.type)) {
      arguments += fmt::format(" {}", field.value);
    }
  }
  RecordCommand(fmt::format("({}{})", name, arguments));
}

void CommandRecorder::RecordWithText(std::string_view name, std::string_view text,
                                     std::string_view rest) const {
  if (!CanBeQuoted(text)) return RecordRefusal(name);
  RecordCommand(fmt::format("({} \"{}\"{})", name, text, rest));
}

void CommandRecorder::RecordWithPath(std::string_view name,
                                     const std::filesystem::path& path) const {
  const std::string text = platform::Utf8ToAnsi(path.native());
  // Characters that the ANSI code page lacks do not survive the way there and back. Without this
  // comparison the script could name a different file.
  if (platform::AnsiToUtf8(text) != path.native()) return RecordRefusal(name);
  RecordWithText(name, text);
}

// The semicolon makes the line a comment. It holds the command's name but not the offending text.
void CommandRecorder::RecordRefusal(std::string_view name) const {
  RecordCommand(fmt::format("; {} not recorded: a script cannot hold that name", name));
}

}  // namespace lumarok
