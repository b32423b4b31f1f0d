#pragma once

#include <filesystem>
#include <span>
#include <string>

#include <QString>

namespace lumarok {

struct CommandLine {
  bool play = false;        // Play the song, and exit at its end.
  bool icon = false;        // Start minimised.
  QString unknown_options;  // One character for each complaint.
  std::filesystem::path song;
};

// The arguments after the program's name: options, which begin with "-" or "/", and then a song.
// A song that is in the current directory gets its full path.
CommandLine ParseCommandLine(std::span<const std::string> arguments);

}  // namespace lumarok
