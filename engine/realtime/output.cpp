/*
 * Sends short messages and speaker tones to the attached devices, each stamped with Moment: the
 * moment last set, or else the timer's present time. The sync, local control and controller
 * helpers all go through SeqSendShort, which checks the port. Without devices nothing is sent.
 */
#include "engine/realtime/output.h"

#include <utility>

namespace qez {
namespace {

constexpr int kWheelCentreHigh = 0x40;

}  // namespace

platform::TimePoint Output::Moment() const {
  if (moment_) return *moment_;
  return devices_ ? devices_->timer.Now() : platform::TimePoint();
}

bool Output::SeqSendShort(int port, ShortMessage message) {
  if (PortCount() == 0 || port < kAllPorts || port >= PortCount()) return false;
  bool sent = true;
  for (const auto& output : devices_->ports.Addressed(port)) {
    // With &= rather than an early return, the remaining ports still get the message after one has
    // failed.
    sent &= output->Send(message, Moment());
  }
  return sent;
}

void Output::SendToSyncPort(ShortMessage message) {
  if (devices_) SeqSendShort(devices_->ports.sync_port, message);
}

void Output::SendSongPosition(uint32_t sixteenths) {
  // The low seven bits go first: position 200 is sent as 72, then 1, since 1 * 128 + 72 = 200.
  SendToSyncPort({kSongPositionStatus, static_cast<uint8_t>(sixteenths & kMaxDataByte),
                  static_cast<uint8_t>(sixteenths >> kDataByteBits & kMaxDataByte)});
}

void Output::SendLocalControl(bool on) {
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    SeqSendShort(kAllPorts, ShortMessage::Make(EventKind::Controller, channel, kLocalControl,
                                               on ? kMaxDataByte : 0));
  }
}

void Output::ZeroControllers() {
  for (int channel = 0; channel < kMidiChannels; ++channel) {
    SeqSendShort(kAllPorts, ShortMessage::Make(EventKind::Wheel, channel, 0, kWheelCentreHigh));
    for (const int number : {kModulationController, kSustainController, kResetControllers}) {
      SeqSendShort(kAllPorts, ShortMessage::Make(EventKind::Controller, channel, number));
    }
  }
}

void Output::SeqAllNotesOff() {
  if (!devices_) return;
  for (const auto& output : devices_->ports.outputs) output->AllNotesOff(Moment());
}

void Output::SeqSpeakerTone(int hertz) {
  // Only a change reaches the device, so the metronome can ask for 0 on every clock at no cost.
  // Without devices the remembered tone stays as it was.
  if (devices_ && std::exchange(speaker_hertz_, hertz) != hertz) {
    devices_->midi.SetSpeakerTone(hertz, Moment());
  }
}

}  // namespace qez
