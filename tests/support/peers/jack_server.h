#pragma once

#include <csignal>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/peers/child_process.h"
#include "tests/support/scoped_variable.h"

namespace test {

inline constexpr int kJackSampleRate = 48000;
inline constexpr int kJackPeriod = 256;  // Frames.

// A JACK server that needs no hardware, and is the default one for this process and its children.
//
// Only one exists on the machine at a time, and the constructor waits its turn. Servers under
// different names would still share their clients' socket names, and each one that is killed would
// use up one of the machine's eight server slots for good.
class JackServer {
 public:
  // A server that is refused real-time priority runs without it.
  enum class Priority { Ordinary, RealTime };

  explicit JackServer(Priority priority = Priority::Ordinary, int period = kJackPeriod);
  ~JackServer();

  void Start();
  void End(int signal = SIGINT) { process_->End(signal); }

  // Starts a client, and returns once its `port` can be connected to.
  std::unique_ptr<ChildProcess> StartPeer(std::vector<std::string> arguments,
                                          const std::string& port);
  void RollTransport();
  void StopTransport();

 private:
  Priority priority_;
  int period_;
  int turn_;
  ScopedVariable default_server_;
  std::optional<ChildProcess> process_;
};

// Keeps a test away from a server that the developer may be running.
inline ScopedVariable WithoutJackServer() {
  return {"JACK_DEFAULT_SERVER", "quorvane-none"};
}

}  // namespace test
