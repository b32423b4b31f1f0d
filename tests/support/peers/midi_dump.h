#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tests/support/peers/jack_server.h"

namespace test {

// A running jack_midi_dump.
class MidiDump {
 public:
  static constexpr char kPort[] = "midi-monitor:input";

  explicit MidiDump(JackServer& server) : process_(server.StartPeer({"jack_midi_dump"}, kPort)) {}

  // What it has shown so far, each like "90 3c 64". It shows no more than about a hundred
  // messages that come at once.
  std::vector<std::string> Messages() const;
  bool HasShown(const std::string& message) const;

  void End() { process_->End(); }

 private:
  std::unique_ptr<ChildProcess> process_;
};

}  // namespace test
