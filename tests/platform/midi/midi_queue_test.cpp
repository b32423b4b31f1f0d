/*
 * Feeds raw MIDI bytes to the queue and compares the messages that come out. Unfinished messages
 * carry over from one write to the next, so the place of a cut must not matter. A full queue or a
 * missing device makes writes fail without harming what is already queued.
 */
#include "platform/midi/midi_queue.h"

#include <gtest/gtest.h>

#include "tests/support/peers/jack_probe.h"

namespace platform {
namespace {

using test::MidiBytes;
using Messages = std::vector<MidiBytes>;

Messages TakeAll(MidiQueue& queue) {
  Messages messages;
  while (queue.Peek()) {
    const auto bytes = queue.Take();
    messages.emplace_back(bytes.begin(), bytes.end());
  }
  return messages;
}

TEST(MidiQueue, MakesTheSameMessagesWhereverTheBytesAreCut) {
  // Sysx longer than the queue's 4 bytes comes in pieces, and a real-time byte inside it comes out
  // first. Data bytes without a status repeat the last channel status, so C0 1 2 gives two
  // messages; after a system message there is none to repeat, and they are dropped.
  const std::pair<MidiBytes, Messages> cases[] = {
      {{0xF0, 1, 0xF7, 0xF0, 2, 3, 0xF7}, {{0xF0, 1, 0xF7}, {0xF0, 2, 3, 0xF7}}},
      {{0xF0, 1, 2, 3, 4, 5, 6, 7, 0xF7}, {{0xF0, 1, 2, 3}, {4, 5, 6, 7}, {0xF7}}},
      {{0xF0, 1, 0xF8, 2, 0xF7}, {{0xF8}, {0xF0, 1, 2, 0xF7}}},
      {{0xF0, 1, 0x90, 60, 1}, {{0xF0, 1}, {0x90, 60, 1}}},
      {{0xC0, 1, 2, 0xB0, 7, 3, 10, 4}, {{0xC0, 1}, {0xC0, 2}, {0xB0, 7, 3}, {0xB0, 10, 4}}},
      {{9, 0xF7, 0x90, 60, 0xF6, 9, 0xF2, 1, 2, 9, 9}, {{0xF6}, {0xF2, 1, 2}}},
      {{0xD3, 5, 6, 0xF1, 0x21, 0xF3, 4, 0xEF, 1, 2},
       {{0xD3, 5}, {0xD3, 6}, {0xF1, 0x21}, {0xF3, 4}, {0xEF, 1, 2}}},
  };
  for (const auto& [bytes, messages] : cases) {
    // A cut at 0 makes the first write empty, which must succeed too.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
      MidiQueue queue(4);
      EXPECT_TRUE(queue.Write(std::span(bytes).first(cut), {}));
      EXPECT_TRUE(queue.Write(std::span(bytes).subspan(cut), {}));
      EXPECT_EQ(TakeAll(queue), messages) << "cut at " << cut;
    }
  }
}

TEST(MidiQueue, AFullQueueRefusesWholeMessagesAndRecovers) {
  MidiQueue queue(4);
  const MidiBytes note = {0x90, 60, 1};
  size_t accepted = 0;
  while (queue.Write(note, {})) ++accepted;
  EXPECT_TRUE(queue.Backlogged());

  // With the device gone, new messages are refused and there is no backlog, but queued ones can
  // still be taken. Their count shows that the refused note left no part behind.
  queue.ReportDevice(false);
  EXPECT_FALSE(queue.Backlogged());
  EXPECT_EQ(TakeAll(queue), Messages(accepted, note));
  EXPECT_FALSE(queue.Write(note, {}));

  queue.ReportDevice(true);
  EXPECT_TRUE(queue.Write(MidiBytes{0xC0, 5}, {}));
  EXPECT_EQ(TakeAll(queue), (Messages{{0xC0, 5}}));
}

}  // namespace
}  // namespace platform
