/*
 * Runs playback on the client's thread: starts and stops the playing song, goes on with the
 * standby song and delivers what the mailbox has queued. StartPlayback begins the transport, then
 * polls until the start wait is over; after that the client keeps calling PlaybackIdle, which
 * empties the queues and acts on the end of the song. The core lock is held for short steps and
 * let go before a sleep or a client callback. Since a callback may stop or restart playback, a
 * weak pointer to the run tells whether it is still the same one.
 */
#include "engine/operations/playback.h"

#include <utility>

#include "engine/devices/patch_cache.h"
#include "engine/operations/sysx_transfer.h"
#include "engine/operations/takes.h"
#include "engine/realtime/transport.h"

namespace qez {
namespace {

using WeakRun = std::weak_ptr<const Transport::Run>;

// An empty result means that the wait is over. The lock ends with this call, so the client's
// procedure runs without it.
std::optional<WaitReport> PollStart(Engine& engine) {
  const auto lock = engine.LockCore();
  return engine.realtime.GetTransport().PollStart();
}

std::optional<uint32_t> WaitForStart(Engine& engine, StartWaitProc proc) {
  const WeakRun run = engine.realtime.GetTransport().CurrentRun();
  while (const auto report = PollStart(engine)) {
    const bool cancelled = proc && proc(report->code, report->a, report->b);
    // Comes before the cancel test: the procedure may have ended this run itself, and a run it
    // started instead must not be stopped here.
    if (run.expired()) return std::nullopt;
    if (cancelled) {
      StopPlayback(engine);
      DiscardRecordBuffer(engine);
      return std::nullopt;
    }
    engine.realtime.GetCore().OpenDevices()->timer.Sleep(kPollInterval);
  }
  return run.lock()->start_position;
}

void SendAutoSendBanks(Engine& engine, HSEQ song) {
  for (size_t slot = 0; slot < kMaxSysxBanks; ++slot) {
    const SysxBank* bank = engine.songs.FindBank(MakeHandle(song, slot));
    if (bank && bank->auto_send) SendSysxBank(engine, MakeHandle(song, slot), nullptr);
  }
}

// The transport has just stopped.
IdleResult GoOnWithStandbySong(Engine& engine) {
  // The client can ask only for the takes of the playing song.
  if (HasTakes(engine)) return IdleResult::Ended;
  Core& core = engine.realtime.GetCore();
  Transport& transport = engine.realtime.GetTransport();
  const HSEQ previous = core.song.Handle();
  // Taking the song out uses up the request, so a failed start is not tried again at the next end.
  const HSEQ next = std::exchange(transport.standby_song, 0);
  if (!SetPlayingSong(engine, next)) return IdleResult::Ended;

  core.song.Get().Rewind();
  CachePatches(core.OpenDevices()->ports, core.song.Get(), kAllPorts, true);
  SendAutoSendBanks(engine, next);
  if (StartPlayback(engine, transport.last_wait_proc)) return IdleResult::StandbyStarted;

  // For the client, the song that ended is still the playing one, and has its takes.
  if (engine.realtime.IsPlayingSong(next)) SetPlayingSong(engine, previous);
  return IdleResult::Ended;
}

void SendDueBanks(Engine& engine) {
  Core& core = engine.realtime.GetCore();
  // Only those due now, or a song full of dumps would keep the client here.
  for (size_t due = core.mailbox.due_banks.Size(); due > 0; --due) {
    const SysxBank* bank = core.song.Get().FindBankByNumber(*core.mailbox.due_banks.Pop());
    if (bank) SendSysx(engine, bank->data, bank->port, nullptr);
  }
}

// The payload of an event that was deleted since it fell due is gone.
bool IsStillInItsStream(Engine& engine, const DueEvent& due) {
  // Held for the search alone and released on return, before the event's procedure is called.
  const auto lock = engine.LockCore();
  const Stream* stream = engine.songs.FindStream(due.stream);
  if (!stream) return false;
  const EventList& events = stream->events;
  const uint32_t end = events.FirstAfter(due.event.Time());
  // Looks only at events of the due time. With events at 100, 240, 240 and 480 and one due at 240,
  // indexes 1 and 2 are compared, in all eight bytes.
  for (uint32_t index = events.FirstAtOrAfter(due.event.Time()); index < end; ++index) {
    if (events[index] == due.event) return true;
  }
  return false;
}

void DeliverDueEvents(Engine& engine, const WeakRun& run) {
  auto& due_events = engine.realtime.GetCore().mailbox.due_events;
  // The count is fixed at the start: with three queued and two more arriving meanwhile, three are
  // handled and two wait for the next call. The run is tested each time because a procedure may
  // stop playback.
  for (size_t left = due_events.Size(); left > 0 && !run.expired(); --left) {
    auto due = due_events.Pop();
    if (due && IsStillInItsStream(engine, *due)) engine.kinds.Call(KindMessage::Play, due->event);
  }
}

// A window that has stopped listening may not exist any more.
bool IsStillAwaited(const Core& core, const NoteForWindow& note) {
  if (note.note == PostedNote::RemoteControlNote) {
    return note.window == core.remote_control.Window();
  }
  // The buffer must match too, so a note from an earlier step recording into the same window is
  // dropped.
  return note.window == core.step_recorder.Window() && note.first == core.step_recorder.Buffer();
}

}  // namespace

bool SetPlayingSong(Engine& engine, HSEQ song) {
  if (engine.realtime.IsRunning() || !engine.songs.Find(song)) return false;
  const auto lock = engine.LockCore();
  engine.realtime.GetTransport().SetPlayingSong(song);
  return true;
}

std::optional<uint32_t> StartPlayback(Engine& engine, StartWaitProc proc) {
  Core& core = engine.realtime.GetCore();
  Transport& transport = engine.realtime.GetTransport();
  if (!transport.IsFree() || core.song.Handle() == 0) return std::nullopt;
  // A missing record buffer prevents the start only when recording is on.
  if (!PrepareRecordBuffer(engine) && core.recorder.IsRecording()) return std::nullopt;
  // Kept for a later start of the standby song, where the client passes no procedure.
  transport.last_wait_proc = proc;

  auto lock = engine.LockCore();
  if (const auto locate_delay = transport.Begin(); locate_delay.count() > 0) {
    lock.unlock();
    core.OpenDevices()->timer.Sleep(locate_delay);
    lock.lock();
  }
  transport.Release();
  lock.unlock();
  return WaitForStart(engine, proc);
}

bool StopPlayback(Engine& engine) {
  const auto lock = engine.LockCore();
  return engine.realtime.GetTransport().Stop();
}

bool SwitchToStandbySong(Engine& engine) {
  if (!StopPlayback(engine)) return false;
  const IdleResult result = GoOnWithStandbySong(engine);
  engine.realtime.GetTransport().pending_result = result;
  return result == IdleResult::StandbyStarted;
}

IdleResult PlaybackIdle(Engine& engine) {
  Transport& transport = engine.realtime.GetTransport();
  // Comes before the test for playing, so that an Ended left by SwitchToStandbySong is still
  // reported, once, with the transport stopped.
  if (const auto pending = std::exchange(transport.pending_result, std::nullopt)) return *pending;
  // Called from a wait or progress procedure, it leaves everything until that is over.
  if (!transport.IsPlaying() || engine.realtime.IsSendingSysx()) return IdleResult::Nothing;
  if (engine.realtime.IsRecording()) PrepareNextRecordBuffer(engine);

  // Judged first, so that whatever fell due up to the end is delivered before the stop.
  auto lock = engine.LockCore();
  const bool ended = transport.HasEnded();
  lock.unlock();

  const WeakRun run = transport.CurrentRun();
  SendDueBanks(engine);
  DeliverDueEvents(engine, run);
  if (!ended || run.expired()) return IdleResult::Nothing;

  // Read before the stop, which may change it. After a recording the standby song is not started.
  const bool was_recording = engine.realtime.IsRecording();
  StopPlayback(engine);
  return was_recording ? IdleResult::Ended : GoOnWithStandbySong(engine);
}

void DeliverPostedNotes(Engine& engine) {
  // Each note leaves the queue before its delivery, so a nested call cannot deliver it twice.
  // Notes that nobody awaits are discarded.
  while (const auto note = engine.realtime.GetCore().mailbox.posted_notes.Pop()) {
    const SeqHost& host = engine.host.Services();
    if (host.deliver_note && IsStillAwaited(engine.realtime.GetCore(), *note)) {
      host.deliver_note(host.context, note->window, note->note, note->first, note->second);
    }
  }
}

}  // namespace qez
