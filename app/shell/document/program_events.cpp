/*
 * Stores the data of the program's own events and acts on them when the engine asks. An event
 * record holds only an id, and the map here leads from that id to the bytes. The engine reports
 * playing, copying, releasing, loading and saving through static procedures, which pass the
 * message to Handle on the one registered object. Each event with data has an id of its own, while
 * copies share the bytes behind it. Playing sends a command to MCI or a wave image to the player,
 * whose output the engine fetches through a callback.
 */
#include "app/shell/document/program_events.h"

#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/document/payload_io.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/help/help.h"
#include "app/shell/settings/settings.h"
#include "app/shell/text/conversions.h"
#include "platform/audio/mci.h"
#include "platform/audio/wave_player.h"

namespace lumarok {
namespace {

// The engine gives a kind's procedure no context.
ProgramEvents* registered = nullptr;

void RenderWaves(void* player, float* samples, uint32_t count) {
  static_cast<platform::WavePlayer*>(player)->Render({samples, count});
}

}  // namespace

struct ProgramEvents::Sound {
  // The body runs after the members are built, so the engine gets a finished player. The
  // destructor's body runs before they go, so the engine lets go of the player first.
  Sound() { SEQSETSOUNDSOURCE(RenderWaves, &player); }
  ~Sound() { SEQSETSOUNDSOURCE(nullptr, nullptr); }

  platform::WavePlayer player;
  // Has to be declared after the player it refers to, since members are built in order of
  // declaration.
  platform::MciInterpreter mci{player};
};

ProgramEvents::ProgramEvents(Shell& shell)
    : shell_(shell),
      sound_(std::make_unique<Sound>()),
      mci_kind_(SEQREGISTEREVENTKIND("MCICmd", EventKindProc, 0)),
      wave_kind_(SEQREGISTEREVENTKIND("Wave", EventKindProc, 0)),
      text_kind_(SEQREGISTEREVENTKIND("Text", TextKindProc, kKindNotPlayed)) {
  registered = this;
}

ProgramEvents::~ProgramEvents() {
  // Unregistering comes before the pointer is cleared, because the procedures use the pointer
  // without checking it.
  SEQUNREGISTEREVENTKIND(nullptr);
  registered = nullptr;
}

std::string_view ProgramEvents::DataOf(const EventRecord& event) const {
  const auto found = payloads_.find(event.Payload());
  // The kind is checked as well, because the payload bits of an ordinary event could happen to
  // equal an id in use.
  if (found == payloads_.end() || !event.IsProgramDefined()) return {};
  return *found->second;
}

void ProgramEvents::SetData(EventRecord& event, std::string_view data) {
  // The copy comes first: `data` may be the event's own.
  const EventRecord old = event;
  Attach(event, std::make_shared<std::string>(data));
  // Attach has overwritten the id in the event, so the old one is released through the saved
  // record.
  Release(old);
}

// Does not release what the event had: in a fresh copy of an event, that id still belongs to the
// original. Ids start at 1, which leaves 0 to mean no data.
void ProgramEvents::Attach(EventRecord& event, Data data) {
  if (!data || data->empty()) return event.SetPayload(0);
  payloads_[++last_payload_] = std::move(data);
  event.SetPayload(last_payload_);
}

void ProgramEvents::Release(const EventRecord& event) {
  // Erases only this event's id; the bytes live on while copies share them. An event without data
  // erases nothing, and the sound goes on.
  if (payloads_.erase(event.Payload()) && event.status == wave_kind_) StopSound();
}

bool ProgramEvents::Load(EventRecord& event, std::optional<std::string> data) {
  if (!data) return false;
  // Commands and texts end at the first NUL, while a wave image is binary and keeps its zeros.
  // Without a NUL, find gives npos and the full size stays.
  if (event.status != wave_kind_) data->resize(std::min(data->size(), data->find('\0')));
  Attach(event, std::make_shared<std::string>(std::move(*data)));
  return true;
}

uint16_t ProgramEvents::EventKindProc(KindMessage message, EventRecord* event, HFILE file) {
  // MCI and wave events refuse both MIDI file messages, so of the three kinds only texts go into
  // MIDI files.
  if (message == KindMessage::LoadMidi || message == KindMessage::SaveMidi) return false;
  return registered->Handle(message, *event, file);
}

uint16_t ProgramEvents::TextKindProc(KindMessage message, EventRecord* event, HFILE file) {
  return registered->Handle(message, *event, file);
}

// The try covers the whole function, so that running out of memory becomes a plain false instead
// of an exception passing through the engine.
bool ProgramEvents::Handle(KindMessage message, EventRecord& event, HFILE file) try {
  const std::string_view data = DataOf(event);
  switch (message) {
    case KindMessage::Play:
      if (event.status == mci_kind_) PerformMciCommand(data);
      if (event.status == wave_kind_) PlayWaveEvent(data);
      break;
    case KindMessage::Copy:
      // The new record still carries the original's id here. Data that is not empty proves that
      // the id is in the map, so at() cannot throw.
      Attach(event, data.empty() ? nullptr : payloads_.at(event.Payload()));
      break;
    case KindMessage::Release:
      Release(event);
      break;
    case KindMessage::Load:
      return Load(event, ReadNativePayload(file));
    case KindMessage::Save:
      return WriteNativePayload(file, data);
    case KindMessage::LoadMidi:
      // A query reads nothing and only tells whether this kind takes the event.
      return file == kQueryOnly ? event.status == kTextMetaType : Load(event, ReadTextMeta(file));
    case KindMessage::SaveMidi:
      if (data.empty() || data.size() > kMaxTextMeta) return false;
      return file == kQueryOnly || WriteTextMeta(file, data);
  }
  return true;
} catch (const std::bad_alloc&) {
  return false;
}

void ProgramEvents::PerformMciCommand(std::string_view command) {
  const std::filesystem::path& song = shell_.document.DocumentPath();
  const platform::MciResult result =
      sound_->mci.Send(command, song.empty() ? shell_.settings.work_dir : song.parent_path());
  if (result.error == platform::MciError::None) {
    if (!result.text.empty()) shell_.status.MsgLine("MCI Result: " + FromSongText(result.text));
    return;
  }

  const QString text = "MCI ERROR: " + FromSongText(platform::MciErrorText(result.error));
  // During playback the error goes to the status line with a beep, and a box appears only when
  // stopped.
  if (shell_.document.playing) {
    shell_.status.MsgLine(text);
    MessageBeep();
  } else {
    const HelpContext context = shell_.help.SetHelpContext(HelpContext::Contents);
    ErrorBox(text);
    shell_.help.SetHelpContext(context);
  }
}

void ProgramEvents::PlayWaveEvent(std::string_view image) {
  // A wave event without data serves to silence the one that is sounding.
  if (image.empty()) return StopSound();
  if (PlaySound(image)) return;
  const QString text = "Cannot play wave event.";
  shell_.document.playing ? shell_.status.MsgLine(text) : ErrorBox(text);
}

bool ProgramEvents::PlaySound(std::string_view image) {
  return sound_->player.Play({reinterpret_cast<const uint8_t*>(image.data()), image.size()});
}

void ProgramEvents::StopSound() {
  sound_->player.Stop();
}

}  // namespace lumarok
