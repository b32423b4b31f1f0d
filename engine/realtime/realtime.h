#pragma once

#include <cstdint>
#include <memory>

#include <qezseq.h>

#include "engine/devices/engine_options.h"
#include "engine/host/host.h"
#include "engine/song/event_kinds.h"
#include "engine/song/song_table.h"
#include "platform/priority_mutex.h"

namespace qez {

class Core;
class Devices;
class Transport;

// The real-time core as the rest of the engine sees it.
class Realtime {
 public:
  Realtime(platform::PriorityMutex& mutex, SongTable& songs, const EventKinds& kinds,
           const Host& host);
  ~Realtime();

  // ---- Called without the lock.

  // Opens the devices and the timer. After a failure the user has been told.
  bool SeqEngineStart();
  void SeqEngineStop();
  // After the last client has closed: back to the state of a library just loaded.
  void Reset();
  // Runs the device dialog, and restarts with what was chosen.
  ConfigResult Configure(uintptr_t parent);
  DialogState HandleDialog(DeviceDialog* dialog, DeviceControl control);
  void SetSoundSource(SoundSourceProc proc, void* context);

  // These two are made anew by Reset, so ask again after any call into the client.
  Core& GetCore();
  Transport& GetTransport();

  // Only the client's thread changes what these answer, except that a loop may end the recording.
  bool IsPlayingSong(HSEQ song) const;
  // The timer thread may touch it: the playing song, and the one that is being step-recorded into.
  bool IsShared(HSEQ song) const;
  bool IsRunning() const;
  bool IsRecording() const;
  bool IsSendingSysx() const;
  int OpenOutputs() const;
  std::weak_ptr<Devices> OpenDevices() const;
  const EngineOptions& Options() const;

  // ---- Called with the lock held.

  int16_t LocalOnPort() const;
  void SetLocalOnPort(int16_t port);
  bool MetroBeep() const;
  void SetMetroBeep(bool on);
  // Just before it leaves its slot, in any song: the recorder may hold one of an earlier song.
  void StreamLeaving(HSTREAM stream);

  // ---- Called for any song, under Engine::LockSongs. They ignore all but the playing one.

  // Its parameters, resolution, frame rate or frame offset have changed, or a map was edited.
  void SongChanged(HSEQ song);
  void NowMoved(HSEQ song);
  void TempoSet(HSEQ song, uint16_t tempo);
  void RatioSelected(HSEQ song, TempoRatio ratio);
  void MeterSet(HSEQ song, const MeterEntry& meter);
  // Sends a stream's new patch, volume or pan.
  void SendSetting(HSTREAM stream, StreamParam id);

  void EventInserted(HSTREAM stream, uint32_t index);
  void EventDeleted(HSTREAM stream, uint32_t index);
  // After a sort or a range edit: the cursor has to find its place again.
  void EventsRearranged(HSTREAM stream);

  // ---- Called without the lock, just before any sequence leaves its slot.
  void SequenceLeaving(HSEQ song);

 private:
  struct State;

  bool SeqOpenTimer(std::shared_ptr<Devices> devices);
  void SeqCloseTimer();
  void ApplySoundSource();

  platform::PriorityMutex& mutex_;
  SongTable& songs_;
  const EventKinds& kinds_;
  const Host& host_;
  std::shared_ptr<State> state_;
};

}  // namespace qez
