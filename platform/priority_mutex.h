#pragma once

#include <pthread.h>

namespace platform {

// A mutex whose holder inherits the priority of its waiters, so that a real-time thread waits only
// for the critical section and not for whatever else the holder competes with. Not recursive.
class PriorityMutex {
 public:
  PriorityMutex();
  ~PriorityMutex();
  PriorityMutex(const PriorityMutex&) = delete;
  PriorityMutex& operator=(const PriorityMutex&) = delete;

  // Spelled as std::unique_lock requires.
  void lock() { pthread_mutex_lock(&mutex_); }
  void unlock() { pthread_mutex_unlock(&mutex_); }

 private:
  pthread_mutex_t mutex_;
};

}  // namespace platform
