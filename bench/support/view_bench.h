#pragma once

#include <chrono>
#include <ctime>

#include <QEventLoop>
#include <QTimer>

#include "app/shell/document/document.h"
#include "app/shell/document/song_files.h"
#include "app/shell/frame/frame.h"
#include "app/shell/transport/transport.h"
#include "app/shell/view/view_manager.h"
#include "bench/support/offscreen_program.h"

// What the benchmarks of views share.
namespace bench {

inline constexpr double kMaxFrameMs = 16;
inline constexpr double kMaxFollowPercent = 10;

// In a frame of the size of a small screen.
inline void ShowLargeSong(lumarok::Shell& shell, uint32_t notes) {
  constexpr QSize kFrameSize(1280, 900);
  shell.views.BroadcastViewNotify({lumarok::ChangeCode::DocumentClosing});
  SEQDESTROYSEQ(shell.files.SetDocumentSequence(MakeLargeSong({.notes = notes}), {}));
  shell.frame.resize(kFrameSize);
}

// Plays for a while, and answers the share of one core that the painting thread took. The player
// and the synthesizer have threads of their own. `has_followed` is asked before playback stops.
inline double FollowingPercent(lumarok::Shell& shell, uint32_t from,
                               const std::function<bool()>& has_followed) {
  constexpr std::chrono::seconds kPlayTime{4};
  const auto thread_seconds = [] {
    timespec time;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return time.tv_sec + time.tv_nsec / 1e9;
  };
  SEQSETNOW(shell.document.CurrentSequence(), from);
  shell.views.PollNow();
  Require(shell.transport.StartPlayback(), "playing");
  const double before = thread_seconds();
  QEventLoop loop;
  QTimer::singleShot(kPlayTime, &loop, &QEventLoop::quit);
  loop.exec();
  const double used = thread_seconds() - before;
  Require(has_followed(), "following");
  shell.transport.StopPlayback();
  return 100 * used / kPlayTime.count();
}

}  // namespace bench
