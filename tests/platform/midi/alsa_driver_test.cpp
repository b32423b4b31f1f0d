/*
 * Checks that port names lose their trailing client and port numbers and the blanks before them,
 * and that names equal after that get a number, as in "#2".
 */
#include "platform/midi/alsa_driver.h"

#include <gmock/gmock.h>

namespace platform {
namespace {

TEST(AlsaDriver, NamesLoseTheirAddressesAndStayDistinct) {
  EXPECT_THAT(StableAlsaNames({"Midi Through:Midi Through Port-0 14:0", "Keys:Keys MIDI 1 24:0",
                               "Keys:Keys MIDI 1  128:10", "Synth:Port 2"}),
              testing::ElementsAre("Midi Through:Midi Through Port-0", "Keys:Keys MIDI 1",
                                   "Keys:Keys MIDI 1 #2", "Synth:Port 2"));
}

}  // namespace
}  // namespace platform
