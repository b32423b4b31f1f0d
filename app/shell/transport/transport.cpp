/*
 * Drives the engine through starting, recording and stopping, and keeps the document's playing and
 * recording flags in step. A start goes through PrepareStart and StartEngine; recording arms the
 * engine and silences the track between the two. Playback ends either by StopPlayback or by an end
 * that TransportIdle learns from the engine. Both close a running take first, then clear the
 * playing flag, then merge the takes, and only afterwards rewind for the shuttle.
 */
#include "app/shell/transport/transport.h"

#include <utility>

#include <QGuiApplication>

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/document/program_events.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/frame/frame.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/hooks.h"
#include "app/shell/settings/settings.h"
#include "app/shell/transport/auto_shuttle.h"
#include "app/shell/transport/realtime_commands.h"
#include "app/shell/transport/start_wait.h"
#include "app/shell/transport/takes.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

void AimRecordBuffer(const Document& document, int track) {
  const StreamParamBlock params = StreamParams(document.StreamOf(track));
  SEQSETRECORDBUFFERPARAMS(track, params.key_offset, params.velocity_offset);
}

}  // namespace

// The commands look up shell.transport only when they run, so they can be added while this object
// is still being constructed.
Transport::Transport(Shell& shell) : shell_(shell) {
  AddRealtimeCommands(shell);
}

void Transport::ShowTransportState() {
  shell_.views.BroadcastViewNotify({ChangeCode::TransportState});
}

// ---- Starting

bool Transport::PrepareStart() {
  // A refusal comes before any sound is stopped or any song is set.
  if (!shell_.hooks.may_start()) return false;
  shell_.program_events.StopSound();
  // If the play list answers true, the choice of playing and standby songs is left to it.
  // Otherwise the document's sequence plays with no standby.
  if (shell_.hooks.play_list(TransportStep::Begin)) return true;
  SEQSETPLAYINGSEQ(shell_.document.CurrentSequence());
  SEQSETSTANDBYSEQ(0);
  return true;
}

std::optional<uint32_t> Transport::StartEngine() {
  const std::optional<uint32_t> start = StartWithWaitBox(shell_);
  shell_.document.playing = start.has_value();
  // A failed start keeps the earlier position.
  started_at_ = start.value_or(started_at_);
  ShowTransportState();
  if (start) {
    shell_.hooks.play_list(TransportStep::Started);
  } else {
    // The engine may have been armed for this start. Takes left behind would otherwise be merged
    // at the next stop.
    DiscardTakes();
    shell_.hooks.play_list(TransportStep::Stopped);
  }
  return start;
}

bool Transport::Start() {
  return PrepareStart() && StartEngine().has_value();
}

bool Transport::StartPlayback() {
  const Document& document = shell_.document;
  if (document.playing) return false;
  // Only a position past the end rewinds: with the end at 1920, 1920 stays and 1921 goes to 0.
  if (shell_.settings.rewind_at_end && document.Now() > document.End()) {
    SEQSETNOW(document.CurrentSequence(), 0);
  }
  return Start();
}

void Transport::TogglePlay() {
  shell_.document.playing ? StopPlayback() : StartPlayback();
}

// ---- Recording

bool Transport::StartRecording(int track, std::optional<int> controller) {
  Document& document = shell_.document;
  if (document.recording) return false;
  // A number outside the data byte range is dropped, and the take then records everything.
  if (controller && (*controller < 0 || *controller > kMaxDataByte)) controller.reset();

  // This comes before the track is touched, because the play list may bring another song.
  if (!document.playing && !PrepareStart()) return false;
  // Arming and silencing come before the engine starts, so the old events are not heard at the
  // beginning of the take. If the song already plays, this is a punch-in.
  SEQRECORD(true);
  BeginOverwrite(track, controller);
  // The take begins at the current position on a punch-in, or where the engine really started. A
  // cancelled start leaves this empty, which also skips the request for a buffer.
  const std::optional<uint32_t> start = document.playing ? document.Now() : StartEngine();
  const HSTREAM buffer = start ? SEQGETRECORDBUFFER() : 0;
  if (!buffer) {
    // Also gives back the mute and the setting that BeginOverwrite changed.
    Disarm();
    return false;
  }

  AimRecordBuffer(document, track);
  // Read after BeginOverwrite, which turns sound_on_sound off for a take of one controller.
  const bool overwrite = !shell_.settings.sound_on_sound;
  SEQSETSTREAMPARAM(buffer, StreamRecOverwrite, overwrite);
  if (overwrite) {
    SEQSETSTREAMPARAM(buffer, StreamRecStart, *start);
    // The range stays open until FinishTake writes the real end.
    SEQSETSTREAMPARAM(buffer, StreamRecEnd, kMaxTime);
  }
  SEQSETSTREAMPARAM(buffer, StreamRecController, controller.value_or(kNoController));
  document.recording = true;
  ShowTransportState();
  return true;
}

void Transport::BeginOverwrite(int track, std::optional<int> controller) {
  // Remembers whether sound_on_sound was on, so that Disarm turns it on again only if this line
  // turned it off.
  if (controller)
    overwriting_one_controller_ = std::exchange(shell_.settings.sound_on_sound, false);
  const HSTREAM stream = shell_.document.StreamOf(track);
  if (shell_.settings.sound_on_sound || !stream) return;

  // A whole take mutes the track. A take of one controller sets that controller's number instead,
  // so the rest of the track is still heard. Without a controller, value_or(true) gives 1, the
  // mute's value.
  const StreamParam param = controller ? StreamRecController : StreamMute;
  const int32_t value = controller.value_or(true);
  const int32_t previous = SEQGETSTREAMPARAM(stream, param);
  // If the value is already in place, silencing_ stays empty, and a track that the user had muted
  // stays muted when the recording ends.
  if (previous == value) return;
  silencing_ = {stream, param, previous};
  SEQSETSTREAMPARAM(stream, param, value);
}

// Can be called twice in a row: after RetargetRecording has lifted the silencing, Disarm finds
// nothing to put back.
void Transport::LiftSilencing() {
  if (silencing_) SEQSETSTREAMPARAM(silencing_->stream, silencing_->param, silencing_->previous);
  silencing_.reset();
}

// Takes back all that StartRecording did, however far it got.
void Transport::Disarm() {
  LiftSilencing();
  SEQRECORD(false);
  shell_.document.recording = false;
  if (std::exchange(overwriting_one_controller_, false)) shell_.settings.sound_on_sound = true;
  ShowTransportState();
}

void Transport::FinishTake() {
  // Must come before Disarm, which may turn sound_on_sound on again and so hide that this take
  // overwrites.
  if (!shell_.settings.sound_on_sound) {
    SEQSETSTREAMPARAM(SEQGETRECORDBUFFER(), StreamRecEnd, shell_.document.Now());
  }
  Disarm();
}

void Transport::PunchOut() {
  if (shell_.document.recording) FinishTake();
}

void Transport::ToggleRecord() {
  if (shell_.document.recording) return PunchOut();
  StartRecording(shell_.document.current_track);
}

void Transport::RetargetRecording(int track) {
  if (!shell_.document.playing) return;
  LiftSilencing();
  AimRecordBuffer(shell_.document, track);
}

void Transport::OverwriteModeCommand() {
  // During a take of one controller the setting holds a temporary value that Disarm replaces, so
  // flipping and saving it then would mix the two.
  if (shell_.document.recording) return;
  Settings& settings = shell_.settings;
  settings.sound_on_sound = !settings.sound_on_sound;
  ShowTransportState();
  settings.WriteIniInt(kMainSection, "SoundOnSound", settings.sound_on_sound);
}

// ---- Stopping

bool Transport::StopPlayback() {
  if (!shell_.document.playing) return false;
  // Comes before SEQSTOP because the take's end is read from the playing position.
  PunchOut();
  const bool stopped = SEQSTOP();
  play_and_exit_ = false;
  // The document counts as stopped even when the engine reports that it would not stop.
  shell_.document.playing = false;
  ShowTransportState();
  shell_.program_events.StopSound();
  if (!stopped) ErrorBox("Sequencer engine would not stop playback.");
  MergeTakes(shell_);
  RewindForShuttle();
  shell_.hooks.play_list(TransportStep::Stopped);
  return true;
}

void Transport::TransportIdle() {
  IdleResult result = IdleResult::Nothing;
  WithWaitBox(shell_, [&] { result = SEQIDLE(); });
  if (result == IdleResult::StandbyStarted) {
    shell_.hooks.play_list(TransportStep::SwitchedToStandby);
  } else if (result == IdleResult::Ended && shell_.document.playing) {
    // Reached only while the document is marked as playing, so an end reported after StopPlayback
    // has no second effect.
    OnPlaybackEnded();
  }
}

void Transport::SwitchToStandby() {
  // Closes the take at the old song's position, before the engine moves to the standby song.
  PunchOut();
  WithWaitBox(shell_, SEQSWITCHTOSTANDBYSEQ);
  // At once, so that no command finds the engine playing another song than the document.
  TransportIdle();
}

void Transport::OnPlaybackEnded() {
  PunchOut();
  shell_.document.playing = false;
  ShowTransportState();
  // A play list that went on would throw the takes away with their song.
  const TransportStep step = MergeTakes(shell_) ? TransportStep::Stopped : TransportStep::Ended;

  // Cleared before the play list is asked, so the request cannot carry over to a song that it
  // starts next.
  const bool exit = std::exchange(play_and_exit_, false);
  if (shell_.hooks.play_list(step)) return;
  // Unsaved changes keep the frame open, and the shuttle then goes on as usual.
  if (exit && !shell_.document.ChangeCount()) {
    shell_.frame.close();
    return;
  }
  // Compared before the rewind, which moves the current position.
  const bool ended_at_once = shell_.document.Now() == started_at_;
  RewindForShuttle();
  if (ShuttleRestarts(ended_at_once)) Start();
}

void Transport::RewindForShuttle() {
  const Document& document = shell_.document;
  if (document.Param(SequenceParam::RewindToEnabled) && UsesInternalClock(document)) {
    SEQREWIND(document.CurrentSequence());
  }
}

// Not when the loop has no length, nor where nothing is left to play: past the last event, at Stop
// At, or where playback has just ended at once. It would end again at once, for ever. A master
// clock decides for itself where to go on.
bool Transport::ShuttleRestarts(bool ended_at_once) const {
  using enum SequenceParam;
  const Document& document = shell_.document;
  if (!document.Param(AutoRestart)) return false;
  if (!UsesInternalClock(document)) return true;
  const bool stops_at = document.Param(StopAtEnabled);
  const bool empty_loop = document.Param(RewindToEnabled) && stops_at &&
                          document.Param(RewindToTime) == document.Param(StopAtTime);
  // This is the position after RewindForShuttle, where the next pass would begin. With Stop At on
  // at 3840, a start at 3840 has nothing left, while a start at 960 plays on if the song's end is
  // not before it.
  const uint32_t start = document.Now();
  const bool nothing_left =
      start > document.End() ||
      (stops_at && start >= static_cast<uint32_t>(document.Param(StopAtTime))) ||
      (ended_at_once && start == started_at_);
  return !empty_loop && !nothing_left;
}

void Transport::RewindCommand() {
  // Read first, because stopping can take a while or show a message, and the key may be released
  // by then.
  const bool shift = QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
  StopPlayback();
  SEQREWIND(shell_.document.CurrentSequence());
  if (shift && shell_.document.Param(SequenceParam::AutoRestart)) Start();
}

// ---- Devices

void Transport::ThruFollowsTrack(HSTREAM stream) {
  Document& document = shell_.document;
  // A track without a stream, or any mode but the automatic one, leaves the thru settings as they
  // are.
  if (!stream || document.Param(SequenceParam::ThruMode) != kThruAutomatic) return;
  const StreamParamBlock params = StreamParams(stream);
  document.SetParam(SequenceParam::ThruPort, params.port);
  // A track with no channel of its own is stored as -1, whatever number kUnset has.
  document.SetParam(SequenceParam::ThruChannel, params.channel == kUnset ? -1 : params.channel);
  document.SetParam(SequenceParam::ThruKeyOffset, params.key_offset);
  document.SetParam(SequenceParam::ThruVelOffset, params.velocity_offset);
}

void Transport::UpdatePatchCache() {
  if (!shell_.settings.cache_patches || !AnyDeviceCachesPatches()) return;
  shell_.status.MsgLine("Updating the patches on your sound card...");
  const WaitCursor hourglass;
  const bool cached = SEQCACHEPATCHES(shell_.document.CurrentSequence(), kAllPorts, true);
  // Clears the line before a possible error box, so the progress text does not stand behind it.
  shell_.status.MsgLine();
  if (!cached) {
    ErrorBox("Not enough memory on your sound card to hold all the patches used in this song");
  }
}

}  // namespace lumarok
