#include "engine/realtime/core.h"

#include <utility>

namespace qez {
namespace {

// An echo is handed over this long before the moment it arrived, where the input allows that, and
// is stamped with that moment: the margin that the devices add for what reaches them late is then
// already in it, and every echo leaves one constant delay after it arrived, the device's latency.
constexpr auto kEchoLead = platform::kArrivalMargin;
constexpr size_t kArrivedCapacity = 4096;
// What arrived at the very moment of a change of the client's counts as before it.
constexpr std::chrono::nanoseconds kThisMoment(1);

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
      thru(output),
      arrived_(kArrivedCapacity) {}

void Core::Attach(std::shared_ptr<Devices> devices, std::chrono::milliseconds period) {
  devices_ = std::move(devices);
  output.Attach(devices_.get());
  parsers_ = {};
  arrived_.Clear();
  period_ = period;
  next_pass_ = devices_->timer.Now() + period;
  generator.SetPeriod(period);
}

std::shared_ptr<Devices> Core::Detach() {
  output.Attach(nullptr);
  return std::exchange(devices_, nullptr);
}

// Input is handled in the order in which it arrived, among the ticks, so that each message meets
// the tick, the take and the recording state of the moment it arrived.
void Core::TIMERTRAP() {
  for (const auto now = devices_->timer.Now(); next_pass_ <= now; next_pass_ += period_) {
    SeqParseInput(next_pass_ + kEchoLead);
    if (clock.Source() != SourceClock::MidiClock) GenerateTicks(next_pass_);
    HandleInput(next_pass_);
  }
  output.SetMoment(std::nullopt);
}

void Core::CatchUpWithInput() {
  if (!devices_) return;
  const platform::TimePoint now = devices_->timer.Now();
  SeqParseInput(now + kEchoLead);
  HandleInput(now + kThisMoment);
  output.SetMoment(std::nullopt);
}

void Core::GenerateTicks(platform::TimePoint period_end) {
  generator.RunPeriod(period_end, [&](platform::TimePoint due) {
    HandleInput(due);
    output.SetMoment(due);
    if (clock.Source() == SourceClock::Smpte) return mtc.OnTick();
    clock.SeqAdvanceTicks(1);
  });
}

// Takes what arrived before `horizon`, over all ports in the order of arrival.
void Core::SeqParseInput(platform::TimePoint horizon) {
  while (arrived_.Room() > 0) {
    const auto port = EarliestInput(horizon);
    if (!port) return;
    InputPort& input = *devices_->ports.inputs[*port];
    const TimedInput parsed = parsers_[*port].Parse(*input.PeekByte());
    input.PopByte();

    const auto* message = std::get_if<ShortMessage>(&parsed.input);
    const bool is_channel_message = message && message->status < kSysxStart;
    if (is_channel_message && !Echoes(*message, parsed.arrived)) continue;
    if (!std::holds_alternative<std::monostate>(parsed.input)) arrived_.Push(parsed);
  }
}

std::optional<size_t> Core::EarliestInput(platform::TimePoint horizon) const {
  const auto& inputs = devices_->ports.inputs;
  std::optional<size_t> earliest;
  platform::TimePoint first = horizon;
  for (size_t port = 0; port < inputs.size(); ++port) {
    const InputByte* next = inputs[port]->PeekByte();
    if (next && next->arrived < first) {
      earliest = port;
      first = next->arrived;
    }
  }
  return earliest;
}

// The thru and the remote control see a message as soon as it is here. False when nothing else is
// to see it.
bool Core::Echoes(ShortMessage message, platform::TimePoint arrived) {
  const SequenceParams& params = song.Params();
  output.SetMoment(arrived - kEchoLead);
  const bool echoed = thru.ReleaseHeldKey(message);
  if (remote_control.Consumes(message)) return false;
  if (!(params.record_channels >> message.Channel() & 1)) return false;
  if (!echoed) thru.Echo(message, params.thru);
  return PassesRecordFilter(message, params.record_filter_mask);
}

// What arrived before `horizon`: the recorder and the followers.
void Core::HandleInput(platform::TimePoint horizon) {
  for (const TimedInput* next; (next = arrived_.Peek()) && next->arrived < horizon;) {
    const TimedInput input = *arrived_.Pop();
    output.SetMoment(input.arrived);
    if (const auto* message = std::get_if<ShortMessage>(&input.input)) {
      message->status < kSysxStart ? OnChannelMessage(*message, input.arrived)
                                   : OnSystemMessage(*message, input.arrived);
    } else if (const auto* time = std::get_if<TimeCode>(&input.input)) {
      mtc.OnFullFrame(*time);
    } else if (std::holds_alternative<TimeCodeEnd>(input.input)) {
      mtc.OnDropout();
    }
  }
}

void Core::OnSystemMessage(ShortMessage message, platform::TimePoint arrived) {
  if (message.status == kQuarterFrameStatus) {
    mtc.OnQuarterFrame(message.data1, arrived);
  } else if (message.status == kSongPositionStatus) {
    midi_clock.OnSongPosition(message.data1 | message.data2 << kDataByteBits);
  } else if (IsRealTimeStatus(message.status)) {
    midi_clock.OnRealTime(message.status);
  }
}

void Core::OnChannelMessage(ShortMessage message, platform::TimePoint arrived) {
  if (step_recorder.Buffer()) {
    step_recorder.Record(message);
  } else if (clock.IsRunning() || clock.IsCountingIn()) {
    recorder.Record(message, arrived);
  }
}

}  // namespace qez
