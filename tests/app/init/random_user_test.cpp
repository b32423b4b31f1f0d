// A longer run, or another one:
//
//   RANDOM_USER_SEED=7 RANDOM_USER_ACTIONS=5000 init_tests --gtest_filter='RandomUserTest.*'
//
// A seed fixes the user's choices. The program's own timers, such as those that scroll during a
// drag, run on the real clock, so a long run may still take another course the second time.
#include "tests/app/init/random_user/random_user.h"

#include <algorithm>
#include <iostream>

#include <fmt/format.h>

#include "app/shell/commands/command_table.h"
#include "app/shell/document/program_events.h"
#include "app/shell/document/song_files.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/frame/frame.h"
#include "app/shell/frame/idle_work.h"
#include "app/shell/transport/transport.h"
#include "tests/app/init/random_user/song_listing.h"
#include "tests/support/program_fixture.h"
#include "tests/support/sample_song.h"
#include "tests/support/scoped_variable.h"

namespace test {
namespace {

namespace fs = std::filesystem;

constexpr int kUsualActions = 600;
constexpr int kActionsPerTurn = 100;
constexpr int kTurnsPerSong = 4;
// Beyond these, actions get slow without getting more interesting.
constexpr size_t kMostEvents = 3000;
constexpr size_t kMostViews = 18;

// An unset variable gives the usual number. Text that is no number makes std::stoi throw.
int NumberFromEnvironment(const char* name, int usual) {
  const char* text = std::getenv(name);
  return text ? std::stoi(text) : usual;
}

class RandomUserTest : public ProgramTest {
 protected:
  // The test works inside the home folder, so relative file names lead there. The member that
  // remembers the first directory is initialised before this body runs, and the destructor goes
  // back while the base class still has its home folder.
  RandomUserTest() { fs::current_path(home_.Path()); }
  ~RandomUserTest() override { fs::current_path(first_directory_); }

  // Something for every view to show, with notes wherever a click may land.
  void MakeSong() {
    Shell().files.NewFromTemplate(lumarok::kNormalTemplate);
    for (uint8_t track = 0; track < 3; ++track) {
      Events events;
      // Twenty steps up to tick 2280. The note comes at most 60 ticks after its step and the
      // controller or wheel exactly 60, so the events are made in time order; the two at 2400
      // follow the last one at 2340.
      for (uint32_t time = 0; time < 2400; time += 120) {
        events.push_back(Note(time + dice_.Pick({0, 0, 7, 40, 60}), dice_.Between(48, 84),
                              dice_.Pick({30, 120, 240, 700}), dice_.Between(1, 127), track));
        const EventKind kind = dice_.Pick({EventKind::Controller, EventKind::Wheel});
        events.push_back(EventRecord::Make(time + 60, StatusByte(kind, track), kVolumeController,
                                           dice_.Below(kMaxDataByte)));
      }
      events.push_back(EventRecord::Make(2400, Shell().program_events.TextKind()));
      Shell().program_events.SetData(events.back(), "Fine");
      events.push_back(EventRecord::Make(2400, kSysxStart));
      AddTrack(track, events);
    }
    SEQINSTEMPO(Sequence(), 960, 14000);
    SEQINSMETER(Sequence(), 3, -2, MakeMeter(3, 2));
    SEQINSMARKER(Sequence(), "Verse", 480, false);
    SEQINSMARKER(Sequence(), "Hit", 1500, true);
    AddBank(Sequence(), 0);
    Song().thru = Song().End();
    // The song is saved and opened again, so the turn works on what the file held.
    ASSERT_TRUE(Shell().files.SaveCopy(home_ / "song.wrk"));
    ASSERT_TRUE(Shell().files.OpenDocumentFile(home_ / "song.wrk"));
  }

  void OpenEveryView() {
    if (Shell().views.Views().size() > kMostViews) RunCommand(CommandId::CloseAll);
    for (auto id = int(CommandId::ViewTracks); id <= int(CommandId::ViewBigTime); ++id) {
      // A kind that already has a view gets no second one here. The user may open more, which is
      // why the number is checked first.
      if (Shell().views.Views(CommandId(id)).empty())
        Shell().commands.DispatchCommand(CommandId(id));
    }
  }

  bool SongIsSmall() {
    size_t events = SEQGETTEMPOMAPLEN(Sequence()) + SEQNUMMARKERS(Sequence());
    for (const HSTREAM stream : StreamsOf(Sequence())) events += SEQSTREAMLEN(stream);
    return events <= kMostEvents;
  }

  void ExpectSortedTracks() {
    for (int track = 0; track < lumarok::kTrackCount; ++track) {
      if (!Song().StreamOf(track)) continue;
      EXPECT_TRUE(std::ranges::is_sorted(EventsOfTrack(track), {}, &EventRecord::Time)) << track;
    }
  }

  // Replays what was sent and keeps the notes that are still on: 92 3C 50 adds channel 2, key 60,
  // and 92 3C 00 takes it out again. The set must end up empty.
  void ExpectSilenceAfterStop() {
    Shell().transport.StopPlayback();
    Advance(100ms);
    std::set<std::pair<int, int>> sounding;  // Channel and key.
    for (const SentMessage& message : midi_.Mapper().TakeMessages()) {
      if (message.bytes.size() != 3) continue;
      const auto kind = EventKind(message.bytes[0] & 0xF0);
      const std::pair<int, int> note(message.bytes[0] & 0x0F, message.bytes[1]);
      // A note message with velocity 0 falls through to the next branch and counts as a note off.
      if (kind == EventKind::Note && message.bytes[2]) {
        sounding.insert(note);
      } else if (kind == EventKind::Note || kind == EventKind::NoteOff) {
        sounding.erase(note);
      } else if (kind == EventKind::Controller && message.bytes[1] == kAllNotesOff) {
        std::erase_if(sounding, [&](const auto& other) { return other.first == note.first; });
      }
    }
    EXPECT_THAT(sounding, testing::IsEmpty());
  }

  void ExpectSongToReloadEqual() {
    const fs::path file = home_ / "check.wrk";
    ASSERT_TRUE(Shell().files.SaveCopy(file));
    const HSEQ copy = lumarok::LoadSongFile(file);
    ASSERT_TRUE(copy);
    // This must not be an ASSERT: after a mismatch the copy still has to be destroyed below.
    EXPECT_EQ(SongListing(copy, Shell().program_events),
              SongListing(Sequence(), Shell().program_events));
    SEQDESTROYSEQ(copy);
  }

  const uint32_t seed_ = NumberFromEnvironment("RANDOM_USER_SEED", 1);
  // Built from seed_, which therefore has to be declared before it.
  Dice dice_{seed_};

 private:
  const fs::path first_directory_ = fs::current_path();
  const ScopedVariable no_mail_program_{"PATH", home_.Path()};
};

TEST_F(RandomUserTest, CannotBreakTheProgramOrTheSong) {
  const int actions = NumberFromEnvironment("RANDOM_USER_ACTIONS", kUsualActions);
  StopAnsweringDialogs();
  Journal journal(fmt::format("The last actions with RANDOM_USER_SEED={}:", seed_));
  // The fixture's clock moves only when told to, and idle work is polled by hand after it has
  // moved.
  const auto pass_time = [this](std::chrono::milliseconds time) {
    timer_.Advance(time);
    App().GetIdleWork().Poll();
  };
  RandomUser user(seed_, journal, pass_time, midi_.Keyboard(), home_.Path());

  // The count is looked at between turns, so 250 wanted actions can become 300. A turn that ends
  // early is made up for by more turns.
  for (int turn = 0; user.ActionsDone() < actions && !HasFailure(); ++turn) {
    if (Shell().frame.HasEnded()) Restart();
    // Turns 0, 4, 8 and so on get a new song, and so does a turn that finds the song too big.
    if (turn % kTurnsPerSong == 0 || !SongIsSmall()) MakeSong();
    Shell().frame.resize(dice_.Pick<QSize>({{500, 350}, {640, 480}, {800, 600}}));
    OpenEveryView();
    const CommandId start = dice_.Pick({CommandId::Rewind, CommandId::Play, CommandId::Record});
    Shell().commands.Post(start);
    journal.Add(fmt::format("a turn starts with command {}", int(start)));

    user.TakeTurn(Shell(), kActionsPerTurn, [this] {
      // Runs between the user's actions, so a track that loses its order is noticed close to the
      // action that did it, and the failure ends the turn.
      ExpectSortedTracks();
      return SongIsSmall() && !HasFailure();
    });
    ExpectSilenceAfterStop();
    // Checked again because stopping playback comes after the last check within the turn.
    ExpectSortedTracks();
    ExpectSongToReloadEqual();
  }
  if (HasFailure()) journal.Print();
  std::cout << user.ActionsDone() << " actions with seed " << seed_ << '\n';
}

}  // namespace
}  // namespace test
