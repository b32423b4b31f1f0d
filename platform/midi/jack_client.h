#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <jack/jack.h>

#include "platform/priority_mutex.h"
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
  static int Process(jack_nframes_t frames, void* self);

  jack_client_t* handle_;
  std::atomic<bool> alive_ = true;
  int ports_made_ = 0;
  // Others hold it only while they change the list. Skipping the cycle instead of waiting for them
  // would lose input and repeat the previous output.
  PriorityMutex ports_mutex_;
  std::vector<Port*> ports_;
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
