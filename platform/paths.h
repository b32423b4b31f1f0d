#pragma once

#include <filesystem>
#include <string_view>

namespace platform {

// Where settings, templates and scripts live: $LUMAROK_HOME, else "lumarok" under the XDG data
// directory. It is created when it is missing.
std::filesystem::path ProgramDirectory();

// The file in `directory` whose name is `name` in any case (an exact match first); when there is
// none, directory / name.
std::filesystem::path FindInAnyCase(const std::filesystem::path& directory, std::string_view name);

}  // namespace platform
