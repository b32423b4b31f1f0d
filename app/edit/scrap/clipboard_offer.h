#pragma once

#include <QPointer>

class QMimeData;

namespace lumarok {

class ScrapBuffer;

inline constexpr char kNativeClipFormat[] = "CF_QEZSEQ";
inline constexpr char kMidiFileClipFormat[] = "Standard MIDI File";

// Has the clip buffer on the system clipboard for as long as it lives, or until something else is
// put there. The files are written only when someone asks for them.
class ClipboardOffer {
 public:
  explicit ClipboardOffer(const ScrapBuffer& buffer);
  ~ClipboardOffer();
  ClipboardOffer(const ClipboardOffer&) = delete;
  ClipboardOffer& operator=(const ClipboardOffer&) = delete;

 private:
  QPointer<QMimeData> data_;  // The clipboard owns it.
};

}  // namespace lumarok
