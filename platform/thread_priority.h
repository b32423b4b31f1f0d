#pragma once

namespace platform {

// Names the calling thread (at most 15 characters) and asks for punctual wake-ups and real-time
// scheduling. A refusal is no error: most users have no right to it.
void MakeThisThreadRealTime(const char* name);

}  // namespace platform
