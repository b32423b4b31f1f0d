/*
 * Finds, loads and saves program files under one size limit, and tells the user what went wrong.
 * Loading and saving also move the directory in the settings from which RuxFileQuestion lets the
 * dialogs start.
 */
#include "app/edit/rux/rux_files.h"

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/settings/settings.h"
#include "platform/file_replacement.h"
#include "platform/paths.h"
#include "platform/regular_file.h"

namespace lumarok {
namespace {

// 31999 bytes pass; 32000 are refused with a message, so callers need not report it again.
bool CheckSize(uint64_t size) {
  if (size >= kProgramSizeLimit) ErrorBox("RUX file is too large");
  return size < kProgramSizeLimit;
}

void FollowFile(Shell& shell, const std::filesystem::path& path) {
  // The error code keeps absolute() from throwing when the path cannot be resolved.
  std::error_code ignored;
  shell.settings.last_rux_dir = std::filesystem::absolute(path, ignored).parent_path();
}

}  // namespace

std::filesystem::path FindRuxFile(const std::filesystem::path& directory,
                                  const std::filesystem::path& name) {
  // An absolute name replaces the directory here, by the rule of the path operator.
  const std::filesystem::path path = directory / name;
  return platform::FindInAnyCase(path.parent_path(), path.filename().native());
}

FileQuestion RuxFileQuestion(const Shell& shell, QWidget* owner) {
  return {.types = {{"RUX (*.RUX)", "*.RUX"}},
          .directory = shell.settings.last_rux_dir,
          .owner = owner};
}

std::optional<std::string> LoadRuxFile(Shell& shell, const std::filesystem::path& path) {
  // The size is looked at first so that a large file gets its own message. A file that does not
  // open here goes on to the read below, whose failure is reported as a loading error.
  if (const platform::RegularFile file(path); file.IsOpen()) {
    FollowFile(shell, path);
    if (!CheckSize(file.Size())) return std::nullopt;
  }
  auto program = platform::ReadRegularFile(path, kProgramSizeLimit - 1);
  if (!program) ErrorBoxId(StringId::CannotLoadFile);
  return program;
}

bool SaveRuxFile(Shell& shell, const std::filesystem::path& path, std::string_view program) {
  if (!CheckSize(program.size())) return false;  // It could not be opened again.
  // The size has been checked by now, so a program that is too large leaves the old file as it
  // was.
  if (!platform::ReplaceFile(path, program)) {
    ErrorBoxId(StringId::CannotSaveFile);
    return false;
  }
  FollowFile(shell, path);
  return true;
}

std::optional<std::string> ReadOrReport(rux::Reader& reader) {
  auto expression = reader.ReadNextExpression();
  // The reader knows this only after the read, so the order of the two calls matters.
  if (reader.EndedInsideList()) ErrorBox("missing one or more closing parentheses");
  return expression;
}

}  // namespace lumarok
