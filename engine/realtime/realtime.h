#pragma once

#include <cstdint>

#include <qezseq.h>

#include "engine/host.h"
#include "engine/song/event_kinds.h"
#include "engine/song/song_table.h"
#include "platform/priority_mutex.h"

namespace qez {

// The real-time core as the rest of the engine sees it.
class Realtime {
 public:
  Realtime(platform::PriorityMutex&, SongTable&, const EventKinds&, const Host&) {}

  // ---- Called without the lock.

  // Opens the devices and the timer. After a failure the user has been told.
  bool Start() { return true; }
  void Stop() {}
  // After the last client has closed: back to the state of a library just loaded.
  void Reset() {}

  // Only the client's thread changes what these answer.
  bool IsPlayingSong(HSEQ) const { return false; }
  bool IsRunning() const { return false; }
  bool IsRecording() const { return false; }
  int OpenOutputs() const { return 0; }

  // ---- Called with the lock held.

  int16_t LocalOnPort() const { return local_on_port_; }
  void SetLocalOnPort(int16_t port) { local_on_port_ = port; }
  bool MetroBeep() const { return metro_beep_; }
  void SetMetroBeep(bool on) { metro_beep_ = on; }

  // ---- Called for any song, under Engine::LockSongs. They ignore all but the playing one.

  // Its parameters, resolution, frame rate or frame offset have changed, or a map was edited.
  void SongChanged(HSEQ) {}
  void TempoSet(HSEQ, uint16_t /*tempo*/) {}
  void RatioSelected(HSEQ, TempoRatio) {}
  void MeterSet(HSEQ, const MeterEntry&) {}
  // Sends a stream's new patch, volume or pan.
  void SendSetting(HSTREAM, StreamParam) {}

  void EventInserted(HSTREAM, uint32_t /*index*/) {}
  void EventDeleted(HSTREAM, uint32_t /*index*/) {}
  // After a sort or a range edit: the cursor has to find its place again.
  void EventsRearranged(HSTREAM) {}
  // Just before it leaves its slot.
  void StreamLeaving(HSTREAM) {}

  // ---- Called without the lock, just before any sequence leaves its slot.
  void SequenceLeaving(HSEQ) {}

 private:
  int16_t local_on_port_ = -1;
  bool metro_beep_ = true;
};

}  // namespace qez
