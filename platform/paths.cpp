/*
 * Works out where the program keeps its data and finds files whatever the case of their names. The
 * environment is asked first, then the user database, and the current directory is the last
 * resort.
 */
#include "platform/paths.h"

#include <cstdlib>
#include <optional>

#include <pwd.h>
#include <unistd.h>

#include "platform/text.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::optional<fs::path> PathFromEnvironment(const char* variable) {
  const char* value = std::getenv(variable);
  // A variable that is set but empty counts as unset.
  if (!value || !*value) return std::nullopt;
  return value;
}

fs::path HomeDirectory() {
  if (const auto home = PathFromEnvironment("HOME")) return *home;
  const passwd* user = getpwuid(getuid());
  return user ? user->pw_dir : ".";
}

fs::path DataDirectory() {
  const auto directory = PathFromEnvironment("XDG_DATA_HOME");
  // A relative XDG_DATA_HOME is ignored, as the XDG standard demands.
  return directory && directory->is_absolute() ? *directory : HomeDirectory() / ".local/share";
}

}  // namespace

fs::path ProgramDirectory() {
  const auto chosen = PathFromEnvironment("LUMAROK_HOME");
  std::error_code ignored;  // Whoever uses the directory reports what then fails.
  const fs::path directory = fs::absolute(chosen ? *chosen : DataDirectory() / "lumarok", ignored);
  fs::create_directories(directory, ignored);
  return directory;
}

fs::path FindInAnyCase(const fs::path& directory, std::string_view name) {
  const fs::path exact = directory / name;
  std::error_code error;
  if (fs::exists(exact, error)) return exact;

  // An empty path means the current directory, which the iterator needs spelled out. The result is
  // joined to `directory` as given, so no "./" creeps in.
  for (fs::directory_iterator entry(directory.empty() ? "." : directory, error), end;
       !error && entry != end; entry.increment(error)) {
    const fs::path found = entry->path().filename();
    if (EqualsIgnoringCase(found.native(), name)) return directory / found;
  }
  return exact;
}

}  // namespace platform
