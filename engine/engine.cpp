/*
 * Counts the clients that have opened the engine and starts or stops the real-time core as the
 * first arrives and the last leaves. Sleeping stops the core but keeps the count, so waking needs
 * no new open. Sequences are made outside the table, and destroying one tells the core before the
 * table gives it up.
 */
#include "engine/engine.h"

#include <algorithm>
#include <new>

#include "engine/host/settings_file.h"
#include "engine/song/ticks.h"

namespace qez {
namespace {

uint16_t ReadDefaultPpq() {
  const int timebase = SettingsFile().ReadInt(kOptionsSection, "Timebase", kDefaultPpq);
  const int ppq = std::clamp<int>(timebase, kClocksPerQuarter, kMaxPpq);
  return IsValidPpq(ppq) ? ppq : kDefaultPpq;
}

}  // namespace

// `realtime` is declared last in the class, so everything it is given here is built before it and
// destroyed after it.
Engine::Engine() : realtime(mutex_, songs, kinds, host) {}

Engine::~Engine() {
  if (clients_ > 0) realtime.SeqEngineStop();
}

bool Engine::SetHost(const SeqHost& services) {
  if (clients_ > 0) return false;
  host.Set(services);
  return true;
}

OpenResult Engine::Open() {
  if (asleep_) return OpenResult::Asleep;
  if (clients_ == 0) {
    default_ppq_ = ReadDefaultPpq();
    if (!realtime.SeqEngineStart()) return OpenResult::StartFailed;
  }
  ++clients_;
  return OpenResult::Opened;
}

void Engine::Close() {
  // All sequences go before the kinds are unregistered, because destroying one releases its event
  // payloads through those kinds. This happens on each close, even if other clients remain.
  for (HSEQ handle = 1; handle <= kMaxSequences; ++handle) DestroySequence(handle);
  {
    const Lock lock = LockCore();
    kinds.UnregisterAll();
  }
  if (clients_ == 0 || --clients_ > 0) return;
  realtime.SeqEngineStop();
  realtime.Reset();
  asleep_ = false;
}

SleepResult Engine::Sleep() {
  if (clients_ != 1) return SleepResult::OtherClients;
  if (realtime.IsRunning() || realtime.IsRecording()) return SleepResult::Running;
  if (asleep_) return SleepResult::AlreadyAsleep;
  realtime.SeqEngineStop();
  asleep_ = true;
  return SleepResult::Asleep;
}

WakeResult Engine::Wake() {
  if (!asleep_) return WakeResult::NotAsleep;
  if (!realtime.SeqEngineStart()) return WakeResult::StartFailed;
  asleep_ = false;
  return WakeResult::Awake;
}

std::unique_ptr<Sequence> Engine::NewSequence() {
  if (songs.IsFull()) {
    host.ShowError("SeqCreateSeq(): out of HSEQ's");
    return nullptr;
  }
  const char* failure = "SeqCreateSeq(): Alloc of meter map failed";
  try {
    MeterMap meters(default_ppq_);
    failure = "SeqCreateSeq(): Alloc of tempo map failed";
    return std::make_unique<Sequence>(std::move(meters));
  } catch (const std::bad_alloc&) {
    host.ShowError(failure);
    return nullptr;
  }
}

bool Engine::DestroySequence(HSEQ handle) {
  if (!songs.Find(handle)) return false;
  realtime.SequenceLeaving(handle);
  // The temporary from Take lasts to the end of the statement, so the sequence outlives the
  // release of its payloads.
  kinds.ReleasePayloads(*songs.Take(handle));
  return true;
}

}  // namespace qez
