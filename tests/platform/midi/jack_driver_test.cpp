/*
 * Tests the JACK driver against a real server and separate peers, which record what it sends or
 * play what it receives. The fixture starts the server, makes one driver and gathers incoming
 * bytes under a mutex. Transfers run beside the test, so it polls for results. The later tests end
 * a peer or the server while ports are open.
 */
#include "platform/midi/jack_driver.h"

#include <algorithm>
#include <mutex>

#include <gmock/gmock.h>

#include "tests/support/peers/eventually.h"
#include "tests/support/peers/jack_probe.h"
#include "tests/support/peers/midi_dump.h"

namespace platform {
namespace {

using namespace std::chrono_literals;
using std::chrono::steady_clock;
using test::Eventually;
using test::MidiBytes;
using test::MidiDump;
using testing::ElementsAre;

const MidiBytes kNote = {0x90, 0x3C, 0x64};

class JackDriverTest : public testing::Test {
 protected:
  std::unique_ptr<MidiInput> Listen(const std::string& port) {
    // Messages are appended without their boundaries, so tests compare the byte stream. The
    // callback refers to the fixture, so the returned input must go before it does.
    return driver_->OpenInput(port, [this](std::span<const uint8_t> bytes, TimePoint) {
      const std::lock_guard lock(mutex_);
      heard_.insert(heard_.end(), bytes.begin(), bytes.end());
    });
  }

  MidiBytes Heard() {
    const std::lock_guard lock(mutex_);
    return heard_;
  }

  static void SendInPackets(MidiOutput& output, std::span<const uint8_t> bytes) {
    constexpr size_t kPacketSize = 8000;
    for (size_t at = 0; at < bytes.size(); at += kPacketSize) {
      // The next packet may be sent only once the output has finished with the last one.
      ASSERT_TRUE(Eventually([&] { return !output.SysxBusy(); }));
      const size_t size = std::min(kPacketSize, bytes.size() - at);
      ASSERT_TRUE(output.SendSysx(bytes.subspan(at, size), steady_clock::now()));
    }
  }

  static void ExpectToFail(MidiOutput& output) {
    // The loss is noticed with some delay, so notes are sent until one is refused. From then on a
    // sysx must fail at once and must not leave the output busy.
    EXPECT_TRUE(Eventually([&] { return !output.Send(kNote, steady_clock::now()); }));
    EXPECT_FALSE(output.SendSysx(test::MakeSysx(4000), steady_clock::now()));
    EXPECT_FALSE(output.SysxBusy());
  }

  test::JackServer server_;
  // Made after the server and destroyed before it, as members go in reverse order.
  const std::unique_ptr<MidiDriver> driver_ = MakeJackDriver();
  std::mutex mutex_;
  MidiBytes heard_;
};

TEST_F(JackDriverTest, ListsOnlyThePeersAndLetsOutEverythingBeforeClosing) {
  const MidiDump dump(server_);
  // The peer repeats note 60 in a loop for as long as it runs.
  const auto sequencer =
      server_.StartPeer({"jack_midiseq", "seq", "4800", "0", "60", "2400"}, "seq:out");
  const auto input = Listen("seq:out");
  auto output = driver_->OpenOutput(MidiDump::kPort);
  // The driver's own open ports must not be listed among the peers.
  EXPECT_THAT(driver_->OutputNames(), ElementsAre(MidiDump::kPort));
  EXPECT_THAT(driver_->InputNames(), ElementsAre("seq:out"));
  EXPECT_THROW(driver_->OpenOutput("nobody:in"), std::runtime_error);

  for (const MidiBytes& message : {kNote, {0xC1, 0x05}, {0xF8}}) {
    EXPECT_TRUE(output->Send(message, steady_clock::now()));
  }
  // Closing right after sending must not lose messages that still wait.
  output.reset();
  EXPECT_TRUE(Eventually([&] { return dump.HasShown("f8"); }));
  EXPECT_THAT(dump.Messages(), ElementsAre("90 3c 64", "c1 05", "f8"));

  // Listening may begin in the middle of the loop, so the pair is searched for anywhere in the
  // bytes.
  const MidiBytes played = {0x90, 60, 64, 0x80, 60, 64};
  EXPECT_TRUE(Eventually([&] {
    const MidiBytes heard = Heard();
    return !std::ranges::search(heard, played).empty();
  }));
}

TEST_F(JackDriverTest, KeepsTheSpacingOfMessagesThatAreSentTogether) {
  const test::JackProbe probe;
  const auto output = driver_->OpenOutput(probe.InputName());
  // A cycle that comes late squeezes its messages together, so one exact pair is proof enough.
  size_t sent = 0;
  EXPECT_TRUE(Eventually([&] {
    const TimePoint now = steady_clock::now();
    output->Send(kNote, now - 1ms);
    // The two times lie 1 ms apart, so the events should lie a thousandth of the sample rate apart
    // in frames.
    output->Send(kNote, now);
    sent += 2;
    // Everything sent so far must have arrived before the last two events are compared, or they
    // could belong to an earlier try.
    if (!Eventually([&] { return probe.Received().size() == sent; })) return false;
    const auto events = probe.Received();
    return events[sent - 1].frame - events[sent - 2].frame == test::kJackSampleRate / 1000;
  }));
}

TEST_F(JackDriverTest, SysxIsJoinedWhereItFitsAndALargeBankArrivesIntact) {
  const test::JackProbe probe;
  const MidiBytes fitting = test::MakeSysx(30'000);
  const MidiBytes large = test::MakeSysx(64 * 1024);
  MidiBytes bank = fitting;
  bank.insert(bank.end(), large.begin(), large.end());

  // The output is a temporary that closes at the end of this statement, so the last packet must
  // get through in spite of that.
  SendInPackets(*driver_->OpenOutput(probe.InputName()), bank);
  ASSERT_TRUE(Eventually([&] { return probe.ReceivedBytes().size() >= bank.size(); }));
  EXPECT_TRUE(probe.ReceivedBytes() == bank);
  // Sent in packets, the shorter message must still arrive as one event. For the large one only
  // the bytes are checked, as it may come in parts.
  EXPECT_TRUE(probe.Received().front().bytes == fitting);
}

TEST_F(JackDriverTest, ReceivesALargeBankAndMendsOrDropsMalformedEvents) {
  test::JackProbe probe;
  const auto input = Listen(probe.OutputName());
  MidiBytes expected = test::MakeSysx(64 * 1024);
  probe.Send(expected);
  // A note-on without its velocity is dropped, while the program change after it loses its surplus
  // byte. As that one comes last, its arrival shows that the note was passed over.
  probe.Send({0x90, 60});
  probe.Send({0xC0, 5, 0});
  expected.insert(expected.end(), {0xC0, 5});
  ASSERT_TRUE(Eventually([&] { return Heard().size() >= expected.size(); }));
  EXPECT_TRUE(Heard() == expected);
}

TEST_F(JackDriverTest, SendsFailOnceThePeerHasGone) {
  MidiDump dump(server_);
  const auto output = driver_->OpenOutput(MidiDump::kPort);
  EXPECT_TRUE(output->Send(kNote, steady_clock::now()));
  dump.End();
  ExpectToFail(*output);
}

TEST_F(JackDriverTest, SurvivesTheServerAndFindsTheNextOne) {
  // Outputs of ended servers stay open, so the driver must work with the next server while the old
  // clients still exist.
  std::vector<std::unique_ptr<MidiOutput>> orphans;
  // SIGKILL gives the server no chance to take leave of its clients; SIGTERM does.
  for (int signal : {SIGKILL, SIGTERM}) {
    MidiDump dump(server_);
    orphans.push_back(driver_->OpenOutput(MidiDump::kPort));
    EXPECT_TRUE(orphans.back()->Send(kNote, steady_clock::now()));
    EXPECT_TRUE(Eventually([&] { return dump.HasShown("90 3c 64"); }));

    server_.End(signal);
    ExpectToFail(*orphans.back());
    // Without a server the list is empty, not an error.
    EXPECT_THAT(driver_->OutputNames(), testing::IsEmpty());
    dump.End();
    server_.Start();
  }
}

}  // namespace
}  // namespace platform
