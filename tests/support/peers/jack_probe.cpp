/*
 * Sends and records MIDI through a JACK client of its own. Test threads put messages into two
 * queues, and JACK's thread empties them in Process, once a cycle, noting what went out and came
 * in with absolute frame numbers. One mutex guards the queues and both records. The client is the
 * last member and so is closed first, which ends the callbacks before the data they use is
 * destroyed.
 */
#include "tests/support/peers/jack_probe.h"

#include <algorithm>
#include <random>
#include <stdexcept>

#include <jack/midiport.h>

namespace test {
namespace {

constexpr size_t kMaxPiece = 30000;

}  // namespace

JackHandle OpenJackClient(const std::string& name) {
  // Failing to connect is an ordinary answer here, as when a caller asks repeatedly whether a
  // server is up, so the library's messages are silenced, for the whole process.
  jack_set_error_function([](const char*) {});
  return {jack_client_open(name.c_str(), JackNoStartServer, nullptr), jack_client_close};
}

MidiBytes MakeSysx(size_t size) {
  MidiBytes bytes(size);
  // Seeded with the size, so equal sizes give equal bytes in every run. The mask keeps data below
  // 0x80, where no byte can pass for a status byte and cut the message short.
  std::ranges::generate(bytes, [random = std::mt19937(size)]() mutable { return random() & 0x7F; });
  // The size must be at least 2; a size of 3 gives F0 7D F7.
  bytes.front() = 0xF0;
  bytes[1] = 0x7D;  // The manufacturer's id that is set aside for experiments.
  bytes.back() = 0xF7;
  return bytes;
}

JackProbe::JackProbe(const std::string& name) : client_(OpenJackClient(name)) {
  if (!client_) throw std::runtime_error("No JACK server");
  input_ = jack_port_register(client_.get(), "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
  output_ = jack_port_register(client_.get(), "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
  const auto process = [](jack_nframes_t frames, void* self) {
    static_cast<JackProbe*>(self)->Process(frames);
    return 0;
  };
  // The callback has to be set before the client is activated, and from then on Process may run at
  // any moment, so the ports must exist by now.
  jack_set_process_callback(client_.get(), process, this);
  jack_activate(client_.get());
}

bool JackProbe::ConnectTo(const std::string& port) const {
  // JACK connects only an output to an input, so the attempt in the wrong direction fails and the
  // other one decides.
  return jack_connect(client_.get(), OutputName().c_str(), port.c_str()) == 0 ||
         jack_connect(client_.get(), port.c_str(), InputName().c_str()) == 0;
}

void JackProbe::Send(const MidiBytes& bytes) {
  const std::lock_guard lock(mutex_);
  // 70000 bytes become pieces of 30000, 30000 and 10000; an empty message queues nothing.
  for (size_t at = 0; at < bytes.size(); at += kMaxPiece) {
    to_send_.emplace_back(&bytes[at], &bytes[at] + std::min(kMaxPiece, bytes.size() - at));
  }
}

void JackProbe::SendAt(jack_nframes_t frame, const MidiBytes& bytes) {
  const std::lock_guard lock(mutex_);
  // The queue keeps the order of the calls and is not sorted by frame.
  scheduled_.push_back({frame, bytes});
}

std::vector<JackProbe::Event> JackProbe::Sent() const {
  const std::lock_guard lock(mutex_);
  return sent_;
}

std::vector<JackProbe::Event> JackProbe::Received() const {
  const std::lock_guard lock(mutex_);
  return received_;
}

MidiBytes JackProbe::ReceivedBytes() const {
  MidiBytes all;
  // Received takes the lock itself; holding it here too would deadlock.
  for (const Event& event : Received()) {
    all.insert(all.end(), event.bytes.begin(), event.bytes.end());
  }
  return all;
}

void JackProbe::Process(jack_nframes_t frames) {
  const std::lock_guard lock(mutex_);
  const jack_nframes_t start = jack_last_frame_time(client_.get());

  void* in = jack_port_get_buffer(input_, frames);
  for (uint32_t i = 0; i < jack_midi_get_event_count(in); ++i) {
    jack_midi_event_t event;
    jack_midi_event_get(&event, in, i);
    // The bytes are copied because the port's buffer is valid only during this cycle.
    received_.push_back({start + event.time, {event.buffer, event.buffer + event.size}});
  }

  void* out = jack_port_get_buffer(output_, frames);
  // Needed in every cycle, even a silent one, or the buffer could still hold old events.
  jack_midi_clear_buffer(out);
  if (!to_send_.empty()) {
    jack_midi_event_write(out, 0, to_send_.front().data(), to_send_.front().size());
    sent_.push_back({start, std::move(to_send_.front())});
    to_send_.pop_front();
  }
  // Comes after the queued piece, which sits at offset 0, since JACK accepts events only in order
  // of time.
  SendScheduled(out, start, frames);
}

void JackProbe::SendScheduled(void* out, jack_nframes_t start, jack_nframes_t frames) {
  // Frame numbers wrap around: a frame that has passed is a small negative distance.
  const auto offset = [start](jack_nframes_t frame) { return int32_t(frame - start); };
  // Offsets may not go backwards within a cycle. With start 1000, events for 1100 and then 1050
  // both go out at 1100, one for 990 goes at 1000 if it is first, and with 256 frames one for 1256
  // waits for the next cycle.
  int32_t at = sent_.empty() ? 0 : std::max(offset(sent_.back().frame), 0);
  while (!scheduled_.empty() && offset(scheduled_.front().frame) < int32_t(frames)) {
    Event& event = scheduled_.front();
    at = std::max(at, offset(event.frame));
    // A full buffer keeps the rest for the next cycle.
    if (jack_midi_event_write(out, at, event.bytes.data(), event.bytes.size()) != 0) return;
    sent_.push_back({start + at, std::move(event.bytes)});
    scheduled_.pop_front();
  }
}

}  // namespace test
