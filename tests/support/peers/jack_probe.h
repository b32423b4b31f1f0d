#pragma once

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <jack/jack.h>

#include "tests/support/hex.h"

namespace test {

using JackHandle = std::unique_ptr<jack_client_t, decltype(&jack_client_close)>;

// Null when no server answers.
JackHandle OpenJackClient(const std::string& name);

// A sysx message of `size` bytes in which no stretch of data repeats.
MidiBytes MakeSysx(size_t size);

// A JACK client in this process, for what the command-line peers cannot do: long sysx messages and
// exact times. It shares no code with the devices under test, and must go before its server does.
class JackProbe {
 public:
  struct Event {
    jack_nframes_t frame;
    MidiBytes bytes;
  };

  explicit JackProbe(const std::string& name = "probe");

  std::string InputName() const { return jack_port_name(input_); }
  std::string OutputName() const { return jack_port_name(output_); }
  // In whichever direction suits. False until the port exists and its client is running.
  bool ConnectTo(const std::string& port) const;

  // As one event in each cycle, cut into pieces when it is too long for that.
  void Send(const MidiBytes& bytes);
  // At that frame exactly, or as soon as it can once the frame has passed; never before what was
  // given earlier.
  void SendAt(jack_nframes_t frame, const MidiBytes& bytes);
  // The server's estimate of the frame that it is at.
  jack_nframes_t Frame() const { return jack_frame_time(client_.get()); }

  std::vector<Event> Sent() const;
  std::vector<Event> Received() const;
  MidiBytes ReceivedBytes() const;

 private:
  void Process(jack_nframes_t frames);
  void SendScheduled(void* out, jack_nframes_t start, jack_nframes_t frames);

  mutable std::mutex mutex_;
  std::deque<MidiBytes> to_send_;
  std::deque<Event> scheduled_;
  std::vector<Event> sent_;
  std::vector<Event> received_;
  jack_port_t* input_;
  jack_port_t* output_;
  JackHandle client_;
};

}  // namespace test
