/*
 * Maps each shared text's identifier to its fixed wording through one switch. A value that matches
 * no case falls out of the switch and yields a null QString.
 */
#include "app/shell/text/string_table.h"

namespace lumarok {

QString LoadString(StringId id) {
  switch (id) {
    case StringId::ProductTitle:
      return "Quorvane Professional";
    case StringId::OutOfMemory:
      return "Out of memory.";
    case StringId::CannotLoadFile:
      return "Cannot load file.";
    case StringId::CannotSaveFile:
      return "Cannot save file.";
    case StringId::NoMatchingEvent:
      return "No event found matching your search criteria.";
    case StringId::NotWhilePlaying:
      return "You cannot do that during playback or recording.";
  }
  return {};
}

}  // namespace lumarok
