/*
 * Provides the built-ins that change events, convert musical time and send MIDI messages.
 * SongWords binds the handlers to the shell and to the event body, and the interpreter later calls
 * them with a Call from which they evaluate their own arguments. `insert` and `sendMIDI` share
 * EvalEvent, which checks the argument count against the kind of event. Whether a walk over the
 * selected events is under way decides what `insert` does and whether `index`, `delete` and
 * `forEachEvent` are allowed.
 */
#include <functional>

#include "app/edit/rux/core/call.h"
#include "app/edit/rux/core/rux_error.h"
#include "app/edit/rux/event_body.h"
#include "app/edit/rux/event_variables.h"
#include "app/edit/rux/program_words.h"
#include "app/shell/document/document.h"
#include "app/shell/engine/song_access.h"
#include "app/shell/engine/song_time.h"
#include "app/shell/view/view_manager.h"

namespace lumarok::rux {
namespace {

// Where `insert` and `sendMIDI` have their arguments, after the time or the port.
enum EventArgument { kChannel = 1, kKind, kData1, kData2, kDuration };

enum class NoteForm { WithDuration, OnTheWire };

// The index returned also fixes the argument count, which is one more. A note takes 6 arguments in
// `insert` (last index 5) and 5 in `sendMIDI`, where it has no duration; a controller takes 5 in
// both.
EventArgument LastArgumentOf(EventKind kind, NoteForm form) {
  switch (kind) {
    case EventKind::Note:
      return form == NoteForm::WithDuration ? kDuration : kData2;
    case EventKind::KeyAftertouch:
    case EventKind::Controller:
      return kData2;
    default:
      return kData1;
  }
}

// The table accepts any count for these words, and the full check in EvalEvent needs the kind.
// This makes sure that there is a kind to evaluate.
void RequireKind(const Call& call) {
  if (call.Count() <= kKind) ThrowRuxError(ErrorCode::ArgumentCount);
}

// An event at time 0 on channel 0. Its data are evaluated from the last to the first.
EventRecord EvalEvent(Call& call, NoteForm form) {
  const EventKind kind = ChannelKindOf(call.EvalIntArg(kKind));
  const EventArgument last = LastArgumentOf(kind, form);
  // Checked before the data are evaluated, so a call with a wrong count does not run the side
  // effects of those expressions.
  if (call.Count() != last + 1) ThrowRuxError(ErrorCode::ArgumentCount);

  EventRecord event{.status = StatusByte(kind)};
  if (last >= kDuration) event.duration = call.EvalWordArg(kDuration);
  if (last >= kData2) event.data2 = call.EvalIntArg(kData2, 0, kMaxDataByte);
  // The wheel has a single argument with a range of its own, in place of separate data bytes.
  if (kind == EventKind::Wheel) {
    SetWheelPosition(event, call.EvalIntArg(kData1, kMinWheelPosition, kMaxWheelPosition));
  } else {
    event.data1 = call.EvalIntArg(kData1, 0, kMaxDataByte);
  }
  return event;
}

bool InsertIntoCurrentTrack(Shell& shell, const EventRecord& event) {
  const int track = shell.document.current_track;
  // Asked before EnsureStream, which would hide that the track had no stream.
  const bool was_blank = !shell.document.StreamOf(track);
  const HSTREAM stream = shell.document.EnsureStream(track);
  if (!stream) ThrowRuxError(ErrorCode::OutOfMemory, "Creating stream");
  // Sent before the insertion, so the views learn of the new stream even if the event then finds
  // no room.
  if (was_blank) shell.views.BroadcastViewNotify({ChangeCode::TrackParams, track});
  if (!InsertEventAt(stream, SEQEVTATTIMEGE(stream, event.Time()), event)) return false;
  shell.views.BroadcastViewNotify({ChangeCode::Events, track});
  return true;
}

ScriptValue Insert(Shell& shell, EventBody& body, Call& call) {
  RequireKind(call);
  const uint32_t time = call.EvalDwordArg(0, 0, kMaxTime);
  const int channel = call.EvalIntArg(kChannel, 0, kMidiChannels - 1);
  EventRecord event = EvalEvent(call, NoteForm::WithDuration);
  event.SetTime(time);
  event.SetChannel(channel);
  // During a walk the event goes to the body that is running it; otherwise it goes straight into
  // the current track.
  if (body.InEventBody()) {
    body.InsertEvent(event);
  } else if (!InsertIntoCurrentTrack(shell, event)) {
    ThrowRuxError(ErrorCode::OutOfMemory, call.Name());
  }
  return {};
}

ScriptValue SendMidi(Call& call) {
  constexpr int kEveryChannel = -1;
  RequireKind(call);
  const int port = call.EvalIntArg(0, kAllPorts, kMaxPorts - 1);
  const int channel = call.EvalIntArg(kChannel, kEveryChannel, kMidiChannels - 1);
  const EventRecord event = EvalEvent(call, NoteForm::OnTheWire);
  // The channel travels apart from the status byte, which EvalEvent leaves at channel 0. A
  // script's -1 becomes kAllChannels here.
  return ScriptValue::Int(SEQTXMIDIMSG(port, channel == kEveryChannel ? kAllChannels : channel,
                                       event.status, event.data1, event.data2));
}

ScriptValue ForEachEvent(EventBody& body, Call& call) {
  // Walks do not nest. A program's own body runs on the same EventBody, so this word is refused
  // there as well.
  if (body.InEventBody()) ThrowRuxError(ErrorCode::NotInBody, call.Name());
  // The argument is handed over unevaluated, because it is to be evaluated anew for the events.
  body.ForEachSelectedEvent(call.GetInterpreter(), call.Argument(0));
  return {};
}

ScriptValue Index(const EventBody& body, Call&) {
  if (!body.InEventBody()) ThrowRuxError(ErrorCode::OnlyInBody, "(index)");
  return ScriptValue::Dword(body.Index());
}

ScriptValue Delete(EventBody& body, Call&) {
  if (!body.InEventBody()) ThrowRuxError(ErrorCode::OnlyInBody, "(delete)");
  body.DeleteEvent();
  return {};
}

// The member pointer picks the measure, beat or tick, so one function serves three words.
ScriptValue PartOfTime(const Document& song, uint16_t Mbt::*part, Call& call) {
  const uint32_t time = call.EvalDwordArg(0);
  return ScriptValue::Word(ToMbt(song.CurrentSequence(), time).*part);
}

ScriptValue MakeTime(const Document& song, Call& call) {
  // Separate statements fix the order of evaluation, which C++ leaves open among the arguments of
  // one call. Measures and beats count from 1, ticks from 0.
  const uint16_t measure = call.EvalWordArg(0, 1);
  const uint16_t beat = call.EvalWordArg(1, 1);
  const uint16_t tick = call.EvalWordArg(2);
  return ScriptValue::Dword(SEQMBT2TICK(song.CurrentSequence(), measure, beat, tick));
}

}  // namespace

// bind_front copies what it is given, so the shell, the document and the body are wrapped as
// references. They have to outlive the table. The number in a row is its argument count; `insert`
// and `sendMIDI` check theirs themselves.
BuiltinTable SongWords(Shell& shell, EventBody& body) {
  using std::bind_front, std::ref;
  const auto song = std::cref(shell.document);
  return {
      {"forEachEvent", {1, bind_front(ForEachEvent, ref(body))}},
      {"index", {0, bind_front(Index, ref(body))}},
      {"delete", {0, bind_front(Delete, ref(body))}},
      {"insert", {kAnyCount, bind_front(Insert, ref(shell), ref(body))}},
      {"sendMIDI", {kAnyCount, SendMidi}},
      {"meas", {1, bind_front(PartOfTime, song, &Mbt::measure)}},
      {"beat", {1, bind_front(PartOfTime, song, &Mbt::beat)}},
      {"tick", {1, bind_front(PartOfTime, song, &Mbt::tick)}},
      {"makeTime", {3, bind_front(MakeTime, song)}},
  };
}

}  // namespace lumarok::rux
