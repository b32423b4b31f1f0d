#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <qezseq.h>

#include "engine/devices/short_message.h"
#include "engine/realtime/output.h"
#include "engine/song/sequence_params.h"

namespace qez {

// Echoes what is played to an output.
class Thru {
 public:
  static constexpr int16_t kNoPort = -1;

  explicit Thru(Output& output) : output_(output) {}

  // The port of an instrument that sounds its own keys, which an echo would double.
  int16_t LocalOnPort() const { return local_on_port_; }
  void SetLocalOnPort(int16_t port) { local_on_port_ = port; }

  void Echo(ShortMessage message, const ThruParams& params);
  // Sends the release of a key to where its note went, whatever the settings have become while it
  // was held. False for any other message.
  bool ReleaseHeldKey(ShortMessage message);

 private:
  struct EchoedNote {
    int16_t port;
    uint8_t channel;
    uint8_t key;
    bool operator==(const EchoedNote&) const = default;
  };

  void Hold(ShortMessage played, EchoedNote echo);

  Output& output_;
  int16_t local_on_port_ = kNoPort;
  std::array<std::optional<EchoedNote>, kMidiChannels * kKeysPerChannel> held_;  // By NoteIndex.
};

}  // namespace qez
