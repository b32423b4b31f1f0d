/*
 * Takes a run through its start, punches and stop by driving the clock, player, recorder and the
 * followers of an outside master. Begin creates the run and prepares the song, Release sets it
 * going or arms a follower, and PollStart is then called until it answers nothing. The run object
 * is the shared state: its existence means running, and its starting flag separates waiting from
 * playing.
 */
#include "engine/realtime/transport.h"

#include <utility>

namespace qez {
namespace {

constexpr std::chrono::milliseconds kLocateDelayUnit(54);

// The low part must be below 256, or it would spill into the high one.
constexpr uint16_t MakeWord(uint16_t high, uint16_t low) {
  return static_cast<uint16_t>(high << 8 | low);
}

}  // namespace

bool Transport::IsFree() const {
  return core_.OpenDevices() && !IsRunning() && !core_.step_recorder.Buffer();
}

void Transport::SetPlayingSong(HSEQ handle) {
  core_.song.Set(handle);
  if (handle == 0) return;
  const Sequence& song = core_.song.Get();
  core_.generator.SeqSetPpqRt(song.Ppq());
  core_.clock.SeqSetClockSourceRt(song.source_clock);
  // This has to follow the clock source, since SelectRatio ignores the ratio under an outside
  // master.
  SelectRatio(song.tempo_ratios[song.selected_ratio]);
}

void Transport::SelectRatio(TempoRatio ratio) {
  if (core_.clock.Source() == SourceClock::Internal) core_.generator.SeqSetRatioRt(ratio);
}

void Transport::SongChanged() {
  core_.song.Set(core_.song.Handle());
  const uint16_t ppq = core_.song.Get().Ppq();
  // The clock's counters are set from ticks per MIDI clock, so a new PPQ during a run means
  // locating again.
  if (ppq == core_.generator.Ppq()) return;
  core_.generator.SeqSetPpqRt(ppq);
  NowMoved();
}

void Transport::NowMoved() {
  if (!IsRunning()) return;
  core_.clock.Locate(core_.song.Get().now, StartingSettings::Omit);
  // The metronome takes its place in the measure from Now, so it restarts after the clock has
  // located.
  if (core_.metronome.IsOn()) core_.clock.StartMetronome();
}

std::chrono::milliseconds Transport::Begin() {
  Sequence& song = core_.song.Get();
  run_ = std::make_shared<Run>();
  pending_result.reset();
  song.UpdateEnd();
  core_.player.Begin(core_.options.force_note_off);

  if (core_.clock.Source() != SourceClock::Internal) {
    // Playback is prepared from 0 while Now stays put; PollMaster learns the real start position
    // later.
    core_.clock.Prepare(0, StartingSettings::Send);
    return {};
  }
  if (song.params.send_song_position) {
    // Song position counts sixteenths, so Now is rounded down to match: at PPQ 480, tick 500
    // becomes 4 sixteenths and Now 480.
    const uint32_t sixteenths = song.now / core_.generator.TicksPerSixteenth();
    song.SetNow(sixteenths * core_.generator.TicksPerSixteenth());
    core_.output.SendSongPosition(sixteenths);
  }
  run_->start_position = song.now;
  core_.clock.Prepare(song.now, StartingSettings::Send);
  return kLocateDelayUnit * (song.params.send_song_position ? song.params.spp_locate_delay : 0);
}

void Transport::Release() {
  core_.CatchUpWithInput();  // What was played before the start is not recorded.
  switch (core_.clock.Source()) {
    case SourceClock::Internal:
      return core_.clock.StartOrCountIn();
    case SourceClock::MidiClock:
      return core_.midi_clock.Arm();
    case SourceClock::Smpte:
      return core_.mtc.Arm();
  }
}

std::optional<WaitReport> Transport::PollStart() {
  std::optional<WaitReport> report;
  if (core_.clock.Source() != SourceClock::Internal) {
    report = PollMaster();
  } else if (core_.clock.IsCountingIn()) {
    report = {StartWait::CountIn, core_.clock.CountInBeatsLeft()};
  }
  // Needs the run made by Begin. The first empty answer is what turns IsPlaying true.
  run_->starting = report.has_value();
  return report;
}

std::optional<WaitReport> Transport::PollMaster() {
  const bool is_smpte = core_.clock.Source() == SourceClock::Smpte;
  // The first poll only names the awaited master, even if it is already running.
  if (!std::exchange(run_->announced, true)) {
    return WaitReport{is_smpte ? StartWait::ForSmpte : StartWait::ForMidiClock};
  }
  if (const auto time = core_.mtc.ChasedTime()) {
    // 01:02:03:04 is sent as 772 (3 * 256 + 4) and 258 (1 * 256 + 2).
    return WaitReport{StartWait::Chasing, MakeWord(time->seconds, time->frames),
                      MakeWord(time->hours, time->minutes)};
  }
  if (core_.mtc.IsWaiting() || core_.midi_clock.IsWaiting()) return WaitReport{};
  run_->start_position = is_smpte ? core_.mtc.StartPosition() : core_.midi_clock.StartPosition();
  return std::nullopt;
}

void Transport::PunchIn() {
  // Input that is still queued belongs to the time before the punch, so it is handled under the
  // old recording state.
  core_.CatchUpWithInput();
  core_.recorder.SetRecording(true);
  // While the clock stands, the click is left to StartOrCountIn, which checks the settings itself.
  if (core_.clock.IsRunning() && ClicksOnlyWhileRecording()) core_.clock.StartMetronome();
}

void Transport::PunchOut() {
  core_.CatchUpWithInput();
  // Without a run there is no take in progress to close, so recording is simply switched off.
  if (!IsRunning()) return core_.recorder.SetRecording(false);
  core_.recorder.PunchOut();
  if (ClicksOnlyWhileRecording()) core_.metronome.Stop();
}

bool Transport::HasEnded() const {
  if (core_.clock.Source() != SourceClock::Internal) {
    // Under an outside master only its stopping or dropping out counts; Stop At and the end of the
    // song do not.
    return core_.midi_clock.HasStopped() || core_.mtc.HasDroppedOut();
  }
  // A looping song is not at its stop point, so it does not end by itself.
  if (core_.song.Params().stop_at_enabled) return core_.clock.IsAtStopPoint();
  return !core_.recorder.IsRecording() && core_.player.HasFinished();
}

bool Transport::Stop() {
  if (!run_) return false;
  // Must come before the clock stops, so that the last notes played still reach the recorder.
  core_.CatchUpWithInput();
  // Dropping the run here lets weak pointers from CurrentRun expire, which tells callers that it
  // is over.
  run_ = nullptr;
  core_.clock.SeqClockStop();
  core_.midi_clock.Disarm();
  core_.mtc.Disarm();
  if (core_.song.Params().zero_controllers) core_.output.ZeroControllers();
  core_.player.End();
  core_.recorder.Finish();
  return true;
}

void Transport::Interrupt() {
  // Has to be noted before Stop, which clears the run that IsPlaying looks at. A run still
  // starting leaves no result.
  if (IsPlaying()) pending_result = IdleResult::Ended;
  Stop();
}

bool Transport::ClicksOnlyWhileRecording() const {
  const MetronomeParams& params = core_.song.Params().metronome;
  // With both settings on, the click carries on through punches and is not touched by them.
  return params.while_recording && !params.while_playing;
}

}  // namespace qez
