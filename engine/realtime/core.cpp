#include "engine/realtime/core.h"

#include <utility>

namespace qez {
namespace {

bool PassesRecordFilter(ShortMessage message, uint8_t mask) {
  return mask >> ((message.status - StatusByte(EventKind::NoteOff)) / kMidiChannels) & 1;
}

}  // namespace

Core::Core(SongTable& songs, const EventKinds& kinds)
    : song(songs),
      metronome(song, output),
      recorder(songs),
      step_recorder(songs, mailbox),
      player(song, kinds, recorder, output, mailbox),
      clock(song, generator, output, metronome, recorder, player),
      midi_clock(song, generator, clock),
      mtc(song, options, generator, output, clock),
      remote_control(mailbox),
      thru(output) {}

void Core::Attach(std::shared_ptr<Devices> devices, std::chrono::milliseconds period) {
  devices_ = std::move(devices);
  output.Attach(devices_.get());
  parsers_ = {};
  period_ = period;
  next_pass_ = devices_->timer.Now() + period;
  generator.SetPeriod(period);
}

std::shared_ptr<Devices> Core::Detach() {
  output.Attach(nullptr);
  return std::exchange(devices_, nullptr);
}

void Core::TIMERTRAP() {
  for (const auto now = devices_->timer.Now(); next_pass_ <= now; next_pass_ += period_) {
    if (clock.Source() != SourceClock::MidiClock) GenerateTicks(next_pass_);
    output.SetMoment(next_pass_);
    SeqParseInput();
  }
  output.SetMoment(std::nullopt);
}

void Core::GenerateTicks(platform::TimePoint period_end) {
  generator.RunPeriod([&](std::chrono::nanoseconds lateness) {
    output.SetMoment(period_end - lateness);
    if (clock.Source() == SourceClock::Smpte) return mtc.OnTick();
    clock.SeqAdvanceTicks(1);
  });
}

void Core::SeqParseInput() {
  const auto& inputs = devices_->ports.inputs;
  for (size_t port = 0; port < inputs.size(); ++port) {
    while (const auto byte = inputs[port]->NextByte()) {
      const ParsedInput input = parsers_[port].Parse(*byte);
      if (const auto* message = std::get_if<ShortMessage>(&input)) {
        message->status < kSysxStart ? OnChannelMessage(*message) : OnSystemMessage(*message);
      } else if (const auto* time = std::get_if<TimeCode>(&input)) {
        mtc.OnFullFrame(*time);
      } else if (std::holds_alternative<TimeCodeEnd>(input)) {
        mtc.OnDropout();
      }
    }
  }
}

void Core::OnSystemMessage(ShortMessage message) {
  if (message.status == kQuarterFrameStatus) {
    mtc.OnQuarterFrame(message.data1);
  } else if (message.status == kSongPositionStatus) {
    midi_clock.OnSongPosition(message.data1 | message.data2 << kDataByteBits);
  } else if (IsRealTimeStatus(message.status)) {
    midi_clock.OnRealTime(message.status);
  }
}

void Core::OnChannelMessage(ShortMessage message) {
  const SequenceParams& params = song.Params();
  const bool echoed = thru.ReleaseHeldKey(message);
  if (remote_control.Consumes(message)) return;
  if (!(params.record_channels >> message.Channel() & 1)) return;
  if (!echoed) thru.Echo(message, params.thru);

  if (!PassesRecordFilter(message, params.record_filter_mask)) return;
  if (step_recorder.Buffer()) {
    step_recorder.Record(message);
  } else if (clock.IsRunning() || clock.IsCountingIn()) {
    recorder.Record(message);
  }
}

}  // namespace qez
