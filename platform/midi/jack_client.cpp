#include "platform/midi/jack_client.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "platform/midi/midi_driver.h"
#include "platform/wait_until.h"

namespace platform {
namespace {

using std::chrono::nanoseconds;

// Of a port's buffer, what its own bookkeeping may take.
constexpr size_t kBufferOverhead = 64;
constexpr size_t kSmallestBuffer = 256;
constexpr std::chrono::seconds kConnectPatience(5);
constexpr std::chrono::milliseconds kMaxJitter(1);

// JACK keeps time on a clock of its own choice, so only the age of the cycle is of use to us. The
// server's smoothed estimate of it is free of jitter, but is far off for seconds after an overrun.
JackCycle TimeOfCycle(jack_client_t* client, jack_nframes_t frames) {
  const auto time_of = [rate = jack_get_sample_rate(client)](jack_nframes_t count) {
    return nanoseconds(std::chrono::seconds(count)) / rate;
  };
  const jack_time_t start = jack_frames_to_time(client, jack_last_frame_time(client));
  const nanoseconds smoothed =
      std::chrono::microseconds(static_cast<int64_t>(jack_get_time() - start));
  const nanoseconds measured = time_of(jack_frames_since_cycle_start(client));
  const nanoseconds age = std::clamp(smoothed, measured - kMaxJitter, measured + kMaxJitter);
  return {
      .frames = frames, .start = std::chrono::steady_clock::now() - age, .length = time_of(frames)};
}

}  // namespace

std::shared_ptr<JackClient> JackClient::Connect() {
  // Having no server is the usual case, and libjack would say so in six lines.
  const auto ignore = [](const char*) {};
  jack_set_error_function(ignore);
  jack_set_info_function(ignore);

  jack_status_t status = {};
  jack_client_t* handle = jack_client_open(kMidiClientName, JackNoStartServer, &status);
  if (!handle) return nullptr;
  auto client = std::make_shared<JackClient>(handle);
  return jack_activate(handle) == 0 ? client : nullptr;
}

JackClient::JackClient(jack_client_t* handle) : handle_(handle) {
  jack_set_process_callback(handle_, Process, this);
  jack_on_shutdown(
      handle_, [](void* self) { static_cast<JackClient*>(self)->alive_ = false; }, this);
}

void JackClient::Close() {
  if (!handle_) return;
  alive_ = false;
  jack_client_close(handle_);
  handle_ = nullptr;
}

std::vector<std::string> JackClient::PeerPorts(JackPortFlags direction) const {
  std::vector<std::string> names;
  if (!Alive()) return names;
  const std::unique_ptr<const char*[], decltype(&jack_free)> found(
      jack_get_ports(handle_, nullptr, JACK_DEFAULT_MIDI_TYPE, direction), jack_free);
  const std::string ours = fmt::format("{}:", jack_get_client_name(handle_));
  for (size_t i = 0; found && found[i]; ++i) {
    if (!std::string_view(found[i]).starts_with(ours)) names.emplace_back(found[i]);
  }
  return names;
}

size_t JackClient::MaxEventSize() const {
  const size_t buffer_size = jack_port_type_get_buffer_size(handle_, JACK_DEFAULT_MIDI_TYPE);
  return std::max(buffer_size, kSmallestBuffer) - kBufferOverhead;
}

int JackClient::Process(jack_nframes_t frames, void* self) {
  auto& client = *static_cast<JackClient*>(self);
  if (!client.Alive()) return 0;

  JackCycle cycle = TimeOfCycle(client.handle_, frames);
  client.in_cycle_ = true;
  for (std::atomic<Port*>& slot : client.ports_) {
    Port* port = slot.load();
    if (!port) continue;
    cycle.buffer = jack_port_get_buffer(port->handle_, frames);
    cycle.connected = jack_port_connected(port->handle_) > 0;
    port->process_(cycle);
    port->connected_ = cycle.connected;
  }
  client.cycles_done_.fetch_add(1);
  client.in_cycle_ = false;
  return 0;
}

bool JackClient::AddPort(Port& port) {
  for (std::atomic<Port*>& slot : ports_) {
    Port* empty = nullptr;
    if (slot.compare_exchange_strong(empty, &port)) return true;
  }
  return false;
}

void JackClient::RemovePort(const Port& port) {
  const auto found = std::ranges::find(ports_, &port, [](auto& slot) { return slot.load(); });
  if (found == ports_.end()) return;
  // In one order with the cycles' own steps: a cycle that may have taken the port before it was let
  // go is still under way, and ends after `done` was read; any later cycle finds the slot empty.
  found->store(nullptr);
  const uint64_t done = cycles_done_.load();
  if (!in_cycle_) return;
  WaitUntil(kConnectPatience, [&] { return !Alive() || cycles_done_.load() > done; });
}

JackClient::Port::Port(std::shared_ptr<JackClient> client, JackPortFlags direction,
                       const std::string& peer, std::function<void(const JackCycle&)> process)
    : client_(std::move(client)), process_(std::move(process)) {
  const std::string name =
      fmt::format("{}_{}", direction == JackPortIsOutput ? "out" : "in", ++client_->ports_made_);
  handle_ =
      jack_port_register(client_->handle_, name.c_str(), JACK_DEFAULT_MIDI_TYPE, direction, 0);
  if (!handle_) throw std::runtime_error("The JACK server has no room for another port.");
  if (!client_->AddPort(*this)) {
    jack_port_unregister(client_->handle_, handle_);
    throw std::runtime_error("Too many JACK ports are open.");
  }
  if (!ConnectTo(peer, direction)) {
    Remove();
    throw std::runtime_error("The JACK server refuses the connection.");
  }
}

bool JackClient::Port::ConnectTo(const std::string& peer, JackPortFlags direction) {
  const char* source = jack_port_name(handle_);
  const char* destination = peer.c_str();
  if (direction == JackPortIsInput) std::swap(source, destination);
  const int result = jack_connect(client_->handle_, source, destination);
  if (result != 0 && result != EEXIST) return false;  // A patch bay may have been quicker.

  // The connection takes effect a cycle later, and what is sent before that would be lost.
  WaitUntil(kConnectPatience, [this] { return connected_ || !ServerAlive(); });
  return connected_;
}

void JackClient::Port::Remove() {
  client_->RemovePort(*this);
  if (ServerAlive()) jack_port_unregister(client_->handle_, handle_);
}

}  // namespace platform
