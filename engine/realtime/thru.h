#pragma once

#include <cstdint>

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

  void Echo(ShortMessage message, const ThruParams& params) {
    if (params.mode == kThruNone) return;
    const int channel = params.channel == -1 ? message.Channel() : params.channel;
    const bool reaches_local_on =
        local_on_port_ != kNoPort && (params.port == local_on_port_ || params.port == kAllPorts);
    if (reaches_local_on && channel == message.Channel()) return;

    message.status = StatusByte(message.Kind(), channel);
    output_.SeqSendShort(params.port, message.Shifted(params.key_offset, params.velocity_offset));
  }

 private:
  Output& output_;
  int16_t local_on_port_ = kNoPort;
};

}  // namespace qez
