/*
 * Sets up a pthread mutex with priority inheritance, or a plain one when that is refused, and
 * destroys it along with the object.
 */
#include "platform/priority_mutex.h"

namespace platform {

PriorityMutex::PriorityMutex() {
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  pthread_mutexattr_setprotocol(&attributes, PTHREAD_PRIO_INHERIT);
  if (pthread_mutex_init(&mutex_, &attributes) != 0) {
    pthread_mutex_init(&mutex_, nullptr);  // A kernel without priority inheritance.
  }
  pthread_mutexattr_destroy(&attributes);
}

PriorityMutex::~PriorityMutex() {
  pthread_mutex_destroy(&mutex_);
}

}  // namespace platform
