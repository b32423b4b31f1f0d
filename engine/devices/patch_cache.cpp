/*
 * Gathers, for each output port that has a patch cache, the sounds a song can play there and asks
 * the cache to load them. Streams and the metronome add to one set of channel masks per port, with
 * a mask for each patch and each drum key, and that set goes to the device in two calls.
 */
#include "engine/devices/patch_cache.h"

#include <algorithm>

namespace qez {
namespace {

using platform::PatchCache;

constexpr uint8_t kDrumChannel = 9;
constexpr uint16_t kDrumChannelMask = 1 << kDrumChannel;
constexpr uint16_t kEveryChannelMask = 0xFFFF;

struct NeededSounds {
  PatchCache::ChannelMasks patches = {};
  PatchCache::ChannelMasks drum_keys = {};
  uint16_t bank = 0;

  void Add(const Stream& stream) {
    const auto channel = stream.ForcedChannel();
    // Bit n stands for channel n, so a forced channel 9 gives 0x200. With no forced channel the
    // patch is wanted on all sixteen.
    const uint16_t channels = channel ? 1 << *channel : kEveryChannelMask;
    const bool has_patch = stream.params.patch <= kMaxDataByte;
    const bool is_drums = channel == kDrumChannel;

    if (has_patch) patches[stream.params.patch] |= channels;
    // The bank is one above the drum stream's own patch: patch 5 gives 6, no patch gives 0. The
    // last drum stream added decides.
    if (is_drums) bank = has_patch ? stream.params.patch + 1 : 0;
    for (const EventRecord& event : stream.events) {
      if (event.Kind() == EventKind::Patch) patches[event.data1 & kMaxDataByte] |= channels;
      if (is_drums && event.IsNote()) drum_keys[event.data1 & kMaxDataByte] |= kDrumChannelMask;
    }
  }

  void Add(const MetronomeParams& metronome) {
    if (metronome.channel == kDrumChannel && metronome.velocity > 0 && metronome.duration > 0) {
      drum_keys[metronome.key & kMaxDataByte] |= kDrumChannelMask;
    }
  }
};

bool CacheOnPort(const Ports& ports, const Sequence& song, int port, bool keep) {
  PatchCache* cache = ports.outputs[port]->Cache();
  if (!cache) return true;

  NeededSounds needed;
  if (keep) needed = {cache->CachedPatches(), cache->CachedDrumKeys()};
  for (const Stream& stream : song.streams.All()) {
    if (!stream.take.is_take && ports.Reduce(stream.params.port) == port) needed.Add(stream);
  }
  if (song.params.metronome.port == port) needed.Add(song.params.metronome);

  const bool patches_fit = cache->CachePatches(needed.bank, needed.patches);
  return cache->CacheDrumKeys(0, needed.drum_keys) && patches_fit;
}

}  // namespace

bool AnyPortCachesPatches(const Ports& ports) {
  return std::ranges::any_of(ports.outputs, &OutputPort::Cache);
}

bool CachePatches(const Ports& ports, const Sequence& song, int16_t port, bool keep) {
  bool all_fit = true;
  for (int each = 0; each < std::ssize(ports.outputs); ++each) {
    // `&=` evaluates its right side each time, so a full device does not keep the ports after it
    // from loading.
    if (port == kAllPorts || port == each) all_fit &= CacheOnPort(ports, song, each, keep);
  }
  return all_fit;
}

}  // namespace qez
