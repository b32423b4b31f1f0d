#pragma once

#include <cstdint>

#include <QString>

#include <qezseq.h>

#include "app/shell/engine/note_inbox.h"

namespace lumarok {

// Stand-ins for the machine's MIDI devices and timer. Null is the real thing.
struct Hardware {
  platform::MidiSystem* midi = nullptr;
  platform::Timer* timer = nullptr;
};

// The program as the engine's client: it shows the engine's boxes and its dialog, and takes the
// notes that it posts.
class EngineHost {
 public:
  explicit EngineHost(const Hardware& hardware);
  ~EngineHost();
  EngineHost(const EngineHost&) = delete;
  EngineHost& operator=(const EngineHost&) = delete;

  // When this fails the user has been told why.
  bool Open();
  void Close();

  NoteInbox& Notes() { return notes_; }

 private:
  NoteInbox notes_;
  bool open_ = false;
};

// Why the program cannot work with an engine of that version; empty when it can.
QString EngineVersionProblem(uint16_t version);

}  // namespace lumarok
