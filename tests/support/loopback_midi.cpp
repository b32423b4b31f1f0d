/*
 * Imitates a machine's MIDI ports in memory. Opening finds a device by name and returns a Handle
 * that marks it open for as long as the handle lives, while the device itself stays in its list
 * for the test to feed or inspect. Sent messages share one byte buffer, beside a list of their
 * sizes and due times, and may also run along a cable into an input's callback. Each device has a
 * mutex for its log or its callback.
 */
#include "tests/support/loopback_midi.h"

#include <algorithm>
#include <utility>

#include <qezseq.h>

namespace test {
namespace {

using platform::MidiOpenError;

template <typename Device>
std::vector<std::string> NamesOf(const std::list<Device>& devices) {
  std::vector<std::string> names;
  for (const Device& device : devices) names.push_back(device.name);
  return names;
}

// Null unless the device exists and agrees to be opened.
template <typename Device>
Device* FindWilling(std::list<Device>& devices, const std::string& name, MidiOpenError& error) {
  const auto device = std::ranges::find(devices, name, &Device::name);
  if (device == devices.end()) {
    error = {MidiOpenError::Reason::NoSuchDevice};
  } else if (device->IsOpen()) {
    error = {MidiOpenError::Reason::InUse};
  } else if (device->open_error) {
    error = *device->open_error;
  } else {
    // The address holds for the life of the system, because a list does not move its elements when
    // devices are added. The error is left untouched here.
    return &*device;
  }
  return nullptr;
}

}  // namespace

// ---- Inputs

class LoopbackInput::Handle final : public platform::MidiInput {
 public:
  Handle(LoopbackInput& input, platform::MidiInputCallback callback) : input_(input) {
    input_.SetCallback(std::move(callback));
  }
  // SetCallback takes the input's lock, so this waits for a call in progress, and the callback is
  // not called again afterwards.
  ~Handle() override { input_.SetCallback(nullptr); }

 private:
  LoopbackInput& input_;
};

bool LoopbackInput::IsOpen() const {
  const std::lock_guard lock(mutex_);
  return callback_ != nullptr;
}

void LoopbackInput::Feed(std::span<const uint8_t> bytes,
                         std::optional<platform::TimePoint> arrived) {
  const std::lock_guard lock(mutex_);
  // Runs with the lock held, so a callback must not close this input, feed it or ask whether it is
  // open: the mutex is not recursive.
  if (callback_) callback_(bytes, arrived ? *arrived : system_.Now());
}

void LoopbackInput::Play(std::string_view hex, std::optional<platform::TimePoint> arrived) {
  const MidiBytes bytes = FromHex(hex);
  // The end of a sysx is a status byte but belongs to the message before it: "F0 7E F7 90 3C 64"
  // makes two calls, split before 90.
  const auto begins_message = [](uint8_t byte) { return byte > kMaxDataByte && byte != kSysxEnd; };
  for (auto first = bytes.begin(); first != bytes.end();) {
    // The search starts one byte on, so every pass takes at least one byte and the loop ends, even
    // when the text starts with data bytes.
    const auto end = std::find_if(first + 1, bytes.end(), begins_message);
    Feed({std::exchange(first, end), end}, arrived);
  }
}

void LoopbackInput::SetCallback(platform::MidiInputCallback callback) {
  const std::lock_guard lock(mutex_);
  callback_ = std::move(callback);
}

// ---- Outputs

bool SmallPatchCache::CachePatches(uint16_t wanted_bank, const ChannelMasks& wanted) {
  bank = wanted_bank;
  patches = wanted;
  int left = room;
  for (uint16_t& channels : patches) {
    // Empty masks use no room. With room for 1 and two masks set, the first stays, the second is
    // cleared and the answer is false.
    if (channels != 0 && left-- <= 0) channels = 0;
  }
  return patches == wanted;
}

bool SmallPatchCache::CacheDrumKeys(uint16_t, const ChannelMasks& wanted) {
  drum_keys = wanted;
  return true;
}

class LoopbackOutput::Handle final : public platform::MidiOutput {
 public:
  explicit Handle(LoopbackOutput& output) : output_(output) { output_.open_ = true; }
  ~Handle() override { output_.open_ = false; }

  bool Send(std::span<const uint8_t> message, platform::TimePoint due) override {
    return output_.Log(message, due);
  }
  bool SendSysx(std::span<const uint8_t> packet, platform::TimePoint due) override {
    return output_.Log(packet, due);
  }
  // A device that is gone reports itself idle even while sysx_busy is set.
  bool SysxBusy() const override { return output_.sysx_busy && !output_.gone; }
  platform::PatchCache* GetPatchCache() override {
    return output_.cache ? &*output_.cache : nullptr;
  }

 private:
  LoopbackOutput& output_;
};

std::vector<SentMessage> LoopbackOutput::TakeMessages() {
  const std::lock_guard lock(mutex_);
  std::vector<SentMessage> messages;
  auto next = bytes_.begin();
  for (const Entry& entry : entries_) {
    // Sizes 3 and 2 cut five bytes into the first three and the last two. This relies on Log
    // adding to both lists under one lock, so that the sizes add up to the buffer.
    messages.push_back({{next, next + entry.size}, entry.due});
    next += entry.size;
  }
  // Clearing keeps the capacity, so what Reserve set aside outlasts a take.
  bytes_.clear();
  entries_.clear();
  return messages;
}

std::vector<std::string> LoopbackOutput::Take() {
  std::vector<std::string> texts;
  for (const SentMessage& message : TakeMessages()) texts.push_back(ToHex(message.bytes));
  return texts;
}

void LoopbackOutput::Reserve(size_t messages) {
  const std::lock_guard lock(mutex_);
  entries_.reserve(messages);
  // A note has three bytes, the most of any short message, so 100 messages reserve 300 bytes.
  bytes_.reserve(messages * platform::MidiMessageLength(StatusByte(EventKind::Note)));
}

bool LoopbackOutput::Log(std::span<const uint8_t> bytes, platform::TimePoint due) {
  if (gone) return false;
  // Done before the lock is taken, so the input's callback does not run under this output's mutex.
  // The due time becomes the time of arrival.
  if (cable_to) cable_to->Feed(bytes, due);
  const std::lock_guard lock(mutex_);
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
  entries_.push_back({bytes.size(), due});
  return true;
}

// ---- The system

LoopbackMidi::LoopbackMidi() {
  // Mapper and Keyboard answer the front of each list, so these two must be added before any other
  // device.
  AddOutput(platform::kMidiMapperName);
  AddInput(kKeyboardName);
}

platform::TimePoint LoopbackMidi::Now() const {
  return clock ? clock->Now() : std::chrono::steady_clock::now();
}

std::vector<std::string> LoopbackMidi::OutputNames() {
  return NamesOf(outputs_);
}

std::vector<std::string> LoopbackMidi::InputNames() {
  return NamesOf(inputs_);
}

std::unique_ptr<platform::MidiOutput> LoopbackMidi::OpenOutput(const std::string& name,
                                                               MidiOpenError& error) {
  LoopbackOutput* output = FindWilling(outputs_, name, error);
  return output ? std::make_unique<LoopbackOutput::Handle>(*output) : nullptr;
}

std::unique_ptr<platform::MidiInput> LoopbackMidi::OpenInput(const std::string& name,
                                                             platform::MidiInputCallback callback,
                                                             MidiOpenError& error) {
  LoopbackInput* input = FindWilling(inputs_, name, error);
  return input ? std::make_unique<LoopbackInput::Handle>(*input, std::move(callback)) : nullptr;
}

}  // namespace test
