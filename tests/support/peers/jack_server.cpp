#include "tests/support/peers/jack_server.h"

#include <stdexcept>

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <unistd.h>

#include "tests/support/peers/eventually.h"
#include "tests/support/peers/jack_probe.h"

namespace test {
namespace {

constexpr char kServerName[] = "quorvane-test";

int WaitForTurn() {
  const std::string path = fmt::format("/dev/shm/{}-{}.lock", kServerName, getuid());
  const int lock = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (flock(lock, LOCK_EX) != 0) throw std::runtime_error("Cannot lock " + path);
  return lock;
}

}  // namespace

JackServer::JackServer(Priority priority, int period)
    : priority_(priority),
      period_(period),
      turn_(WaitForTurn()),
      default_server_("JACK_DEFAULT_SERVER", kServerName) {
  Start();
}

JackServer::~JackServer() {
  End();
  close(turn_);
}

void JackServer::Start() {
  std::vector<std::string> command = {"jackd", "--name", kServerName};
  command.push_back(priority_ == Priority::RealTime ? "--realtime" : "--no-realtime");
  // Its default number of ports takes over 100 MB of /dev/shm, and a container usually has 64.
  command.insert(command.end(), {"--port-max", "32"});
  // A synchronous server waits for a slow client, ten times its timeout, instead of losing data.
  command.insert(command.end(), {"--sync", "--timeout", "1000"});
  command.insert(command.end(), {"-d", "dummy", "--rate", std::to_string(kJackSampleRate),
                                 "--period", std::to_string(period_)});
  // It refuses to start for as long as the server of a test that crashed is still on its way out.
  const bool started = Eventually([&] {
    process_.emplace(command);
    return Eventually([&] { return !process_->Running() || OpenJackClient("ping"); }) &&
           process_->Running();
  });
  if (!started) throw std::runtime_error("jackd did not start: " + process_->Output());
}

std::unique_ptr<ChildProcess> JackServer::StartPeer(std::vector<std::string> arguments,
                                                    const std::string& port) {
  auto peer = std::make_unique<ChildProcess>(std::move(arguments));
  JackProbe probe("doorman");
  if (!Eventually([&] { return !peer->Running() || probe.ConnectTo(port); }) || !peer->Running()) {
    throw std::runtime_error(fmt::format("{} did not appear: {}", port, peer->Output()));
  }
  return peer;
}

void JackServer::RollTransport() {
  jack_transport_start(OpenJackClient("transport").get());
}

void JackServer::StopTransport() {
  jack_transport_stop(OpenJackClient("transport").get());
}

}  // namespace test
