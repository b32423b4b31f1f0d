#pragma once

#include <cstdint>
#include <optional>

#include <qezseq.h>

#include "engine/devices/devices.h"
#include "engine/devices/short_message.h"

namespace qez {

// The way out for every short message and for the speaker's beep. While the engine has no devices,
// all is dropped.
class Output {
 public:
  void Attach(Devices* devices) { devices_ = devices; }
  // The moment that what follows ideally belongs to; nothing for the moment it is sent.
  void SetMoment(std::optional<platform::TimePoint> moment) { moment_ = moment; }
  platform::TimePoint Moment() const;

  int PortCount() const { return devices_ ? static_cast<int>(devices_->ports.outputs.size()) : 0; }
  int Reduce(uint16_t port) const { return devices_ ? devices_->ports.Reduce(port) : 0; }

  // `port` may be kAllPorts. False unless there is such a port and every one took the message.
  bool SeqSendShort(int port, ShortMessage message);
  void SendToSyncPort(ShortMessage message);
  void SendSongPosition(uint32_t sixteenths);
  void SendLocalControl(bool on);
  void ZeroControllers();
  void SeqAllNotesOff();
  // 0 Hz ends it.
  void SeqSpeakerTone(int hertz);

 private:
  Devices* devices_ = nullptr;
  std::optional<platform::TimePoint> moment_;
  int speaker_hertz_ = 0;
};

}  // namespace qez
