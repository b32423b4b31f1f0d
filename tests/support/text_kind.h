#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include <qezseq.h>

namespace test {

// A kind of event whose payload is a text, as the program has one. In a MIDI file it is a text meta
// event. All is static, because kind procedures have no context of their own.
class TextKind {
 public:
  // The payloads that have not been released.
  static inline std::map<uint32_t, std::string> texts;

  static uint8_t Register(const char* name = "Text") {
    return SEQREGISTEREVENTKIND(name, Proc, kKindNotPlayed);
  }

  static EventRecord Event(uint8_t kind, uint32_t time, std::string text) {
    auto event = EventRecord::Make(time, kind);
    Attach(event, std::move(text));
    return event;
  }

  // Throws for a payload that has been released, or never was one.
  static const std::string& TextOf(const EventRecord& event) { return texts.at(event.Payload()); }

 private:
  static constexpr uint8_t kTextMeta = 0x01;

  static void Attach(EventRecord& event, std::string text) {
    event.SetPayload(texts.empty() ? 1 : texts.rbegin()->first + 1);
    texts[event.Payload()] = std::move(text);
  }

  template <typename Length>
  static bool Load(EventRecord& event, HFILE file) {
    Length length = 0;
    SEQIOREAD(file, &length, sizeof length);
    std::string text(length, ' ');
    SEQIOREAD(file, text.data(), length);
    Attach(event, std::move(text));
    return true;
  }

  template <typename Length>
  static bool Save(const std::string& text, HFILE file) {
    const auto length = static_cast<Length>(text.size());
    return SEQIOWRITE(file, &length, sizeof length) &&
           SEQIOWRITE(file, text.data(), length) == length;
  }

  // For a MIDI file it cuts a text to a length of one byte, and declines an empty one.
  static uint16_t Proc(KindMessage message, EventRecord* event, HFILE file) noexcept {
    switch (message) {
      case KindMessage::Copy:
        Attach(*event, TextOf(*event));
        return true;
      case KindMessage::Release:
        TextOf(*event);
        return texts.erase(event->Payload());
      case KindMessage::Load:
        return Load<uint32_t>(*event, file);
      case KindMessage::Save:
        return Save<uint32_t>(TextOf(*event), file);
      case KindMessage::LoadMidi:
        return file == kQueryOnly ? event->status == kTextMeta : Load<uint8_t>(*event, file);
      case KindMessage::SaveMidi:
        if (file == kQueryOnly) return !TextOf(*event).empty();
        return SEQIOWRITE(file, "\xFF\x01", 2) &&
               Save<uint8_t>(TextOf(*event).substr(0, kMaxDataByte), file);
      default:
        return true;
    }
  }
};

}  // namespace test
