#pragma once

#include <chrono>
#include <cstdint>

namespace qez {

// How much sysx may wait at an input until the client's thread fetches it.
struct ReceiveBuffers {
  static constexpr uint16_t kMaxCount = 4096;

  uint16_t count = 128;
  uint16_t size = 512;
};

// The [Options] of QEZSEQ.INI that the real-time core works with, brought into their ranges.
struct EngineOptions {
  static constexpr uint32_t kRecordLengthUnit = 1024;

  static EngineOptions Read();

  int flywheel_tenths = 5;      // How long time code may be missing, in tenths of a second.
  int chase_delay_tenths = 20;  // How far ahead of the time code playback is prepared.
  bool allow_rate_tweak = true;
  uint16_t sysx_packet_size = 1024;
  ReceiveBuffers receive_buffers;
  bool force_note_off = false;
  uint32_t record_capacity = 16 * kRecordLengthUnit;  // Events.
  bool send_local_off = true;
  bool send_local_on = false;
  std::chrono::milliseconds timer_period{};  // As asked for: the timer has the last word.
};

}  // namespace qez
