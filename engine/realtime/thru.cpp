/*
 * Sends played messages on with port, channel, key and velocity adjusted, and remembers for each
 * played key where its note went. Echo fills that table and ReleaseHeldKey empties it, so a
 * release follows its note even after the settings change.
 */
#include "engine/realtime/thru.h"

#include <utility>

namespace qez {

void Thru::Echo(ShortMessage message, const ThruParams& params) {
  if (params.mode == kThruNone) return;
  const int channel = params.channel == -1 ? message.Channel() : params.channel;
  const bool reaches_local_on =
      local_on_port_ != kNoPort && (params.port == local_on_port_ || params.port == kAllPorts);
  if (reaches_local_on && channel == message.Channel()) return;

  ShortMessage echo = message.Shifted(params.key_offset, params.velocity_offset);
  echo.status = StatusByte(message.Kind(), channel);
  // The shifted key is what is kept: if 60 went out as 72 and the offset then becomes 0, releasing
  // 60 still ends 72.
  if (message.IsNoteOn()) Hold(message, {params.port, echo.Channel(), echo.data1});
  output_.SeqSendShort(params.port, echo);
}

bool Thru::ReleaseHeldKey(ShortMessage message) {
  if (!message.IsNoteOff()) return false;
  const auto echo = std::exchange(held_[message.NoteIndex()], std::nullopt);
  if (!echo) return false;
  output_.SeqSendShort(echo->port,
                       ShortMessage::Make(message.Kind(), echo->channel, echo->key, message.data2));
  return true;
}

void Thru::Hold(ShortMessage played, EchoedNote echo) {
  // Velocity 0 below turns the repeated note-on into a release, which ReleaseHeldKey insists on.
  std::optional<EchoedNote>& held = held_[played.NoteIndex()];
  // A key that is struck again without a release may go somewhere else this time.
  if (held != echo) ReleaseHeldKey({played.status, played.data1, 0});
  held = echo;
}

}  // namespace qez
