#include "platform/thread_priority.h"

#include <pthread.h>
#include <sys/prctl.h>

namespace platform {
namespace {

// Above every ordinary thread, and below a JACK server's default of 10.
constexpr int kRealTimePriority = 8;
constexpr unsigned long kTimerSlackNanoseconds = 1;

}  // namespace

void MakeThisThreadRealTime(const char* name) {
  pthread_setname_np(pthread_self(), name);
  prctl(PR_SET_TIMERSLACK, kTimerSlackNanoseconds);
  const sched_param parameters = {.sched_priority = kRealTimePriority};
  pthread_setschedparam(pthread_self(), SCHED_FIFO, &parameters);
}

}  // namespace platform
