#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/edit/rux/core/reader.h"
#include "app/shell/dialogs/file_dialogs.h"
#include "app/shell/shell.h"

namespace lumarok {

// A program file has fewer bytes than this.
inline constexpr size_t kProgramSizeLimit = 32000;

// `name` in `directory`, unless it is absolute. Its last part matches in any case.
std::filesystem::path FindRuxFile(const std::filesystem::path& directory,
                                  const std::filesystem::path& name);

// For the Open and Save As dialogs.
FileQuestion RuxFileQuestion(const Shell& shell, QWidget* owner = nullptr);

// These two report their failures, and the dialogs then begin in the file's directory.
std::optional<std::string> LoadRuxFile(Shell& shell, const std::filesystem::path& path);
bool SaveRuxFile(Shell& shell, const std::filesystem::path& path, std::string_view program);

// The reader's next expression. When the text ends inside a list, the user is told.
std::optional<std::string> ReadOrReport(rux::Reader& reader);

}  // namespace lumarok
