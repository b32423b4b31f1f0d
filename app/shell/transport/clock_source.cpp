/*
 * Translates between the engine's clock source for the current sequence and its place in a fixed
 * table, in both directions.
 */
#include "app/shell/transport/clock_source.h"

#include <algorithm>
#include <array>

#include "app/shell/document/document.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

constexpr std::array<SourceClock, kClockSourceCount> kSources = {
    SourceClock::Internal, SourceClock::MidiClock, SourceClock::Smpte};

}  // namespace

int ClockSourceIndex(const Document& document) {
  const auto found = std::ranges::find(kSources, SEQGETSRCCLOCK(document.CurrentSequence()));
  // A source that the table lacks reads as 0, the same as Internal.
  return found == kSources.end() ? 0 : found - kSources.begin();
}

void SetClockSource(Shell& shell, int index) {
  // An index outside 0 to 2 makes at() throw before the engine, the views or the change count are
  // touched.
  SEQSETSRCCLOCK(shell.document.CurrentSequence(), kSources.at(index));
  shell.views.BroadcastViewNotify({ChangeCode::TransportState});
  shell.document.CountChange();
}

}  // namespace lumarok
