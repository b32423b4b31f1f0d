#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include <qezseq.h>

#include "app/shell/shell.h"

namespace lumarok {

// The program's three kinds of event, and the data that their payloads stand for. Making it
// registers them, so it has to outlive every song.
class ProgramEvents {
 public:
  explicit ProgramEvents(Shell& shell);
  ~ProgramEvents();

  uint8_t MciCmdKind() const { return mci_kind_; }
  uint8_t WaveKind() const { return wave_kind_; }
  uint8_t TextKind() const { return text_kind_; }

  // The text or the wave file; empty for an event without data. Valid until that is changed.
  std::string_view DataOf(const EventRecord& event) const;
  // Releases the event's data and gives it a copy of `data`.
  void SetData(EventRecord& event, std::string_view data);

  // Starts a wave file's image in place of the one that is sounding.
  bool PlaySound(std::string_view image);
  void StopSound();

 private:
  struct Sound;
  // Data never changes once it is stored, so the copies of an event can share it.
  using Data = std::shared_ptr<const std::string>;

  static uint16_t EventKindProc(KindMessage message, EventRecord* event, HFILE file);
  static uint16_t TextKindProc(KindMessage message, EventRecord* event, HFILE file);

  bool Handle(KindMessage message, EventRecord& event, HFILE file);
  bool Load(EventRecord& event, std::optional<std::string> data);
  void Attach(EventRecord& event, Data data);
  void Release(const EventRecord& event);
  void PerformMciCommand(std::string_view command);
  void PlayWaveEvent(std::string_view image);

  Shell& shell_;
  std::unique_ptr<Sound> sound_;
  // An id is never used again, so that a stale one reads as empty.
  std::unordered_map<uint32_t, Data> payloads_;
  uint32_t last_payload_ = 0;
  const uint8_t mci_kind_;
  const uint8_t wave_kind_;
  const uint8_t text_kind_;
};

}  // namespace lumarok
