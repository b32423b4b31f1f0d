/*
 * Sorts the arguments into options and a song; reading stops at the first that is no option, so
 * later ones are ignored.
 */
#include "app/init/command_line.h"

namespace lumarok {
namespace {

bool IsFile(const std::filesystem::path& path) {
  std::error_code ignored;
  return std::filesystem::is_regular_file(path, ignored);
}

// A path can begin with a slash too.
bool IsOption(const std::string& argument) {
  // "/PLAY" is an option, but "/home/a.wrk" has a second slash and is a path.
  return (argument.starts_with('-') || argument.starts_with('/')) &&
         argument.find('/', 1) == std::string::npos && !IsFile(argument);
}

void ReadOption(QString text, CommandLine& line) {
  for (; !text.isEmpty(); text.remove(0, 1)) {
    if (text == "PLAY" || text == "ICON") {
      (text == "PLAY" ? line.play : line.icon) = true;
      return;
    }
    // Drops one character and tries the rest: "XPLAY" reports X and still sets play.
    line.unknown_options += text.front();
  }
}

std::filesystem::path SongPath(const std::filesystem::path& name) {
  // The added extension serves only the test; the name goes on without it.
  const bool here = IsFile(name) || (!name.has_extension() && IsFile(name.native() + ".wrk"));
  std::error_code ignored;
  return here ? std::filesystem::absolute(name, ignored) : name;
}

}  // namespace

CommandLine ParseCommandLine(std::span<const std::string> arguments) {
  CommandLine line;
  for (const std::string& argument : arguments) {
    if (!IsOption(argument)) {
      line.song = SongPath(argument);
      break;
    }
    ReadOption(QString::fromStdString(argument.substr(1)).toUpper(), line);
  }
  return line;
}

}  // namespace lumarok
