/*
 * Checks how a track's port, channel, key offset and velocity offset alter an event that is about
 * to be played.
 */
#include "app/shell/engine/song_access.h"

#include "tests/support/engine_fixture.h"

namespace lumarok {
namespace {

using test::Note;
using SongAccessTest = test::EngineTest;

TEST_F(SongAccessTest, TrackParametersMoveNotesWithoutLeavingTheKeyboard) {
  const HSTREAM stream = test::AddStream(song_, {});
  const auto applied = [stream](int key_offset, int velocity_offset, EventRecord event) {
    SEQSETSTREAMPARAM(stream, StreamKeyOffset, key_offset);
    SEQSETSTREAMPARAM(stream, StreamVelOffset, velocity_offset);
    // The result is the track's port, set to 3 below.
    EXPECT_EQ(ApplyTrackParams(stream, event), 3);
    return event;
  };
  SEQSETSTREAMPARAM(stream, StreamPort, 3);
  EXPECT_EQ(applied(12, 10, Note(0, 60, 60, 100, 2)), Note(0, 72, 60, 110, 2));
  EXPECT_EQ(applied(-20, -127, Note(0, 14)), Note(0, 2, 60, 1));
  // Key 125 + 5 would be 130, so it drops an octave to 118; velocity stops at 127.
  EXPECT_EQ(applied(5, 127, Note(0, 125)), Note(0, 118, 60, 127));

  SEQSETSTREAMPARAM(stream, StreamChannel, 9);
  // The channel replaces the low four bits of the status, but only notes are transposed. Status
  // 0xF0 has no channel and stays whole.
  EXPECT_EQ(applied(5, 5, EventRecord::Make(0, 0xA0, 60, 1)), EventRecord::Make(0, 0xA9, 60, 1));
  EXPECT_EQ(applied(5, 5, EventRecord::Make(0, 0xF0, 1)), EventRecord::Make(0, 0xF0, 1));
}

}  // namespace
}  // namespace lumarok
