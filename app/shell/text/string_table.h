#pragma once

#include <QString>

namespace lumarok {

// The texts that several modules show. A text that only one shows stands where it is used.
enum class StringId {
  ProductTitle,
  OutOfMemory,
  CannotLoadFile,
  CannotSaveFile,
  NoMatchingEvent,
  NotWhilePlaying,
};

QString LoadString(StringId id);

}  // namespace lumarok
