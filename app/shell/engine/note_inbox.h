#pragma once

#include <cstdint>
#include <functional>
#include <map>

namespace lumarok {

// Where the notes that the engine posts arrive. The engine knows a receiver only by its number, so
// a note for one that has gone is dropped.
class NoteInbox {
 public:
  // The two values of the PostedNote.
  using Handler = std::function<void(uint16_t first, uint32_t second)>;

  class Receiver {
   public:
    Receiver(NoteInbox& inbox, Handler handler) : inbox_(inbox), id_(++inbox.last_id_) {
      inbox_.handlers_[id_] = std::move(handler);
    }
    ~Receiver() { inbox_.handlers_.erase(id_); }
    Receiver(const Receiver&) = delete;
    Receiver& operator=(const Receiver&) = delete;

    // What the engine takes as the window.
    uintptr_t Id() const { return id_; }

   private:
    NoteInbox& inbox_;
    uintptr_t id_;
  };

  void Deliver(uintptr_t id, uint16_t first, uint32_t second) {
    const auto found = handlers_.find(id);
    // A copy, because a handler may destroy its own receiver.
    if (found != handlers_.end()) Handler(found->second)(first, second);
  }

 private:
  std::map<uintptr_t, Handler> handlers_;
  uintptr_t last_id_ = 0;
};

}  // namespace lumarok
