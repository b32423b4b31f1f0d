#include "platform/midi/jack_driver.h"

#include <algorithm>
#include <stdexcept>

#include <jack/midiport.h>

#include "platform/midi/jack_client.h"
#include "platform/midi/queued_output.h"
#include "platform/midi/status_bytes.h"
#include "platform/wait_until.h"

namespace platform {
namespace {

// A peer that runs before us in the server's order reads our buffer only in the next cycle.
constexpr int kCyclesToDeliver = 2;
constexpr std::chrono::seconds kClosePatience(2);

class JackOutput final : public QueuedOutput {
 public:
  JackOutput(const std::shared_ptr<JackClient>& client, const std::string& peer)
      : QueuedOutput(client->MaxEventSize()),
        port_(client, JackPortIsOutput, peer, [this](const JackCycle& cycle) { Process(cycle); }) {}

  ~JackOutput() override {
    if (!port_.ServerAlive()) return;
    Queue().Drain();
    WaitUntil(kClosePatience, [this] { return cycles_to_go_ == 0 || !port_.ServerAlive(); });
  }

  bool Send(std::span<const uint8_t> message, TimePoint due) override {
    return port_.ServerAlive() && QueuedOutput::Send(message, due);
  }

  bool SysxBusy() const override { return port_.ServerAlive() && QueuedOutput::SysxBusy(); }

 private:
  void Process(const JackCycle& cycle) {
    jack_midi_clear_buffer(cycle.buffer);
    Queue().ReportDevice(cycle.connected);
    if (cycles_to_go_ > 0) --cycles_to_go_;

    jack_nframes_t frame = 0;
    while (const MidiQueue::Event* event = Queue().Peek()) {
      frame = std::max(frame, FrameOf(event->due, cycle));
      const bool fits = event->size <= jack_midi_max_event_size(cycle.buffer);
      // What does not even fit an empty buffer is dropped, or it would block all that follows.
      if (frame >= cycle.frames || (!fits && jack_midi_get_event_count(cycle.buffer) > 0)) break;
      cycles_to_go_ = kCyclesToDeliver;
      const std::span<const uint8_t> bytes = Queue().Take();
      jack_midi_event_write(cycle.buffer, frame, bytes.data(), bytes.size());
    }
  }

  // Everything is late by the same amount, which keeps the spacing. `cycle.frames` means that it
  // belongs to a later cycle. The engine hands over an echo a margin ahead of its arrival, stamped
  // that much earlier, so that it leaves exactly one period after it came in.
  static jack_nframes_t FrameOf(TimePoint due, const JackCycle& cycle) {
    using std::chrono::nanoseconds;
    const nanoseconds delay = cycle.length + kArrivalMargin;
    const auto offset = std::clamp<nanoseconds>(due + delay - cycle.start, {}, cycle.length);
    return static_cast<jack_nframes_t>(offset * cycle.frames / cycle.length);
  }

  std::atomic<int> cycles_to_go_ = 0;
  JackClient::Port port_;
};

class JackInput final : public MidiInput {
 public:
  JackInput(const std::shared_ptr<JackClient>& client, const std::string& peer,
            MidiInputCallback callback)
      : callback_(std::move(callback)),
        port_(client, JackPortIsInput, peer, [this](const JackCycle& cycle) { Process(cycle); }) {}

 private:
  void Process(const JackCycle& cycle) const {
    const uint32_t count = jack_midi_get_event_count(cycle.buffer);
    for (uint32_t i = 0; i < count; ++i) {
      jack_midi_event_t event;
      if (jack_midi_event_get(&event, cycle.buffer, i) != 0 || event.size == 0) continue;
      // The server checks nothing: a peer may pad a message or cut it short.
      const uint8_t first = event.buffer[0];
      const size_t size = IsSysxPiece(first) ? event.size : MidiMessageLength(first);
      if (size <= event.size) callback_({event.buffer, size}, ArrivalOf(event.time, cycle));
    }
  }

  // What came in during the last period is laid out over this one, so that each message is as far
  // from the others as it was played.
  static TimePoint ArrivalOf(jack_nframes_t frame, const JackCycle& cycle) {
    return cycle.start + cycle.length * frame / cycle.frames;
  }

  const MidiInputCallback callback_;
  JackClient::Port port_;
};

class JackDriver final : public MidiDriver {
 public:
  std::vector<std::string> OutputNames() override { return PeerPorts(JackPortIsInput); }
  std::vector<std::string> InputNames() override { return PeerPorts(JackPortIsOutput); }

  std::unique_ptr<MidiOutput> OpenOutput(const std::string& name) override {
    return std::make_unique<JackOutput>(Client(), name);
  }

  std::unique_ptr<MidiInput> OpenInput(const std::string& name,
                                       MidiInputCallback callback) override {
    return std::make_unique<JackInput>(Client(), name, std::move(callback));
  }

 private:
  bool Connect() {
    if (client_ && client_->Alive()) return true;
    if (client_) client_->Close();
    client_ = JackClient::Connect();
    return client_ != nullptr;
  }

  const std::shared_ptr<JackClient>& Client() {
    if (!Connect()) throw std::runtime_error("The JACK server is not running.");
    return client_;
  }

  std::vector<std::string> PeerPorts(JackPortFlags direction) {
    return Connect() ? client_->PeerPorts(direction) : std::vector<std::string>();
  }

  std::shared_ptr<JackClient> client_;
};

}  // namespace

std::unique_ptr<MidiDriver> MakeJackDriver() {
  return std::make_unique<JackDriver>();
}

}  // namespace platform
