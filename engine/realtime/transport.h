#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

#include <qezseq.h>

#include "engine/realtime/core.h"

namespace qez {

// The arguments for the client's wait procedure.
struct WaitReport {
  StartWait code = StartWait::KeepAlive;
  uint16_t a = 0;
  uint16_t b = 0;
};

// Stopped, starting or playing, and the steps between. All of it runs on the client's thread; what
// touches the core needs the lock. The waiting in between is done in playback.h.
class Transport {
 public:
  // One run, from a start to its stop. Whoever calls the client in the middle of a run keeps a weak
  // pointer, to see afterwards whether it is still going on.
  struct Run {
    bool starting = true;
    bool announced = false;  // The client has been told whom we wait for.
    uint32_t start_position = 0;
  };

  explicit Transport(Core& core) : core_(core) {}

  bool IsRunning() const { return run_ != nullptr; }
  bool IsPlaying() const { return run_ && !run_->starting; }
  std::weak_ptr<const Run> CurrentRun() const { return run_; }
  // The engine is started, and neither runs nor records step by step.
  bool IsFree() const;

  void SetPlayingSong(HSEQ handle);
  void SelectRatio(TempoRatio ratio);
  void SongChanged();
  // During a run, playback goes on from Now.
  void NowMoved();

  // The three steps of a start. The first answers how long those who follow us need to locate. The
  // last answers nothing once playback is under way.
  std::chrono::milliseconds Begin();
  void Release();
  std::optional<WaitReport> PollStart();

  void PunchIn();
  void PunchOut();
  bool HasEnded() const;
  bool Stop();
  // A stop that the client has not asked for, and learns of through SEQIDLE.
  void Interrupt();

  HSEQ standby_song = 0;
  StartWaitProc last_wait_proc = nullptr;
  std::optional<IdleResult> pending_result;

 private:
  std::optional<WaitReport> PollMaster();
  bool ClicksOnlyWhileRecording() const;

  Core& core_;
  std::shared_ptr<Run> run_;
};

}  // namespace qez
