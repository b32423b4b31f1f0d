#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <jack/jack.h>

#include "platform/timer.h"

namespace platform {

// One period of the JACK server, as one of our MIDI ports sees it.
struct JackCycle {
  void* buffer;
  bool connected;
  jack_nframes_t frames;
  TimePoint start;
  std::chrono::nanoseconds length;
};

// Our connection to a JACK server. It stays safe to use after the server has gone.
class JackClient {
 public:
  class Port;

  // Null when no server is running; none is ever started.
  static std::shared_ptr<JackClient> Connect();

  explicit JackClient(jack_client_t* handle);
  ~JackClient() { Close(); }
  JackClient(const JackClient&) = delete;
  JackClient& operator=(const JackClient&) = delete;

  bool Alive() const { return alive_; }

  // libjack frees the clients of a dead server behind their owners' backs when the next one is
  // opened, so a dead client is closed first, even though ports may still refer to it.
  void Close();

  // Other clients' MIDI ports that are JackPortIsInput or JackPortIsOutput.
  std::vector<std::string> PeerPorts(JackPortFlags direction) const;
  size_t MaxEventSize() const;

 private:
  // Sixteen inputs and sixteen outputs, twice over while the devices are being replaced.
  static constexpr size_t kMaxPorts = 64;

  static int Process(jack_nframes_t frames, void* self);
  // False when every slot is taken.
  bool AddPort(Port& port);
  // Once this returns, no cycle runs the port.
  void RemovePort(const Port& port);

  jack_client_t* handle_;
  std::atomic<bool> alive_ = true;
  int ports_made_ = 0;
  // The cycles run the ports in these slots, so that they never wait for the thread that adds or
  // removes one: a cycle that waited would come too late, and one that skipped its ports would
  // lose input and send the previous output again.
  std::array<std::atomic<Port*>, kMaxPorts> ports_ = {};
  std::atomic<uint64_t> cycles_done_ = 0;
  std::atomic<bool> in_cycle_ = false;
};

// A MIDI port of ours, connected to a peer's. `process` runs in every cycle for as long as it
// lives.
class JackClient::Port {
 public:
  // Throws std::runtime_error when the connection cannot be made.
  Port(std::shared_ptr<JackClient> client, JackPortFlags direction, const std::string& peer,
       std::function<void(const JackCycle&)> process);
  ~Port() { Remove(); }
  Port(const Port&) = delete;
  Port& operator=(const Port&) = delete;

  bool ServerAlive() const { return client_->Alive(); }

 private:
  friend JackClient;

  bool ConnectTo(const std::string& peer, JackPortFlags direction);
  void Remove();

  const std::shared_ptr<JackClient> client_;
  const std::function<void(const JackCycle&)> process_;
  jack_port_t* handle_ = nullptr;
  std::atomic<bool> connected_ = false;
};

}  // namespace platform
