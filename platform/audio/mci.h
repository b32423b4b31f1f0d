#pragma once

#include <filesystem>
#include <list>
#include <string>
#include <string_view>

#include "platform/audio/mci_command.h"
#include "platform/audio/wave_player.h"

namespace platform {

struct MciResult {
  MciError error = MciError::None;
  std::string text;  // The answer, when the command has one.
  bool operator==(const MciResult&) const = default;
};

// Performs MCI command strings on wave files. Times are milliseconds, and words match in any case.
//
//   open FILE [type waveaudio] [alias NAME]      open waveaudio!FILE [alias NAME]
//   play NAME [from TIME] [to TIME]              seek NAME to TIME|start|end
//   pause|resume|stop|close NAME|all             status NAME length|position|mode|ready|time format
//
// A file that is named without being open is opened for the command, and closed when it has
// finished playing. "wait" and "notify" are accepted, but no command ever waits. The strings come
// with songs, so all that they can do to the machine is read an ordinary file.
class MciInterpreter {
 public:
  explicit MciInterpreter(WavePlayer& player) : player_(player) {}

  // `command` is Windows-1252 text. Relative file names start from `directory`.
  MciResult Send(std::string_view command, const std::filesystem::path& directory = {});

 private:
  struct Device {
    Device(std::string_view alias, int number, WavePlayer& player, Wave wave)
        : name(alias), id(number), voice(player, std::move(wave)) {}

    std::string name;
    int id;
    WaveVoice voice;
    bool close_when_stopped = false;
  };

  std::string Perform(MciCommand& command, const std::filesystem::path& directory);
  Device& Open(MciCommand& command, const std::filesystem::path& directory);
  Device& AddDevice(std::string_view name, Wave wave);
  Device* Find(std::string_view name);
  Device& FindOrOpen(std::string_view name, const std::filesystem::path& directory);
  void Control(MciVerb verb, std::string_view name, const std::filesystem::path& directory);

  WavePlayer& player_;
  std::list<Device> devices_;
};

}  // namespace platform
