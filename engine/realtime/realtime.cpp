/*
 * Starts and stops the real-time core and passes the engine's calls on to it. What a session needs
 * lives in one State, which Reset replaces. A start opens the ports, reads the options if need be,
 * attaches the devices to the core and starts the timer, whose callback runs the core under the
 * mutex. Edit notices reach the core only for the playing song, while streams and sequences that
 * leave are handled for any song.
 */
#include "engine/realtime/realtime.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include "engine/devices/device_dialog.h"
#include "engine/devices/device_settings.h"
#include "engine/devices/port_opener.h"
#include "engine/realtime/core.h"
#include "engine/realtime/transport.h"

namespace qez {
namespace {

constexpr char kNoTimer[] =
    "Cannot open Timer!\n\n"
    "- Please make sure it is installed using the Windows Control Panel \"Drivers\" icon.\n"
    "- Also, be sure NOT to start Windows from a Quorvane 4.0 directory, which contains a "
    "TIMER.DRV file that Windows will mistake for its own TIMER.DRV file.";

}  // namespace

// Shared, since the client may close the engine from inside one of its boxes.
struct Realtime::State {
  State(SongTable& songs, const EventKinds& kinds, const Host& host)
      : core(songs, kinds), transport(core), dialog(host), opener(host, dialog) {}

  Core core;
  Transport transport;
  DeviceDialogRules dialog;
  PortOpener opener;
  bool has_options = false;
  platform::SoundSource sound_source;
};

Realtime::Realtime(platform::PriorityMutex& mutex, SongTable& songs, const EventKinds& kinds,
                   const Host& host)
    : mutex_(mutex), songs_(songs), kinds_(kinds), host_(host) {
  Reset();
}

Realtime::~Realtime() = default;

// ---- Start and stop

bool Realtime::SeqEngineStart() {
  // Keeps the state alive while the opener shows its boxes, even if Reset puts a new one in place.
  const auto state = state_;
  if (state->core.OpenDevices()) return true;
  auto devices = std::make_shared<Devices>(host_.Services());
  auto ports = state->opener.Open(devices->midi);
  // The client closed the engine from inside a box. This state is no longer the current one, and
  // must not be started.
  if (state != state_) return false;
  if (state->core.OpenDevices()) return true;  // Started from inside a box.
  if (!ports) return false;
  devices->ports = std::move(*ports);

  if (!std::exchange(state->has_options, true)) state->core.options = EngineOptions::Read();
  if (!SeqOpenTimer(std::move(devices))) return false;
  ApplySoundSource();

  // The timer is running by now, so the core is shared with its callback from here on.
  const std::lock_guard lock(mutex_);
  state->transport.SetPlayingSong(state->core.song.Handle());
  if (Options().send_local_off) state->core.output.SendLocalControl(false);
  return true;
}

void Realtime::SeqEngineStop() {
  Core& core = GetCore();
  if (!core.OpenDevices()) return;
  {
    const std::lock_guard lock(mutex_);
    Devices& devices = *core.OpenDevices();
    for (const auto& output : devices.ports.outputs) output->EndSysx(devices.timer.Now());
    GetTransport().Interrupt();
    if (Options().send_local_on) core.output.SendLocalControl(true);
  }
  // Outside the lock, which the timer callback takes as well: if Stop waits for a callback under
  // way, holding it here would block both.
  SeqCloseTimer();
}

// The timer callback keeps a bare reference to the core, so the engine has to be stopped before
// the state is replaced.
void Realtime::Reset() {
  state_ = std::make_shared<State>(songs_, kinds_, host_);
}

bool Realtime::SeqOpenTimer(std::shared_ptr<Devices> devices) {
  platform::Timer& timer = devices->timer;
  const auto limits = timer.GetCapabilities();
  if (!limits) {
    host_.ShowError(kNoTimer);
    return false;
  }
  // With limits of 2 to 50, a wish for 1 becomes 2.
  const auto period = std::clamp(Options().timer_period, limits->min_period, limits->max_period);
  Core& core = GetCore();
  // Attached before the start, since the first callback may come at once. `timer` stays valid
  // after the move, as the core now holds the devices.
  core.Attach(std::move(devices), period);
  const bool started = timer.Start(period, [this, &core] {
    const std::lock_guard lock(mutex_);
    core.TIMERTRAP();
  });
  if (!started) core.Detach();
  return started;
}

void Realtime::SeqCloseTimer() {
  Core& core = GetCore();
  core.OpenDevices()->timer.Stop();
  // Thru has run up to here, and the releases of held keys will not get through any more.
  const auto devices = core.Detach();
  for (const auto& output : devices->ports.outputs) output->EndNotes(devices->timer.Now());
  devices->midi.SetSoundSource(nullptr);
}

ConfigResult Realtime::Configure(uintptr_t parent) {
  const auto state = state_;
  // Read before the dialog can overwrite them, to fall back on if the new choice does not start.
  const DeviceSettings kept = DeviceSettings::Read();
  Devices* devices = state->core.OpenDevices().get();
  if (!devices || !state->dialog.Run(devices->midi, parent)) return ConfigResult::Unchanged;
  state->has_options = false;  // So that the timer's precision takes effect at once.
  if (!state->core.OpenDevices()) return ConfigResult::Changed;  // Asleep: the wake will see to it.

  SeqEngineStop();
  if (SeqEngineStart()) return ConfigResult::Changed;
  // Second attempt, with the old settings and freshly read options: Unchanged if it starts,
  // EngineLost if it fails or the client has closed the engine from a box.
  kept.Write();
  state->has_options = false;
  return state == state_ && SeqEngineStart() ? ConfigResult::Unchanged : ConfigResult::EngineLost;
}

DialogState Realtime::HandleDialog(DeviceDialog* dialog, DeviceControl control) {
  return std::shared_ptr(state_)->dialog.Handle(dialog, control);
}

// The source is stored even while the devices are closed, and the next start applies it. `context`
// is kept with it and must stay valid as long.
void Realtime::SetSoundSource(SoundSourceProc proc, void* context) {
  state_->sound_source = nullptr;
  if (proc) {
    state_->sound_source = [=](std::span<float> samples) {
      proc(context, samples.data(), samples.size());
    };
  }
  ApplySoundSource();
}

void Realtime::ApplySoundSource() {
  if (const auto& devices = GetCore().OpenDevices()) {
    devices->midi.SetSoundSource(state_->sound_source);
  }
}

// ---- State

Core& Realtime::GetCore() {
  return state_->core;
}

Transport& Realtime::GetTransport() {
  return state_->transport;
}

bool Realtime::IsPlayingSong(HSEQ song) const {
  return state_->core.song.Is(song);
}

bool Realtime::IsShared(HSEQ song) const {
  return IsPlayingSong(song) ||
         (song != 0 && song == SequenceOf(state_->core.step_recorder.Buffer()));
}

bool Realtime::IsRunning() const {
  return state_->transport.IsRunning();
}

bool Realtime::IsRecording() const {
  return state_->core.recorder.IsRecording();
}

bool Realtime::IsSendingSysx() const {
  const auto& devices = state_->core.OpenDevices();
  return devices && devices->sending_sysx;
}

int Realtime::OpenOutputs() const {
  return state_->core.output.PortCount();
}

std::weak_ptr<Devices> Realtime::OpenDevices() const {
  return state_->core.OpenDevices();
}

const EngineOptions& Realtime::Options() const {
  return state_->core.options;
}

int16_t Realtime::LocalOnPort() const {
  return state_->core.thru.LocalOnPort();
}

void Realtime::SetLocalOnPort(int16_t port) {
  GetCore().thru.SetLocalOnPort(port);
}

bool Realtime::MetroBeep() const {
  return state_->core.metronome.UsesSpeaker();
}

void Realtime::SetMetroBeep(bool on) {
  GetCore().metronome.UseSpeaker(on);
}

// ---- Changes to songs

void Realtime::SongChanged(HSEQ song) {
  if (IsPlayingSong(song)) GetTransport().SongChanged();
}

void Realtime::NowMoved(HSEQ song) {
  if (IsPlayingSong(song)) GetTransport().NowMoved();
}

void Realtime::TempoSet(HSEQ song, uint16_t tempo) {
  if (IsPlayingSong(song)) GetCore().generator.SeqSetTempoRt(tempo);
}

void Realtime::RatioSelected(HSEQ song, TempoRatio ratio) {
  if (IsPlayingSong(song)) GetTransport().SelectRatio(ratio);
}

void Realtime::MeterSet(HSEQ song, const MeterEntry& meter) {
  if (IsPlayingSong(song)) GetCore().metronome.SetMeter(meter, GetCore().generator.TicksPerClock());
}

void Realtime::SendSetting(HSTREAM stream, StreamParam id) {
  if (IsPlayingSong(SequenceOf(stream))) {
    GetCore().player.SendSetting(*songs_.FindStream(stream), id);
  }
}

// Call it after the insertion, since the cursor may read the time of the event at `index`.
void Realtime::EventInserted(HSTREAM stream, uint32_t index) {
  if (IsPlayingSong(SequenceOf(stream))) GetCore().player.EventInserted(stream, index);
}

// Call it after the removal, since the cursor compares its place with the new event count.
void Realtime::EventDeleted(HSTREAM stream, uint32_t index) {
  if (IsPlayingSong(SequenceOf(stream))) GetCore().player.EventDeleted(stream, index);
}

void Realtime::EventsRearranged(HSTREAM stream) {
  if (IsPlayingSong(SequenceOf(stream))) GetCore().player.EventsRearranged(stream);
}

void Realtime::StreamLeaving(HSTREAM stream) {
  // All of this needs the stream to be in its slot still: the recorder ends held notes in it, and
  // the last line looks it up unchecked.
  Core& core = GetCore();
  core.player.StreamLeaving(stream);
  core.recorder.Release(stream);
  if (stream == core.step_recorder.Buffer()) core.step_recorder.End();
  songs_.FindStream(stream)->take.is_take = false;  // Wherever it goes, it is the client's.
}

void Realtime::SequenceLeaving(HSEQ song) {
  Core& core = GetCore();
  Transport& transport = GetTransport();
  const std::lock_guard lock(mutex_);
  // The transport is interrupted while the song can still be found, and only then is the pointer
  // to it dropped.
  if (IsPlayingSong(song)) {
    transport.Interrupt();
    transport.SetPlayingSong(0);
  }
  if (transport.standby_song == song) transport.standby_song = 0;
  core.recorder.ReleaseAllOf(song);
  if (SequenceOf(core.step_recorder.Buffer()) == song) core.step_recorder.End();
}

}  // namespace qez
