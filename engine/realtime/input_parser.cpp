/*
 * Assembles the bytes of one input port into short messages and time code. Parse absorbs a byte or
 * passes a finished message to Complete, which stamps it with the arrival of its first byte. State
 * carries over between calls, so each port needs its own parser and its bytes in order.
 */
#include "engine/realtime/input_parser.h"

#include <qezseq.h>

#include "platform/midi_system.h"

namespace qez {
namespace {

// The bytes of a universal message after F0.
enum SysxField : size_t { kId, kDevice, kSubId1, kSubId2, kHours, kMinutes, kSeconds, kFrames };

constexpr uint8_t kEveryDevice = 0x7F;
constexpr uint8_t kTimeCodeSubId = 1;
constexpr uint8_t kTimeCodeEndSubId = 0x7E;
constexpr uint8_t kFullFrameSubId = 1;

}  // namespace

TimedInput InputParser::Parse(InputByte in) {
  const uint8_t byte = in.byte;
  // Real-time bytes may fall inside another message, so this returns before touching that
  // message's state.
  if (IsRealTimeStatus(byte)) return {ShortMessage{byte}, in.arrived};
  if (byte == kTuneRequestStatus) return {};
  if (byte > kMaxDataByte) {
    status_ = byte == kSysxStart || platform::MidiMessageLength(byte) > 1 ? byte : 0;
    count_ = 0;
    began_ = in.arrived;
    return {};
  }
  if (status_ == 0) return {};

  if (!began_) began_ = in.arrived;  // Under running status, the first data byte begins it.
  data_[count_++] = byte;
  if (status_ == kSysxStart) return Complete(ParseSysx());
  if (count_ + 1 < platform::MidiMessageLength(status_)) return {};
  const ShortMessage message = {status_, data_[0], count_ > 1 ? data_[1] : uint8_t{0}};
  count_ = 0;
  return Complete(message);
}

TimedInput InputParser::Complete(ParsedInput input) {
  // Nothing parsed while status_ is set means a message still under way, whose began_ must
  // survive.
  if (std::holds_alternative<std::monostate>(input) && status_ != 0) return {};
  const platform::TimePoint arrived = began_.value_or(platform::TimePoint());
  began_.reset();
  return {input, arrived};
}

// Runs after each sysex byte and decides on the third, or on the eighth for time code addressed to
// us. Zeroing status_ then stops further bytes, so count_ never outgrows data_.
ParsedInput InputParser::ParseSysx() {
  if (count_ <= kSubId1) return {};
  const bool is_ours =
      IsUniversalSysxId(data_[kId]) && (data_[kDevice] == 0 || data_[kDevice] == kEveryDevice);
  if (is_ours && data_[kSubId1] == kTimeCodeSubId && count_ <= kFrames) return {};

  status_ = 0;
  if (is_ours && data_[kSubId1] == kTimeCodeEndSubId) return TimeCodeEnd{};
  if (is_ours && data_[kSubId1] == kTimeCodeSubId && data_[kSubId2] == kFullFrameSubId) {
    return TimeCode{data_[kHours], data_[kMinutes], data_[kSeconds], data_[kFrames]};
  }
  return {};
}

}  // namespace qez
