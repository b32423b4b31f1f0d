/*
 * Plays MIDI through a synthesizer. Sent messages wait in the queue until the sound channel asks
 * for a block, when Mix takes those that fall within it and renders the sound between them. When
 * nothing is audible or no synthesizer loads, the output opened instead accepts everything and
 * discards it.
 */
#include "platform/midi/mapper_driver.h"

#include <stdexcept>

#include "platform/audio/synthesizer.h"
#include "platform/midi/queued_output.h"

namespace platform {
namespace {

// The longest message that means something to the synthesizer is a tuning dump of 409 bytes.
constexpr size_t kMaxSysxSize = 1024;

class SynthesizerOutput final : public QueuedOutput {
 public:
  SynthesizerOutput(SoundOutput& sound, std::unique_ptr<Synthesizer> synthesizer)
      : QueuedOutput(kMaxSysxSize),
        synthesizer_(std::move(synthesizer)),
        channel_(sound, [this](const SoundBlock& block) { Mix(block); }) {}

  // `channel_` outlives this body, so Mix can still empty the queue that Drain waits for.
  ~SynthesizerOutput() override { Queue().Drain(); }

 private:
  // With events at frames 100 and 300 of 512, it renders up to 100, to 300 and to 512, playing one
  // event after each of the first two. An event due before `done` plays at `done`.
  void Mix(const SoundBlock& block) {
    Queue().ReportDevice(true);
    size_t done = 0;
    while (const MidiQueue::Event* event = Queue().Peek()) {
      const size_t frame = std::max(done, block.FrameOf(event->due));
      if (frame == block.FrameCount()) break;
      synthesizer_->Render(block.Slice(done, frame));
      done = frame;
      synthesizer_->Play(Queue().Take());
    }
    synthesizer_->Render(block.Slice(done, block.FrameCount()));
  }

  const std::unique_ptr<Synthesizer> synthesizer_;
  // Declared last, so that it goes before the synthesizer its callback uses.
  SoundOutput::Channel channel_;
};

class SilentOutput final : public MidiOutput {
 public:
  bool Send(std::span<const uint8_t>, TimePoint) override { return true; }
  bool SendSysx(std::span<const uint8_t>, TimePoint) override { return true; }
  bool SysxBusy() const override { return false; }
};

class MapperDriver final : public MidiDriver {
 public:
  explicit MapperDriver(SoundOutput& sound) : sound_(sound) {}

  std::vector<std::string> OutputNames() override { return {kMidiMapperName}; }
  std::vector<std::string> InputNames() override { return {}; }

  std::unique_ptr<MidiOutput> OpenOutput(const std::string&) override {
    std::unique_ptr<Synthesizer> synthesizer = sound_.Audible() ? Synthesizer::Load() : nullptr;
    if (!synthesizer) return std::make_unique<SilentOutput>();
    return std::make_unique<SynthesizerOutput>(sound_, std::move(synthesizer));
  }

  std::unique_ptr<MidiInput> OpenInput(const std::string&, MidiInputCallback) override {
    throw std::runtime_error("The MIDI Mapper has no input.");
  }

 private:
  SoundOutput& sound_;
};

}  // namespace

std::unique_ptr<MidiDriver> MakeMapperDriver(SoundOutput& sound) {
  return std::make_unique<MapperDriver>(sound);
}

}  // namespace platform
