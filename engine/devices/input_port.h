#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/midi_system.h"
#include "platform/wait_free_ring.h"

namespace qez {

// A byte of input and the moment it arrived.
struct InputByte {
  uint8_t byte = 0;
  platform::TimePoint arrived;
};

// An open input device and the two rings that its thread fills: one for the parser on the timer
// thread, and one for the sysx that the client's thread collects into a bank.
class InputPort {
 public:
  // Null on failure, with the reason in `error`.
  static std::unique_ptr<InputPort> Open(platform::MidiSystem& midi, const std::string& name,
                                         platform::MidiOpenError& error);
  InputPort();

  // In the order of their arrival.
  const InputByte* PeekByte() const { return for_parser_.Peek(); }
  void PopByte() { for_parser_.Pop(); }

  // From now on sysx waits to be collected, and is lost once `room` bytes do; 0 ends that.
  void KeepSysx(size_t room);
  // Appends them. False when some were lost since the last call.
  bool CollectSysx(std::vector<uint8_t>& bytes);

 private:
  enum class Sysx { Outside, JustBegun, Universal, ForBank };
  enum class Fate { Unwanted, Kept, Lost };  // Of the bank's share of a piece of sysx.

  void RXTRAP(std::span<const uint8_t> bytes, platform::TimePoint arrived);
  Fate FateOfNextPiece() const;
  void SortSysxByte(uint8_t byte);
  void PassOn(uint8_t byte);
  void ToParser(std::span<const uint8_t> bytes);

  platform::WaitFreeRing<InputByte> for_parser_;
  platform::WaitFreeRing<uint8_t> for_bank_;
  std::atomic<size_t> bank_room_ = 0;
  std::atomic<bool> lost_sysx_ = false;

  // The device's thread alone uses these.
  Sysx sysx_ = Sysx::Outside;
  size_t sysx_length_ = 0;
  Fate fate_ = Fate::Unwanted;
  platform::TimePoint arrived_;  // Of the latest bytes.

  std::unique_ptr<platform::MidiInput> device_;  // Last, so that its thread ends first.
};

}  // namespace qez
