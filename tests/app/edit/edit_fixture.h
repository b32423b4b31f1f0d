#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/edit/editor.h"
#include "app/shell/settings/settings.h"
#include "tests/app/edit/rux/rux_fixture.h"
#include "tests/support/song_markers.h"
#include "tests/support/song_tempos.h"

namespace test {

using lumarok::ChangeCode;
using testing::ElementsAre;
using testing::IsEmpty;

inline constexpr int kValueOutOfRange = 14;

constexpr EventRecord Control(uint32_t time, uint8_t number, uint8_t value, int channel = 0) {
  return EventRecord::Make(time, StatusByte(EventKind::Controller, channel), number, value);
}

// Notes the changes that are broadcast while it lives.
class ChangeLog final : lumarok::ChangeListener {
 public:
  explicit ChangeLog(lumarok::Shell& shell) : views_(shell.views) { views_.AddListener(*this); }
  ~ChangeLog() { views_.RemoveListener(*this); }

  std::vector<ChangeCode> Take() { return std::exchange(codes_, {}); }

 private:
  void OnChange(const lumarok::ViewNotify& change) override { codes_.push_back(change.code); }

  lumarok::ViewManager& views_;
  std::vector<ChangeCode> codes_;
};

class EditTest : public RuxTest {
 protected:
  lumarok::Editor& Editor() { return App().GetModules().editor; }

  // Runs each line as a program.
  void RunLines(const std::vector<std::string>& lines) {
    for (const std::string& line : lines) EXPECT_NE(RunScript(line), "#ERROR#") << line;
  }

  // What becomes of `events` as the only ones of the first track.
  Events After(const std::string& command, const Events& events) {
    SEQDESTROYSTREAM(Song().StreamOf(0));
    AddTrack(0, events);
    RunLines({command});
    return EventsOfTrack(0);
  }

  void AddSelectedTrack(int track, const Events& events) {
    AddTrack(track, events);
    Song().tracks[track].selected = true;
  }

  int Param(int track, StreamParam id) { return SEQGETSTREAMPARAM(Song().StreamOf(track), id); }
  QString UndoText() { return Editor().undo.FormatUndoMenuText().section('\t', 0, 0); }
  void ShowProgressAtOnce() { Shell().settings.progress_delay = {}; }

  void ExpectEngineToRunOut() { ExpectMessage("out of HSEQ's"); }

  // Leaves no room for another, which is how the engine runs out of memory in a test.
  void UseUpSequences(int but = 0) {
    Editor().undo.Discard();
    Editor().scrap.EmptyScrapBuffer();
    FillSequenceTable(but);
  }

  // Takes the free slots but `but`, as a standby song, a merge or a script can. The undo step and
  // the clip buffer keep theirs.
  void FillSequenceTable(size_t but = 0) {
    ExpectEngineToRunOut();
    std::vector<HSEQ> made;
    while (const HSEQ sequence = SEQCREATESEQ(0, 0)) made.push_back(sequence);
    for (size_t index = 0; index < but; ++index) SEQDESTROYSEQ(made.at(index));
  }
};

}  // namespace test
