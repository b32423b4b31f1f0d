// The songs of Debian's openttd-openmsx, judged by midicsv.
#include "tests/support/real_songs.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include <gmock/gmock.h>

#include "tests/support/engine_fixture.h"
#include "tests/support/midicsv_notes.h"

namespace test {
namespace {

// Times, channels and keys; the starts also have their velocities.
struct Notes {
  // Multisets, because notes that start together may be listed in another order, while two equal
  // notes must still count as two.
  std::multiset<std::tuple<long, int, int, int>> starts;
  std::multiset<std::tuple<long, int, int>> ends;
};

Notes NotesIn(const std::string& listing, int ppq) {
  Notes notes;
  for (const ListedNote& note : NotesInListing(listing, ppq)) {
    notes.starts.emplace(note.time, note.channel, note.key, note.velocity);
    // A note without an end is counted among the starts alone, so there can be fewer ends than
    // starts.
    if (note.end) notes.ends.emplace(*note.end, note.channel, note.key);
  }
  return notes;
}

class RealSongs : public EngineTest {
 protected:
  std::string ListingOf(const std::filesystem::path& song) {
    const std::string listing = MidicsvListing(song, home_ / "csv");
    // An ASSERT would not compile in a function that returns a value, so an unreadable song is
    // reported here and its empty listing goes on to the caller.
    EXPECT_FALSE(listing.empty()) << "midicsv cannot read " << song;
    return listing;
  }
};

TEST_F(RealSongs, KeepTheirNotesFromMidiToNativeToMidi) {
  const std::filesystem::path native = home_ / "song.wrk";
  const std::filesystem::path midi = home_ / "song.mid";
  int songs = 0;
  for (const std::filesystem::path& song : RealSongFiles()) {
    SCOPED_TRACE(song);
    ++songs;

    const HSEQ imported = SEQLOADMIDIFILE(song.c_str(), 0);
    ASSERT_NE(imported, 0);
    ASSERT_TRUE(SEQSAVEQUORVANEFILE(imported, native.c_str(), nullptr));
    const HSEQ reloaded = SEQLOADQUORVANEFILE(native.c_str(), 0);
    ASSERT_NE(reloaded, 0);
    ASSERT_TRUE(SEQSAVEMIDIFILE(reloaded, midi.c_str(), nullptr));

    // Both listings get the resolution of the imported song, so that their times can be compared.
    const Notes before = NotesIn(ListingOf(song), SEQGETPPQ(imported));
    const Notes after = NotesIn(ListingOf(midi), SEQGETPPQ(imported));
    EXPECT_FALSE(before.starts.empty());
    EXPECT_THAT(after.starts, testing::ContainerEq(before.starts));
    // A note that the song never ends gains an end.
    EXPECT_TRUE(std::ranges::includes(after.ends, before.ends));
    EXPECT_EQ(after.ends.size(), after.starts.size());
    // The engine holds a limited number of songs, so both go before the next round.
    SEQDESTROYSEQ(imported);
    SEQDESTROYSEQ(reloaded);
  }
  // Without this, an empty list of songs would pass.
  EXPECT_GT(songs, 0);
}

}  // namespace
}  // namespace test
