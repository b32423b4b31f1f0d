// A play list as a JACK peer hears it: play_list [notes of the large song, a million by default]
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include <QAbstractButton>
#include <QEventLoop>
#include <QKeyEvent>
#include <QTimer>
#include <QTreeWidget>
#include <fmt/format.h>

#include "app/shell/commands/command_table.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/document/document.h"
#include "app/shell/document/song_files.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/transport/transport.h"
#include "app/shell/view/view_manager.h"
#include "app/views/play_list/play_list_view.h"
#include "bench/support/note_timing.h"
#include "bench/support/offscreen_program.h"
#include "platform/paths.h"
#include "tests/support/peers/device_settings.h"

namespace bench {
namespace {

namespace fs = std::filesystem;
using lumarok::CommandId;
using lumarok::PlayListView;

constexpr double kMaxGapMs = 30;

// Takes over the song: the handle is no longer valid afterwards. The ending of the name chooses
// the file format.
fs::path SaveAndDestroy(HSEQ song, const char* name) {
  const fs::path path = platform::ProgramDirectory() / name;
  Require(lumarok::SaveSongFile(song, path, lumarok::FormatForName(path)), "saving");
  SEQDESTROYSEQ(song);
  return path;
}

// Puts the event behind the last one whatever its time, so callers must append in order of time.
void Append(HSTREAM stream, const EventRecord& event) {
  lumarok::InsertEventAt(stream, SEQSTREAMLEN(stream), event);
}

// Works the Play List view as a user does.
class Stage {
 public:
  // Turns the list on as well, so that it is ready for Play.
  explicit Stage(lumarok::Shell& shell) : shell_(shell) {
    shell.commands.DispatchCommand(CommandId::ViewPlayList);
    view_ = shell.views.Views(CommandId::ViewPlayList).at(0);
    list_ = lumarok::FindControl<QTreeWidget>(view_, PlayListView::kSongList);
    Click(PlayListView::kOnCheck);
  }

  // The list takes up each song that is opened.
  void Play(const std::vector<fs::path>& songs) {
    // Without clearing, item 0 would still be a song of an earlier call.
    Click(PlayListView::kClearButton);
    for (const fs::path& song : songs) Require(shell_.files.OpenDocumentFile(song), "opening");
    list_->setCurrentItem(list_->topLevelItem(0));
    Require(shell_.transport.StartPlayback(), "starting");
  }

  // Selects the song and presses Return on it. The index must be that of a song in the list.
  void MakeNext(int index) {
    list_->setCurrentItem(list_->topLevelItem(index));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, {});
    QApplication::sendEvent(list_, &enter);
  }

  // Runs the program for as long as `goes_on` says so.
  void RunWhile(const std::function<bool()>& goes_on) {
    constexpr std::chrono::milliseconds kLookInterval(50);
    QEventLoop loop;
    QTimer looks;
    looks.callOnTimeout([&] {
      if (!goes_on()) loop.quit();
    });
    looks.start(kLookInterval);
    loop.exec();
  }

 private:
  void Click(int id) { lumarok::FindControl<QAbstractButton>(view_, id)->click(); }

  lumarok::Shell& shell_;
  QWidget* view_;
  QTreeWidget* list_;
};

// The song is one note, so it ends when that is released.
void MeasureGaps(lumarok::Shell& shell, Stage& stage, const test::JackProbe& instrument) {
  // 51 songs have 50 gaps between them.
  constexpr size_t kSongs = 51;
  constexpr int kTicks = 61;  // So that the ends fall anywhere between two looks of the program.
  const HSEQ song = SEQCREATESEQ(0, 0);
  const HSTREAM track = SEQCREATESTREAM(song, 0, 0);
  SEQSETSTREAMPARAM(track, StreamMute, false);
  Append(track, EventRecord::Make(0, kNoteOn, 60, 100, kTicks));

  // The song is saved once, and the list gets the same path 51 times.
  stage.Play(std::vector(kSongs, SaveAndDestroy(song, "short.wrk")));
  stage.RunWhile([&] { return shell.document.playing; });
  AwaitNotes(instrument, kSongs);

  Samples gaps;
  std::optional<jack_nframes_t> released;
  for (const auto& [frame, bytes] : instrument.Received()) {
    // In MIDI a note-on with velocity 0 is a release, so the last byte has to be looked at too.
    const bool starts = bytes.front() == kNoteOn && bytes.back() > 0;
    // The first note has no release before it and gives no gap. If one song ends at frame 1000 and
    // the next starts at 1480, the gap is 480 frames.
    if (starts && released) gaps.push_back(FramesToMilliseconds(frame - *released));
    // Other messages are passed over, as they are neither a start nor an end.
    if (!starts && (bytes.front() == kNoteOn || bytes.front() == StatusByte(EventKind::NoteOff))) {
      released = frame;
    }
  }
  Require(gaps.size() == kSongs - 1, "hearing every song end");
  PrintHeading(
      fmt::format("From a song's end to the next one's first note, {} times", gaps.size()));
  PrintFigure("half of the gaps within", Percentile(gaps, 50), "ms");
  PrintFigure("the worst", Percentile(gaps, 100), "ms", kMaxGapMs);
}

void MeasurePreloading(lumarok::Shell& shell, Stage& stage, const test::JackProbe& instrument,
                       uint32_t notes) {
  const HSEQ even = MakeEvenSong();
  // Read before the event below is added, which moves the song's end far beyond its last note.
  const uint32_t last_note = SEQGETEND(even);
  // It must not run into the large song.
  Append(lumarok::StreamsOf(even).front(),
         EventRecord::Make(kMaxTime, StatusByte(EventKind::Patch)));
  // The instrument still holds the notes of the measurement before, which have to be left out of
  // this one.
  const size_t earlier_notes = NoteOnFrames(instrument.Received()).size();

  int loads = 0;
  stage.Play({SaveAndDestroy(even, "even.wrk"),
              SaveAndDestroy(MakeLargeSong({.notes = notes}), "large.mid")});
  const Samples wake_ups = WakeUpErrorsDuring([&] {
    stage.RunWhile([&] {
      // Ends the run once the last even note is past, while the added event still keeps the song
      // from ending.
      if (shell.document.Now() > last_note) return false;
      // Asks for the large song again at each look, so that preloading goes on all through the
      // even notes. The count goes into the heading.
      stage.MakeNext(1);
      ++loads;
      return true;
    });
  });
  shell.transport.StopPlayback();

  std::vector<jack_nframes_t> frames = AwaitNotes(instrument, earlier_notes + kEvenNotes);
  // Leaves just the notes of the even song, whose spacing is measured.
  frames.erase(frames.begin(), frames.begin() + earlier_notes);
  PrintSpacing(fmt::format("Error in the spacing of notes while {} notes are preloaded {} times",
                           notes, loads),
               frames, wake_ups);
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  // The temporary home comes first, so that the device choice is stored there. The server must run
  // before the probe can connect to it, and the devices must be chosen before the program starts.
  // Leaving main undoes them in the opposite order.
  const test::TemporaryHome home;
  const test::JackServer server(test::JackServer::Priority::RealTime);
  const test::JackProbe instrument;
  // The engine plays into the probe's input and listens to its output.
  test::ChooseDevices(instrument.InputName(), instrument.OutputName());
  bench::RunOffscreen(argc, argv, [&](lumarok::Application& program, uint32_t notes) {
    // One stage serves both measurements, so the second finds the view open and the list turned
    // on.
    bench::Stage stage(program.GetShell());
    bench::MeasureGaps(program.GetShell(), stage, instrument);
    bench::MeasurePreloading(program.GetShell(), stage, instrument, notes);
  });
}
