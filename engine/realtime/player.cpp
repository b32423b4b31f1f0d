/*
 * Sends the events of the listed streams when their ticks come. Begin fills the play list, Seek
 * seats the cursors, and PlayDue is then called with the current tick and answers the next one at
 * which there is work. A note's end is queued in a heap as the note goes out; sysex and other
 * events that are not channel messages go to the mailbox instead of the output. Edits find their
 * cursor by stream handle.
 */
#include "engine/realtime/player.h"

#include <algorithm>

#include "engine/realtime/chase.h"

namespace qez {
namespace {

constexpr int64_t kNever = INT64_MAX;
constexpr int kReleaseVelocity = 64;

}  // namespace

Player::Player(const PlayingSong& song, const EventKinds& kinds, const Recorder& recorder,
               Output& output, Mailbox& mailbox)
    : song_(song), kinds_(kinds), recorder_(recorder), output_(output), mailbox_(mailbox) {
  play_list_.reserve(kMaxStreams);  // The timer thread adds the loop takes.
}

void Player::Begin(bool force_note_off) {
  force_note_off_ = force_note_off;
  for (size_t slot = 0; slot < kMaxStreams; ++slot) {
    const Stream* stream = song_.Get().streams.Find(slot);
    if (stream && !stream->params.archived) Add(MakeHandle(song_.Handle(), slot));
  }
}

// The pending note-offs are dropped here, not sent, so EndNotes has to come first if notes are
// sounding. Clearing the list keeps the capacity that the constructor reserved.
void Player::End() {
  play_list_.clear();
  note_offs_.Clear();
  mailbox_.due_banks.Clear();
  mailbox_.due_events.Clear();
}

void Player::Seek(uint32_t tick) {
  EndNotes();
  unplayed_from_ = tick;
  for (PlayCursor& cursor : play_list_) Seat(cursor);
}

void Player::EndNotes() {
  EndNotesUpTo(kNever);
}

void Player::SendStartingSettings() {
  for (const PlayCursor& cursor : play_list_) {
    const Stream& stream = StreamOf(cursor);
    if (stream.params.mute || stream.params.archived) continue;
    for (const StreamParam id : {StreamPatch, StreamVolume, StreamPan}) SendSetting(stream, id);
  }
}

void Player::SendSetting(const Stream& stream, StreamParam id) {
  const int value = stream.GetParam(id);
  const auto channel = value >= 0 ? stream.SettingsChannel() : std::nullopt;
  if (!channel) return;
  const int controller = id == StreamVolume ? kVolumeController : kPanController;
  output_.SeqSendShort(
      output_.Reduce(stream.params.port),
      id == StreamPatch ? ShortMessage::Make(EventKind::Patch, *channel, value)
                        : ShortMessage::Make(EventKind::Controller, *channel, controller, value));
}

void Player::SendChased(uint32_t tick) {
  // One chase per open port, fed by the unmuted streams that end up there, since streams sent to
  // the same output share its channels.
  for (int port = output_.PortCount() - 1; port >= 0; --port) {
    Chase chase(tick);
    for (const PlayCursor& cursor : play_list_) {
      const Stream& stream = StreamOf(cursor);
      if (!stream.params.mute && output_.Reduce(stream.params.port) == port) chase.Search(stream);
    }
    chase.Send(output_, port);
  }
}

int64_t Player::PlayDue(uint32_t now) {
  // Ends come before starts: a note that stops at 480 is released before the same key is struck
  // again at 480.
  EndNotesUpTo(now);
  int64_t next_due = kNever;
  for (PlayCursor& cursor : play_list_) {
    const Stream& stream = StreamOf(cursor);
    auto time = cursor.NextTime(stream);
    for (; time && *time <= now; time = cursor.NextTime(stream)) {
      const EventRecord event = cursor.Take(stream, EndlessUntil());
      // A muted stream's cursor moves on all the same, so unmuting it does not let loose a flood
      // of old events.
      if (!stream.params.mute) Dispatch(cursor, event, now);
    }
    next_due = std::min(next_due, time.value_or(kNever));
  }
  unplayed_from_ = int64_t{now} + 1;
  return note_offs_.Empty() ? next_due : std::min(next_due, note_offs_.Earliest().time);
}

bool Player::HasFinished() const {
  return note_offs_.Empty() && std::ranges::none_of(play_list_, [&](const PlayCursor& cursor) {
           return cursor.NextTime(StreamOf(cursor)).has_value();
         });
}

void Player::EventInserted(HSTREAM stream, uint32_t index) {
  if (PlayCursor* cursor = FindCursor(stream)) {
    cursor->EventInserted(StreamOf(*cursor), index, unplayed_from_);
  }
}

void Player::EventDeleted(HSTREAM stream, uint32_t index) {
  if (PlayCursor* cursor = FindCursor(stream)) {
    cursor->EventDeleted(StreamOf(*cursor), index, EndlessUntil());
  }
}

void Player::EventsRearranged(HSTREAM stream) {
  if (PlayCursor* cursor = FindCursor(stream)) Seat(*cursor);
}

// Needed before the stream is gone, since StreamOf does not check its lookup. Notes already
// sounding still end, as the queued note-offs carry their own port and message.
void Player::StreamLeaving(HSTREAM stream) {
  std::erase_if(play_list_, [&](const PlayCursor& cursor) { return cursor.Handle() == stream; });
}

const Stream& Player::StreamOf(const PlayCursor& cursor) const {
  return *song_.Get().streams.Find(SlotOf(cursor.Handle()));
}

PlayCursor* Player::FindCursor(HSTREAM stream) {
  const auto found = std::ranges::find(play_list_, stream, &PlayCursor::Handle);
  return found == play_list_.end() ? nullptr : &*found;
}

void Player::Seat(PlayCursor& cursor) {
  cursor.Seek(StreamOf(cursor), song_.Get().meters, unplayed_from_, EndlessUntil());
}

int64_t Player::EndlessUntil() const {
  // While recording, endless streams go on past the song's end; otherwise no new pass begins
  // there.
  return recorder_.IsRecording() ? kNever : song_.Get().end;
}

void Player::EndNotesUpTo(int64_t time) {
  while (!note_offs_.Empty() && note_offs_.Earliest().time <= time) {
    const PendingNoteOff note_off = note_offs_.Pop();
    output_.SeqSendShort(note_off.port, note_off.message);
  }
}

void Player::Dispatch(const PlayCursor& cursor, const EventRecord& event, uint32_t now) {
  if (event.IsChannelEvent()) {
    PlayChannelEvent(StreamOf(cursor), event, now);
  } else if (event.Kind() == EventKind::Sysx) {
    mailbox_.due_banks.Push(event.data1);
  } else if (kinds_.IsPlayed(event.status)) {
    mailbox_.due_events.Push({cursor.Handle(), event});
  }
}

void Player::PlayChannelEvent(const Stream& stream, const EventRecord& event, uint32_t now) {
  const StreamParams& params = stream.params;
  const int port = output_.Reduce(params.port);
  const int channel = stream.ForcedChannel().value_or(event.Channel());
  const ShortMessage message = ShortMessage::Make(event.Kind(), channel, event.data1, event.data2)
                                   .Shifted(params.key_offset, params.velocity_offset);
  if (message.Kind() == EventKind::Controller && message.data1 == params.recorded_controller) {
    return;
  }

  output_.SeqSendShort(port, message);
  if (!message.IsNoteOn()) return;
  // With no duration, or no room to remember the end, the note is released at once rather than
  // left hanging.
  if (event.duration == 0 || note_offs_.Full()) {
    output_.SeqSendShort(port, NoteOffFor(message));
  } else {
    // Counted from now, not from the event's own time: a 50-tick note due at 100 but played at 103
    // ends at 153, at full length.
    note_offs_.Push({int64_t{now} + event.duration, port, NoteOffFor(message)});
  }
}

// The note comes in already shifted and on its final channel, so the release hits the key that was
// really sent.
ShortMessage Player::NoteOffFor(ShortMessage note) const {
  return force_note_off_
             ? ShortMessage::Make(EventKind::NoteOff, note.Channel(), note.data1, kReleaseVelocity)
             : ShortMessage::Make(EventKind::Note, note.Channel(), note.data1);
}

}  // namespace qez
