/*
 * Reads and writes a sequence's settings by id, through one switch that pairs an id with a member.
 * Set and Get each hand that switch a generic lambda, so an id added there can be both stored and
 * read. The switch is a template over the parameter struct, which lets the const Get share it.
 * Only the thru port is altered before it is stored; other values are just converted to the
 * member's type.
 */
#include "engine/song/sequence_params.h"

namespace qez {
namespace {

// Calls `use` with the member that holds `id`. The member's type decides how a value is narrowed
// when it is stored and widened when it is read.
template <typename Params, typename Use>
bool WithMember(Params& params, SequenceParam id, Use use) {
  using enum SequenceParam;
  // clang-format off
  switch (id) {
    case SearchBack:       use(params.search_back);               return true;
    case ZeroControllers:  use(params.zero_controllers);          return true;
    case ChasePending:     use(params.chase_pending);             return true;
    case SendSongPosition: use(params.send_song_position);        return true;
    case SendContinue:     use(params.send_continue);             return true;
    case SyncOut:          use(params.sync_out);                  return true;
    case ThruMode:         use(params.thru.mode);                 return true;
    case ThruPort:         use(params.thru.port);                 return true;
    // Signed like the other thru members, so -1 reads back as -1; the unsigned metronome channel
    // would give 255.
    case ThruChannel:      use(params.thru.channel);              return true;
    case ThruKeyOffset:    use(params.thru.key_offset);           return true;
    case ThruVelOffset:    use(params.thru.velocity_offset);      return true;
    case MetroPlayback:    use(params.metronome.while_playing);   return true;
    case MetroRecording:   use(params.metronome.while_recording); return true;
    case MetroAccent:      use(params.metronome.accent);          return true;
    case MetroCountIn:     use(params.metronome.count_in);        return true;
    case MetroPort:        use(params.metronome.port);            return true;
    case MetroChannel:     use(params.metronome.channel);         return true;
    case MetroKey:         use(params.metronome.key);             return true;
    case MetroVelocity:    use(params.metronome.velocity);        return true;
    case MetroDuration:    use(params.metronome.duration);        return true;
    case StopAtEnabled:    use(params.stop_at_enabled);           return true;
    case RewindToEnabled:  use(params.rewind_to_enabled);         return true;
    case AutoRestart:      use(params.auto_restart);              return true;
    // Unsigned 32 bits: a negative value wraps when stored, and Get's conversion to int32_t gives
    // it back unchanged.
    case RewindToTime:     use(params.rewind_to_time);            return true;
    case StopAtTime:       use(params.stop_at_time);              return true;
    case RecordFilterMask: use(params.record_filter_mask);        return true;
    case SppLocateDelay:   use(params.spp_locate_delay);          return true;
    case MediaPlayerMark:  use(params.media_player_mark);         return true;
    // A flag: any value but 0 reads back as 1.
    case MidiFileFormat:   use(params.midi_file_format_1);        return true;
    case RecordChannels:   use(params.record_channels);           return true;
    case LocalOnPort:
    case MetroBeep:
      break;
  }
  // clang-format on
  return false;
}

// One of the open output ports, counted back from the last one for a negative 16-bit value.
int32_t ThruPortOf(int32_t value, int open_outputs) {
  // Keeps the remainder below from dividing by zero.
  if (open_outputs <= 0) return 0;
  // Only the low 16 bits count, so 65535 and -1 are the same: with 4 outputs the remainder is -1,
  // which becomes port 3.
  const int port = static_cast<int16_t>(value) % open_outputs;
  return port < 0 ? port + open_outputs : port;  // C++ gives a remainder the dividend's sign.
}

}  // namespace

bool SequenceParams::Set(SequenceParam id, int32_t value, int open_outputs) {
  if (id == SequenceParam::ThruPort) value = ThruPortOf(value, open_outputs);
  // Nothing is range-checked: 300 in a uint8_t member becomes 44. For an id without a member the
  // lambda is not called.
  return WithMember(*this, id, [&]<typename T>(T& member) { member = static_cast<T>(value); });
}

int32_t SequenceParams::Get(SequenceParam id) const {
  // Stays 0 for an id without a member, which the caller cannot tell from a stored 0.
  int32_t value = 0;
  WithMember(*this, id, [&](const auto& member) { value = member; });
  return value;
}

}  // namespace qez
