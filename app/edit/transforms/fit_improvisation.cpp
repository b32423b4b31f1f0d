#include <algorithm>
#include <vector>

#include "app/edit/owned_sequence.h"
#include "app/edit/tally.h"
#include "app/edit/transforms/transforms.h"
#include "app/shell/commands/menus.h"
#include "app/shell/dialogs/input_boxes.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

// When the player tapped each beat, and how long a beat is to be.
struct Beats {
  std::vector<uint32_t> taps;
  int64_t length;
};

Beats ReadBeats(const Document& document, int reference) {
  const int unit_log2 = UnitLog2Of(SEQGETMETER(document.CurrentSequence(), 0));
  Beats beats{.length = std::max(4 * document.Ppq() >> std::min(unit_log2, INT16_WIDTH), 1)};
  for (const auto& [index, event] : EventsBetween(document.StreamOf(reference))) {
    beats.taps.push_back(event.Time());
  }
  return beats;
}

// Gives `map` the tempos at which each beat lasts as long as it was tapped. Answers what is wrong,
// if anything.
QString BuildTempoMap(HSEQ song, const Beats& beats, HSEQ map) {
  if (beats.taps.size() < 2) return "Reference track must have at least two events.";
  // This brings the first tempo, and the frame rate and offset with it.
  SEQTEMPOCOPY(song, map, 0, 0, false, false, nullptr);

  const int recorded_tempo = SEQGETTEMPO(song, 0);
  for (size_t beat = 0; beat + 1 < beats.taps.size(); ++beat) {
    const uint32_t tapped = beats.taps[beat + 1] - beats.taps[beat];
    if (tapped == 0) return "Reference track has two events on same tick.";
    const int64_t tempo = RoundedMulDiv(recorded_tempo, beats.length, tapped);
    if (tempo < kMinTempo || tempo > kMaxTempo) return "Required tempo exceeds available range.";
    const uint32_t tick = std::min<int64_t>(beat * beats.length, kMaxTime);
    if (tempo != SEQGETTEMPO(map, tick) && !SEQINSTEMPO(map, tick, tempo)) {
      return LoadString(StringId::OutOfMemory);
    }
  }
  return {};
}

// What comes after the last tap goes on at the pace of the last beat.
void FitToBeats(const Beats& beats, EventRecord& event) {
  const auto next = std::upper_bound(beats.taps.begin(), beats.taps.end() - 1, event.Time());
  const int64_t beat = next - beats.taps.begin() - 1;
  const auto scaled = [&](int64_t ticks) {
    return RoundedMulDiv(ticks, beats.length, *next - beats.taps[beat]);
  };
  event.SetTime(beat * beats.length + scaled(event.Time() - beats.taps[beat]));
  if (event.IsNote()) event.SetDuration(scaled(event.duration));
}

// What comes before the first tap stays where it is.
void FitOtherTracks(Shell& shell, const Beats& beats, int reference, const QString& name) {
  std::vector<HSTREAM> streams;
  int64_t events = 0;
  for (int track = 0; track < kTrackCount; ++track) {
    if (track == reference) continue;
    streams.push_back(shell.document.StreamOf(track));
    events += SEQSTREAMLEN(streams.back());
  }
  const WaitCursor wait;
  Tally tally(shell, name, events);
  for (const HSTREAM stream : streams) {
    EditEvents(
        stream, beats.taps.front(), kMaxTime, AnyEvent,
        [&](EventRecord& event) { FitToBeats(beats, event); }, tally);
  }
}

void FitImprovisation(Editor& editor, int reference) {
  Shell& shell = editor.shell;
  const HSEQ song = shell.document.CurrentSequence();
  const Beats beats = ReadBeats(shell.document, reference);
  const OwnedSequence new_map = OwnedSequence::Beside(song);
  if (const QString problem = BuildTempoMap(song, beats, new_map); !problem.isEmpty()) {
    return ErrorBox(problem);
  }

  const QString name = MenuCommandText(CommandId::EditFitImprov);
  if (!editor.undo.PrepareUndo(UndoFlags::AllTracks | UndoFlags::Tempos, name)) return;
  SEQSWAPTEMPOMAPS(song, new_map);
  SEQSORTMARKERS(song, 0, 0);
  FitOtherTracks(shell, beats, reference, name);
  shell.views.BroadcastViewNotify({ChangeCode::Events});
  shell.views.BroadcastViewNotify({ChangeCode::Tempos});
}

// People count tracks from 1, and scripts from 0.
bool Ask(Editor& editor, Fields& fields) {
  FieldDescriptor& track = fields.At(kInputField);
  track.value = editor.shell.document.current_track + 1;
  const bool answered = InputValueBox(editor.shell, MenuCommandText(fields.command),
                                      "Reference Track Number:", track);
  --track.value;
  return answered;
}

CommandResult Run(Editor& editor, const Fields& fields) {
  FitImprovisation(editor, fields[kInputField]);
  return {};
}

}  // namespace

FieldCommand EditFitImprov() {
  return {CommandId::EditFitImprov,
          "EditFitImprov",
          {{kInputField, TY_INT, 0, 1, kTrackCount}},
          Ask,
          Run};
}

}  // namespace lumarok
