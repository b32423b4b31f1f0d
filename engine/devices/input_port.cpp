#include "engine/devices/input_port.h"

#include <qezseq.h>

#include "engine/devices/short_message.h"

namespace qez {
namespace {

constexpr size_t kParserRingSize = 4096;
constexpr size_t kBankRingSize = 1 << 20;  // Over five minutes of a MIDI cable.
// The longest universal message that the parser looks into, a full frame of time code. The rest
// of a longer one would only crowd notes out of the ring.
constexpr size_t kParsedSysxLength = 10;

}  // namespace

std::unique_ptr<InputPort> InputPort::Open(platform::MidiSystem& midi, const std::string& name,
                                           platform::MidiOpenError& error) {
  auto port = std::make_unique<InputPort>();
  const auto callback = [self = port.get()](auto bytes) { self->RXTRAP(bytes); };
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

void InputPort::RXTRAP(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  const uint8_t first = bytes.front();
  const bool continues_sysx =
      sysx_ != Sysx::Outside && (first <= kMaxDataByte || first == kSysxEnd);
  if (first == kSysxStart || continues_sysx) {
    fate_ = FateOfNextPiece();
    for (const uint8_t byte : bytes) SortSysxByte(byte);
    return;
  }
  if (!IsRealTimeStatus(first)) sysx_ = Sysx::Outside;
  for_parser_.Push(bytes);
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
    if (++sysx_length_ <= kParsedSysxLength) for_parser_.Push(byte);
  } else if (fate_ == Fate::Lost || (fate_ == Fate::Kept && !for_bank_.Push(byte))) {
    lost_sysx_ = true;
  }
}

}  // namespace qez
