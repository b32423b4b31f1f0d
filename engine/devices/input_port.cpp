#include "engine/devices/input_port.h"

#include <algorithm>
#include <array>

#include <qezseq.h>

#include "engine/devices/short_message.h"

namespace qez {
namespace {

constexpr size_t kParserRingSize = 4096;
constexpr size_t kWholeMessage = 16;       // Longer than any message that is not sysx.
constexpr size_t kBankRingSize = 1 << 20;  // Over five minutes of a MIDI cable.
// The longest universal message that the parser looks into, a full frame of time code. The rest
// of a longer one would only crowd notes out of the ring.
constexpr size_t kParsedSysxLength = 10;

}  // namespace

std::unique_ptr<InputPort> InputPort::Open(platform::MidiSystem& midi, const std::string& name,
                                           platform::MidiOpenError& error) {
  auto port = std::make_unique<InputPort>();
  const auto callback = [self = port.get()](auto bytes, auto arrived) {
    self->RXTRAP(bytes, arrived);
  };
  port->device_ = midi.OpenInput(name, callback, error);
  return port->device_ ? std::move(port) : nullptr;
}

InputPort::InputPort() : for_parser_(kParserRingSize), for_bank_(kBankRingSize) {}

void InputPort::KeepSysx(size_t room) {
  if (room > 0) {
    for_bank_.Clear();
    lost_sysx_ = false;
  }
  bank_room_ = room;
}

bool InputPort::CollectSysx(std::vector<uint8_t>& bytes) {
  for (size_t waiting = for_bank_.Size(); waiting > 0; --waiting) bytes.push_back(*for_bank_.Pop());
  return !lost_sysx_.exchange(false);
}

void InputPort::RXTRAP(std::span<const uint8_t> bytes, platform::TimePoint arrived) {
  if (bytes.empty()) return;
  // The parser takes the bytes in this order, so the moments must not go back, whatever the
  // device's estimate of them did.
  arrived_ = std::max(arrived_, arrived);
  const uint8_t first = bytes.front();
  const bool continues_sysx =
      sysx_ != Sysx::Outside && (first <= kMaxDataByte || first == kSysxEnd);
  if (first == kSysxStart || continues_sysx) {
    fate_ = FateOfNextPiece();
    for (const uint8_t byte : bytes) SortSysxByte(byte);
    return;
  }
  if (!IsRealTimeStatus(first)) sysx_ = Sysx::Outside;
  ToParser(bytes);
}

// A piece may overrun the room: ALSA hands over a whole dump at once, so that no collecting could
// keep up with it.
InputPort::Fate InputPort::FateOfNextPiece() const {
  const size_t room = bank_room_;
  if (room == 0) return Fate::Unwanted;
  return for_bank_.Size() < room ? Fate::Kept : Fate::Lost;
}

// Whom a message is for shows only in its second byte.
void InputPort::SortSysxByte(uint8_t byte) {
  if (byte == kSysxStart) {
    sysx_ = Sysx::JustBegun;
    sysx_length_ = 0;
    return;
  }
  if (sysx_ == Sysx::JustBegun) {
    sysx_ = IsUniversalSysxId(byte) ? Sysx::Universal : Sysx::ForBank;
    PassOn(kSysxStart);
  }
  PassOn(byte);
  if (byte == kSysxEnd) sysx_ = Sysx::Outside;
}

void InputPort::PassOn(uint8_t byte) {
  if (sysx_ == Sysx::Universal) {
    if (++sysx_length_ <= kParsedSysxLength) ToParser({&byte, 1});
  } else if (fate_ == Fate::Lost || (fate_ == Fate::Kept && !for_bank_.Push(byte))) {
    lost_sysx_ = true;
  }
}

// A message goes in whole or not at all; only a run of data bytes, which no sender should send,
// may be cut.
void InputPort::ToParser(std::span<const uint8_t> bytes) {
  std::array<InputByte, kWholeMessage> stamped;
  while (!bytes.empty()) {
    const size_t count = std::min(bytes.size(), stamped.size());
    for (size_t i = 0; i < count; ++i) stamped[i] = {bytes[i], arrived_};
    if (!for_parser_.Push(std::span(stamped).first(count))) return;
    bytes = bytes.subspan(count);
  }
}

}  // namespace qez
