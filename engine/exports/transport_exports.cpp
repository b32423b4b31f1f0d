/*
 * Lets the client choose, position, start and stop songs, and send single MIDI messages. Most
 * calls pass a lambda or an engine function to WithEngine, WithSequence or WithCore and hand its
 * result back, while SEQGETNOW and SEQEXPIRED read the engine directly. SEQSETNOW and SEQREWIND
 * change the sequence first and tell the realtime side afterwards.
 */
#include <qezseq.h>

#include "engine/exports/border.h"
#include "engine/operations/playback.h"
#include "engine/realtime/transport.h"

using namespace qez;

namespace {

// True from 0x80 to 0xEF. All 16 bits are compared because the status is later cut to a byte:
// 0x190 is refused here instead of turning into 0x90.
bool IsChannelStatus(uint16_t status) {
  return status > kMaxDataByte && status < kSysxStart;
}

}  // namespace

uint16_t SEQSETPLAYINGSEQ(HSEQ handle) {
  return WithEngine([&](Engine& engine) { return SetPlayingSong(engine, handle); });
}

uint16_t SEQSETSTANDBYSEQ(HSEQ handle) {
  return WithEngine([&](Engine& engine) {
    // Handle 0 is let through and leaves no song on standby.
    if (handle != 0 && !engine.songs.Find(handle)) return false;
    engine.realtime.GetTransport().standby_song = handle;
    return true;
  });
}

uint16_t SEQSWITCHTOSTANDBYSEQ() {
  return WithEngine(SwitchToStandbySong);
}

uint16_t SEQSETSRCCLOCK(HSEQ handle, SourceClock clock) {
  return WithSequence(handle, [&](Sequence& sequence) {
    // Playback of whatever song blocks the change, not only that of this one.
    if (TheEngine().realtime.IsRunning() || !IsValidSourceClock(clock)) return false;
    sequence.source_clock = clock;
    return true;
  });
}

SourceClock SEQGETSRCCLOCK(HSEQ handle) {
  return WithSequence(handle, [](Sequence& sequence) { return sequence.source_clock; });
}

uint32_t SEQGETNOW(HSEQ handle) {
  // Without the lock, since clients ask all the time.
  const Sequence* sequence = TheEngine().songs.Find(handle);
  return sequence ? sequence->now.load() : 0;
}

uint32_t SEQSETNOW(HSEQ handle, uint32_t tick) {
  return WithSequence(handle, [&](Sequence& sequence) {
    sequence.SetNow(tick);
    TheEngine().realtime.NowMoved(handle);
    return tick;
  });
}

uint32_t SEQREWIND(HSEQ handle) {
  return WithSequence(handle, [&](Sequence& sequence) {
    sequence.Rewind();
    TheEngine().realtime.NowMoved(handle);
    // Read back, since Rewind itself decides where the song lands.
    return sequence.now.load();
  });
}

uint32_t SEQGETEND(HSEQ handle) {
  return WithSequence(handle, [](Sequence& sequence) { return sequence.UpdateEnd(); });
}

uint32_t SEQSETDUR(HSEQ handle, uint32_t ticks) {
  return WithSequence(handle, [&](Sequence& sequence) { return sequence.duration = ticks; });
}

uint32_t SEQGETDUR(HSEQ handle) {
  return WithSequence(handle, [](Sequence& sequence) { return sequence.duration; });
}

uint16_t SEQEXPIRED() {
  return !TheEngine().realtime.IsRunning();
}

uint16_t SEQSTART(StartWaitProc proc, uint32_t* start_position) {
  return WithEngine([&](Engine& engine) {
    const auto position = StartPlayback(engine, proc);
    // The client's variable is left alone when playback does not start.
    if (position) Store(start_position, *position);
    return position.has_value();
  });
}

uint16_t SEQSTOP() {
  return WithEngine(StopPlayback);
}

IdleResult SEQIDLE() {
  return WithEngine(PlaybackIdle);
}

uint16_t SEQTXMIDIMSG(int16_t port, uint16_t channel, uint16_t status, uint16_t data1,
                      uint16_t data2) {
  const bool on_all_channels = channel == kAllChannels;
  if (!IsChannelStatus(status) || data1 > kMaxDataByte || data2 > kMaxDataByte) return false;
  if (channel >= kMidiChannels && !on_all_channels) return false;

  return WithCore([&](Core& core) {
    // kAllPorts names no single port, so it is passed on unreduced.
    const int open_port = port == kAllPorts ? port : core.output.Reduce(port);
    const EventKind kind = ShortMessage{static_cast<uint8_t>(status)}.Kind();
    for (int each = 0; each < kMidiChannels; ++each) {
      if (!on_all_channels && each != channel) continue;
      const auto message = ShortMessage::Make(kind, each, data1, data2);
      // A failure ends the loop at once, so with kAllChannels the lower channels may already have
      // got the message.
      if (!core.output.SeqSendShort(open_port, message)) return false;
    }
    return true;
  });
}
