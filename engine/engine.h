#pragma once

#include <memory>
#include <mutex>

#include <qezseq.h>

#include "engine/files/file_state.h"
#include "engine/host/host.h"
#include "engine/realtime/realtime.h"
#include "engine/song/event_kinds.h"
#include "engine/song/song_table.h"
#include "platform/priority_mutex.h"

namespace qez {

// Everything the library keeps. A loaded library serves one process, so that process is the one
// task which owns every sequence and event kind, however often it has opened the engine.
class Engine {
 public:
  using Lock = std::unique_lock<platform::PriorityMutex>;

  Engine();
  ~Engine();  // Stops the real-time core for a client that ends without closing.

  bool SetHost(const SeqHost& services);
  OpenResult Open();
  void Close();
  SleepResult Sleep();
  WakeResult Wake();

  // A sequence that is in no table yet, so that it can be filled at leisure and then installed.
  // Null when there is no slot or no memory for it; the user has then been told.
  std::unique_ptr<Sequence> NewSequence();
  bool DestroySequence(HSEQ handle);

  // The lock keeps the timer thread out. It is never held across a wait, file I/O or a call into
  // the client, and only the playing song needs it: work on any other leaves the timer alone.
  Lock LockCore() { return Lock(mutex_); }
  Lock LockSongs(HSEQ a, HSEQ b = 0) {
    return realtime.IsShared(a) || realtime.IsShared(b) ? LockCore() : Lock();
  }

 private:
  platform::PriorityMutex mutex_;
  int clients_ = 0;
  bool asleep_ = false;
  uint16_t default_ppq_ = kDefaultPpq;

 public:
  Host host;
  SongTable songs;
  EventKinds kinds;
  FileState files;
  Realtime realtime;
};

}  // namespace qez
