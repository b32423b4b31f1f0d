#include "platform/midi/alsa_driver.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <thread>

#include <RtMidi.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <semaphore.h>
#include <unistd.h>

#include "platform/midi/queued_output.h"
#include "platform/midi/status_bytes.h"
#include "platform/thread_priority.h"

namespace platform {
namespace {

using std::chrono::steady_clock;

// The size in which the kernel itself passes sysx on. RtMidi's encoder lets a piece out only when
// it ends the message or is as long as the longest before it, which the queue's pieces are.
constexpr size_t kSysxPieceSize = 256;
// The kernel drops what overflows a port's 4 KB buffer, so we stay at most 1 KB ahead of the cable.
constexpr std::chrono::microseconds kCableTimePerByte(320);
constexpr auto kMaxLead = 1024 * kCableTimePerByte;
constexpr std::chrono::seconds kPresenceInterval(1);

// RtMidi and the ALSA library both complain on stderr when there is no sequencer.
bool HasSequencer() {
  const int descriptor = open("/dev/snd/seq", O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (descriptor >= 0) close(descriptor);
  return descriptor >= 0;
}

// From here on RtMidi neither prints nor throws, and results have to be checked.
void IgnoreErrors(RtMidi& midi) {
  midi.setErrorCallback([](RtMidiError::Type, const std::string&, void*) {});
}

// In the order of RtMidi's port numbers.
std::vector<std::string> PortNames(RtMidi& midi) {
  std::vector<std::string> names(midi.getPortCount());
  for (unsigned i = 0; i < names.size(); ++i) names[i] = midi.getPortName(i);
  return StableAlsaNames(names);
}

void OpenPort(RtMidi& midi, const std::string& name, const char* our_name) {
  IgnoreErrors(midi);
  const std::vector<std::string> names = PortNames(midi);
  const auto found = std::ranges::find(names, name);
  if (found != names.end()) midi.openPort(found - names.begin(), our_name);
  if (!midi.isPortOpen()) throw std::runtime_error("The ALSA sequencer refuses the connection.");
}

template <typename Midi>
std::vector<std::string> PeerNames() try {
  if (!HasSequencer()) return {};
  Midi midi(RtMidi::LINUX_ALSA, kMidiClientName);
  IgnoreErrors(midi);
  std::vector<std::string> names = PortNames(midi);
  const std::string ours = fmt::format("{}:", kMidiClientName);
  std::erase_if(names, [&](const auto& name) { return name.empty() || name.starts_with(ours); });
  return names;
} catch (const RtMidiError&) {
  return {};
}

// Wakes a thread without ever making the waker wait. std::counting_semaphore would do, but that of
// g++ 12 spins and can miss a wake-up.
class Doorbell {
 public:
  Doorbell() { sem_init(&semaphore_, 0, 0); }
  ~Doorbell() { sem_destroy(&semaphore_); }
  Doorbell(const Doorbell&) = delete;
  Doorbell& operator=(const Doorbell&) = delete;

  void Ring() { sem_post(&semaphore_); }
  void Wait(std::chrono::seconds at_most) {
    timespec deadline = {};
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    deadline.tv_sec += at_most.count();
    sem_clockwait(&semaphore_, CLOCK_MONOTONIC, &deadline);
  }

 private:
  sem_t semaphore_;
};

class AlsaOutput final : public QueuedOutput {
 public:
  explicit AlsaOutput(const std::string& name)
      : QueuedOutput(kSysxPieceSize), name_(name), midi_(RtMidi::LINUX_ALSA, kMidiClientName) {
    OpenPort(midi_, name, "out");
    sender_ = std::jthread([this](std::stop_token stop) { Run(stop); });
  }

  ~AlsaOutput() override {
    Queue().Drain();
    sender_.request_stop();
    doorbell_.Ring();
  }

  bool Send(std::span<const uint8_t> message, TimePoint due) override {
    const bool queued = QueuedOutput::Send(message, due);
    doorbell_.Ring();
    return queued;
  }

 private:
  void Run(const std::stop_token& stop) {
    MakeThisThreadRealTime("qezseq alsa");
    while (!stop.stop_requested()) {
      if (Queue().Peek()) {
        Transmit(Queue().Take());
      } else {
        doorbell_.Wait(kPresenceInterval);
      }
      CheckPresence();
    }
  }

  void Transmit(std::span<const uint8_t> bytes) {
    if (unplugged_) return;
    // Short messages are not held back: the peer may be a program, which is faster than a cable.
    if (IsSysxPiece(bytes.front())) {
      std::this_thread::sleep_until(cable_free_ - kMaxLead);
      cable_free_ =
          std::max(cable_free_, steady_clock::now()) + std::ssize(bytes) * kCableTimePerByte;
    }
    midi_.sendMessage(bytes.data(), bytes.size());
  }

  // Sending to a port that has gone is no error to ALSA. When the port comes back, our connection
  // to it does not.
  void CheckPresence() {
    if (unplugged_ || steady_clock::now() < next_check_) return;
    next_check_ = steady_clock::now() + kPresenceInterval;
    unplugged_ = std::ranges::count(PortNames(midi_), name_) == 0;
    Queue().ReportDevice(!unplugged_);
  }

  const std::string name_;
  RtMidiOut midi_;
  Doorbell doorbell_;
  TimePoint cable_free_;
  TimePoint next_check_;
  bool unplugged_ = false;
  std::jthread sender_;
};

class AlsaInput final : public MidiInput {
 public:
  AlsaInput(const std::string& name, MidiInputCallback callback)
      : callback_(std::move(callback)), midi_(RtMidi::LINUX_ALSA, kMidiClientName) {
    midi_.ignoreTypes(/*midiSysex=*/false, /*midiTime=*/false, /*midiSense=*/true);
    midi_.setCallback(Receive, this);
    OpenPort(midi_, name, "in");
  }

 private:
  // RtMidi tells only the time since the message before, so the moment its thread takes the
  // message from the sequencer is what we know best of when it arrived.
  static void Receive(double /*seconds*/, std::vector<unsigned char>* message, void* self) {
    if (!message->empty()) {
      static_cast<AlsaInput*>(self)->callback_(*message, std::chrono::steady_clock::now());
    }
  }

  const MidiInputCallback callback_;
  RtMidiIn midi_;
};

class AlsaDriver final : public MidiDriver {
 public:
  std::vector<std::string> OutputNames() override { return PeerNames<RtMidiOut>(); }
  std::vector<std::string> InputNames() override { return PeerNames<RtMidiIn>(); }

  std::unique_ptr<MidiOutput> OpenOutput(const std::string& name) override {
    return std::make_unique<AlsaOutput>(name);
  }

  std::unique_ptr<MidiInput> OpenInput(const std::string& name,
                                       MidiInputCallback callback) override {
    return std::make_unique<AlsaInput>(name, std::move(callback));
  }
};

}  // namespace

std::unique_ptr<MidiDriver> MakeAlsaDriver() {
  return std::make_unique<AlsaDriver>();
}

std::vector<std::string> StableAlsaNames(const std::vector<std::string>& port_names) {
  std::vector<std::string> names;
  std::map<std::string, int> times_seen;
  for (std::string name : port_names) {
    const size_t blank = name.find_last_not_of("0123456789:");
    if (blank != name.npos && name[blank] == ' ' && name.find(':', blank) != name.npos) {
      name.erase(name.find_last_not_of(' ', blank) + 1);
    }
    const int count = ++times_seen[name];
    names.push_back(count == 1 ? name : fmt::format("{} #{}", name, count));
  }
  return names;
}

}  // namespace platform
