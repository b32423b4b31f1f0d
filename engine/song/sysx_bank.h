#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <qezseq.h>

namespace qez {

// System-exclusive messages, kept as they go over the wire.
struct SysxBank {
  static constexpr int16_t kNoNumber = -1;

  std::string name;
  int16_t number = kNoNumber;  // By which events refer to it.
  bool auto_send = false;
  int16_t port = 0;
  std::vector<uint8_t> data;

  bool HasNumber() const { return number >= 0 && number < kMaxSysxBanks; }
};

}  // namespace qez
