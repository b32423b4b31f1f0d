/*
 * Keeps the device choice in the INI file: a section of names for each direction, keyed by port
 * number, and three numbers among the options. Reading begins with the struct's defaults and
 * offers each as the fallback for its key, so a file with only some of the keys still gives
 * complete settings.
 */
#include "engine/devices/device_settings.h"

#include <filesystem>

#include <qezseq.h>

#include "engine/host/settings_file.h"
#include "platform/midi_system.h"

namespace qez {
namespace {

constexpr char kInputsSection[] = "MIDI Input Devices";
constexpr char kOutputsSection[] = "MIDI Output Devices";
constexpr char kSyncPortKey[] = "SyncOutputPort";
constexpr char kPeriodKey[] = "TimerPeriod";
constexpr char kResolutionKey[] = "TimerResolution";

std::vector<std::string> ReadNames(const platform::IniFile& file, const char* section) {
  std::vector<std::string> names;
  // Gaps close up: names under keys 0 and 2 become ports 0 and 1.
  for (int port = 0; port < kMaxPorts; ++port) {
    const auto name = file.ReadString(section, std::to_string(port));
    if (name && !name->empty()) names.push_back(*name);
  }
  return names;
}

bool WriteNames(const platform::IniFile& file, const char* section,
                const std::vector<std::string>& names) {
  std::vector<platform::IniFile::Entry> entries;
  // The size before the push is the next key, so names are numbered from 0 without gaps.
  for (const std::string& name : names) entries.push_back({std::to_string(entries.size()), name});
  return file.WriteSection(section, entries);
}

}  // namespace

bool DeviceSettings::Exist() {
  // Taking the error code keeps exists from throwing; a path that cannot be examined counts as no
  // file.
  std::error_code unreadable;
  return std::filesystem::exists(SettingsFile().Path(), unreadable);
}

DeviceSettings DeviceSettings::Read() {
  if (!Exist()) return {.outputs = {platform::kMidiMapperName}};

  const platform::IniFile file = SettingsFile();
  DeviceSettings settings = {ReadNames(file, kInputsSection), ReadNames(file, kOutputsSection)};
  const auto read = [&](const char* key, int& value) {
    value = file.ReadInt(kOptionsSection, key, value);
  };
  read(kSyncPortKey, settings.sync_port);
  read(kPeriodKey, settings.precision.period);
  read(kResolutionKey, settings.precision.resolution);
  return settings;
}

bool DeviceSettings::Write() const {
  const platform::IniFile file = SettingsFile();
  // True only if every write succeeds; the first failure skips the rest.
  return WriteNames(file, kOutputsSection, outputs) && WriteNames(file, kInputsSection, inputs) &&
         file.WriteInt(kOptionsSection, kSyncPortKey, sync_port) &&
         file.WriteInt(kOptionsSection, kPeriodKey, precision.period) &&
         file.WriteInt(kOptionsSection, kResolutionKey, precision.resolution);
}

}  // namespace qez
