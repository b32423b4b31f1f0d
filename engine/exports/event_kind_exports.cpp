/*
 * Registers and removes the client's event kinds under the core lock, which keeps the timer thread
 * out, and lets the client call a kind's procedure directly.
 */
#include <qezseq.h>

#include "engine/exports/border.h"

using namespace qez;

uint16_t SEQREGISTEREVENTKIND(const char* name, EventKindProc proc, uint32_t flags) {
  return WithEngine([&](Engine& engine) {
    const auto lock = engine.LockCore();
    return engine.kinds.Register(TextOf(name), proc, flags);
  });
}

uint16_t SEQUNREGISTEREVENTKIND(const char* name) {
  return WithEngine([&](Engine& engine) {
    const auto lock = engine.LockCore();
    // A null name stands for all kinds.
    if (name) return engine.kinds.Unregister(name);
    engine.kinds.UnregisterAll();
    return true;
  });
}

uint16_t SEQCALLEVENTPROC(KindMessage message, EventRecord* event, HFILE file) {
  if (!event) return 0;
  // Runs without the lock, because this can call into the client.
  return WithEngine([&](Engine& engine) { return engine.kinds.Call(message, *event, file); });
}
