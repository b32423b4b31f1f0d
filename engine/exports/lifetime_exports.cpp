/*
 * Forwards opening, closing, sleeping and waking to the engine, with a result to give when the
 * call throws.
 */
#include <qezseq.h>

#include "engine/exports/border.h"

using namespace qez;

uint16_t SEQGETVERSION() {
  return kEngineVersion;
}

uint16_t SEQSETHOST(const SeqHost* host) {
  // A null host brings back the default services.
  return WithEngine([&](Engine& engine) { return engine.SetHost(host ? *host : SeqHost()); });
}

OpenResult SEQOPEN(uint16_t, uint16_t) {
  return WithEngine([](Engine& engine) { return engine.Open(); }, OpenResult::OutOfMemory);
}

uint16_t SEQCLOSE() {
  return WithEngine([](Engine& engine) {
    engine.Close();
    return true;
  });
}

SleepResult SEQSLEEP() {
  // An exception is answered as Running, so the client does not take the engine to be asleep.
  return WithEngine([](Engine& engine) { return engine.Sleep(); }, SleepResult::Running);
}

WakeResult SEQWAKE() {
  return WithEngine([](Engine& engine) { return engine.Wake(); }, WakeResult::StartFailed);
}
