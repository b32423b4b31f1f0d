#pragma once

#include <string>
#include <vector>

#include "platform/ini_file.h"
#include "platform/paths.h"

namespace test {

inline platform::IniFile EngineSettings() {
  return platform::IniFile(platform::ProgramDirectory() / "QEZSEQ.INI");
}

// Names the devices that the engine opens next. An empty name is no device.
inline void ChooseDevices(const std::string& output, const std::string& input = "") {
  using Entries = std::vector<platform::IniFile::Entry>;
  const auto port = [](const std::string& name) {
    return name.empty() ? Entries() : Entries{{"0", name}};
  };
  EngineSettings().WriteSection("MIDI Output Devices", port(output));
  EngineSettings().WriteSection("MIDI Input Devices", port(input));
}

}  // namespace test
