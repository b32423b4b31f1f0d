/*
 * Builds the engine's options from the INI file, with the struct's own defaults as fallbacks for
 * missing keys. Most numbers are clamped into their ranges, but a record length that is not in the
 * list is ignored, and the timer period is taken from the device settings as it stands.
 */
#include "engine/devices/engine_options.h"

#include <algorithm>
#include <array>

#include "engine/devices/device_settings.h"
#include "engine/host/settings_file.h"

namespace qez {
namespace {

constexpr int kMinFlywheelTenths = 1;
constexpr int kMinChaseDelayTenths = 5;
constexpr int kMaxTenths = 50;
constexpr int kMaxSysxPacketSize = 8192;
constexpr std::array kRecordLengths = {1,   2,   4,    8,    16,   32,   64,
                                       128, 512, 1024, 2048, 4096, 8192, 16384};

}  // namespace

EngineOptions EngineOptions::Read() {
  const platform::IniFile file = SettingsFile();
  const auto read_flag = [&](const char* key, bool& flag) {
    flag = file.ReadInt(kOptionsSection, key, flag) != 0;
  };
  const auto read_number = [&](const char* key, auto& number, int min, int max) {
    // Clamps as an int before storing into what may be a 16-bit field: a buffer size of 70000
    // becomes 65535 instead of wrapping to 4464.
    number = std::clamp(file.ReadInt(kOptionsSection, key, number), min, max);
  };

  EngineOptions options;
  read_number("FlywheelAmount", options.flywheel_tenths, kMinFlywheelTenths, kMaxTenths);
  read_number("ChaseDelay", options.chase_delay_tenths, kMinChaseDelayTenths, kMaxTenths);
  read_number("SysxSendPacketSize", options.sysx_packet_size, 1, kMaxSysxPacketSize);
  read_number("SysxReceiveBuffers", options.receive_buffers.count, 0, ReceiveBuffers::kMaxCount);
  read_number("SysxReceiveBuffersSize", options.receive_buffers.size, 1, UINT16_MAX);
  read_flag("SyncAllowRateTweak", options.allow_rate_tweak);
  read_flag("ForceNoteOff", options.force_note_off);
  read_flag("SendLocalOff", options.send_local_off);
  read_flag("SendLocalOn", options.send_local_on);

  // The fallback 0 is not in the list, so a missing key leaves the default capacity. 32 gives
  // 32768 events; 100 changes nothing.
  const int length = file.ReadInt(kOptionsSection, "RecordLengthDesired", 0);
  if (std::ranges::count(kRecordLengths, length)) {
    options.record_capacity = length * kRecordLengthUnit;
  }
  options.timer_period = std::chrono::milliseconds(DeviceSettings::Read().precision.period);
  return options;
}

}  // namespace qez
