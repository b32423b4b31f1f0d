#pragma once

#include <optional>

#include <qezseq.h>

namespace lumarok {

// Starts or ends a note at once, as its track would play it.
enum class NoteEdge { On, Off };
void SendNote(HSTREAM stream, EventRecord note, NoteEdge edge);

// One note at a time that sounds while the user holds it. It ends where it began, even when the
// track's settings have changed since, and at the latest with this object.
class Audition {
 public:
  Audition() = default;
  Audition(const Audition&) = delete;
  Audition& operator=(const Audition&) = delete;
  ~Audition() { Silence(); }

  // In place of the note that was sounding.
  void Sound(HSTREAM stream, EventRecord note);
  void Silence();

 private:
  std::optional<EventRecord> sounding_;
  int port_ = 0;
};

}  // namespace lumarok
