// The border of the sequencer engine QEZSEQ30: its records, constants and exports.
//
// The exports have C linkage and never throw. They are called from one thread at a time, and every
// callback runs on the thread of the call that causes it. Unless a comment says otherwise a
// uint16_t result is 1 for done and 0 for refused, and a bad handle or a missing pointer gives the
// failure result. Song text is Windows-1252; paths and device names are the system's own bytes.
//
// Order of calls: SEQGETVERSION, SEQSETHOST (optional), SEQOPEN, anything else, SEQCLOSE.
#pragma once

#include <algorithm>
#include <cstdint>

namespace platform {
class MidiSystem;
class Timer;
}  // namespace platform

// ---- Handles. 0 is "none" or "failed".

using HSEQ = uint16_t;     // A sequence, 1..8.
using HSTREAM = uint16_t;  // HSEQ << 8 | slot.
using HSYSX = uint16_t;    // HSEQ << 8 | slot.
using HMEMORY = uint32_t;  // A block of bytes that the engine keeps for the client.
using HFILE = uint16_t;    // The song file that is being read or written.

constexpr HSEQ SequenceOf(uint16_t stream_or_bank) {
  return stream_or_bank >> 8;
}

// ---- Limits

inline constexpr uint16_t kEngineVersion = 0x0300;
inline constexpr int kMaxSequences = 8;
inline constexpr int kMaxStreams = 256;
inline constexpr int kMaxSysxBanks = 256;
inline constexpr int kMaxEventKinds = 16;
inline constexpr int kMaxPorts = 16;
inline constexpr int kMidiChannels = 16;
inline constexpr int kMaxDataByte = 127;
inline constexpr int kMaxStreamName = 128;
inline constexpr uint32_t kMaxTime = 0xFFFFFF;
inline constexpr uint16_t kMaxDuration = 0xFFFF;

inline constexpr uint16_t kClocksPerQuarter = 24;  // Every resolution is a multiple of this.
inline constexpr uint16_t kDefaultPpq = 120;
inline constexpr uint16_t kMaxPpq = 480;

// Beats per minute times 100.
inline constexpr uint16_t kMinTempo = 1000;
inline constexpr uint16_t kMaxTempo = 25000;
inline constexpr uint16_t kDefaultTempo = 10000;

using TempoRatio = uint8_t;  // In 64ths.
inline constexpr TempoRatio kUnitTempoRatio = 64;
inline constexpr int kTempoRatios = 3;

inline constexpr uint16_t kDropFrameFps = 29;  // Stands for 30 drop-frame beside 24, 25 and 30.

// ---- Events

enum class EventKind : uint8_t {
  NoteOff = 0x80,  // On the wire only: a stored note has a duration instead.
  Note = 0x90,
  KeyAftertouch = 0xA0,
  Controller = 0xB0,
  Patch = 0xC0,
  ChannelAftertouch = 0xD0,
  Wheel = 0xE0,
  Sysx = 0xF0,  // Data 1 is the number of a bank.
  // 1..16 are the kinds given out by SEQREGISTEREVENTKIND.
};

enum ControllerNumber : uint8_t {
  kModulationController = 1,
  kVolumeController = 7,
  kPanController = 10,
  kSustainController = 64,
  kResetControllers = 121,
  kLocalControl = 122,
  kAllNotesOff = 123,
};

constexpr uint8_t StatusByte(EventKind kind, int channel = 0) {
  return static_cast<uint8_t>(kind) | (channel & 0x0F);
}

// Eight bytes, the same in a stream and across the border. The setters saturate.
struct EventRecord {
  uint8_t time_bytes[3] = {};
  uint8_t status = 0;  // The kind, with the channel in the low half for a channel event.
  uint8_t data1 = 0;
  uint8_t data2 = 0;
  uint16_t duration = 0;

  static constexpr EventRecord Make(int64_t time, uint8_t status, uint8_t data1 = 0,
                                    uint8_t data2 = 0, int64_t duration = 0) {
    EventRecord event{.status = status, .data1 = data1, .data2 = data2};
    event.SetTime(time);
    event.SetDuration(duration);
    return event;
  }

  constexpr uint32_t Time() const {
    return time_bytes[0] | time_bytes[1] << 8 | time_bytes[2] << 16;
  }
  constexpr void SetTime(int64_t time) {
    time = std::clamp<int64_t>(time, 0, kMaxTime);
    time_bytes[0] = static_cast<uint8_t>(time);
    time_bytes[1] = static_cast<uint8_t>(time >> 8);
    time_bytes[2] = static_cast<uint8_t>(time >> 16);
  }
  constexpr void SetDuration(int64_t ticks) {
    duration = static_cast<uint16_t>(std::clamp<int64_t>(ticks, 0, kMaxDuration));
  }

  constexpr bool IsChannelEvent() const { return status >= 0x90 && status < 0xF0; }
  constexpr bool IsProgramDefined() const { return status >= 1 && status <= kMaxEventKinds; }
  constexpr bool IsNote() const { return Kind() == EventKind::Note; }
  constexpr EventKind Kind() const { return EventKind(IsChannelEvent() ? status & 0xF0 : status); }
  constexpr uint8_t Channel() const { return status & 0x0F; }
  // Leaves events that have no channel alone.
  constexpr void SetChannel(int channel) {
    if (IsChannelEvent()) status = StatusByte(Kind(), channel);
  }

  // For a program-defined kind the last four bytes are the client's id of its data; 0 is no data.
  constexpr uint32_t Payload() const { return data1 | data2 << 8 | uint32_t{duration} << 16; }
  constexpr void SetPayload(uint32_t id) {
    data1 = static_cast<uint8_t>(id);
    data2 = static_cast<uint8_t>(id >> 8);
    duration = static_cast<uint16_t>(id >> 16);
  }

  constexpr bool operator==(const EventRecord&) const = default;
};
static_assert(sizeof(EventRecord) == 8);

// ---- Program-defined event kinds

enum class KindMessage : uint16_t {
  Play = 1,      // The event is due.
  Copy = 2,      // Replace the payload by a copy of it; 0 when that fails.
  Release = 3,   // The event is gone.
  Load = 4,      // Native song: read a 32-bit length and the data with SEQIOREAD, set the payload.
  Save = 5,      // Native song: write the same with SEQIOWRITE.
  LoadMidi = 6,  // MIDI file: with kQueryOnly, "is the meta type in `status` yours?"; then read it.
  SaveMidi = 7,  // MIDI file: with kQueryOnly, "will you write this?"; then write its bytes.
};
inline constexpr HFILE kQueryOnly = 0xFFFF;

// Answers 1 to a message it does not handle.
using EventKindProc = uint16_t (*)(KindMessage message, EventRecord* event, HFILE file);

enum EventKindFlags : uint32_t {
  kKindNotPlayed = 1,
  kKindHasNoData = 2,  // It is not asked to copy or release.
};

// ---- Sequence parameters

enum class SequenceParam : uint16_t {
  SearchBack = 1,
  ZeroControllers,
  ChasePending,
  SendSongPosition,
  SendContinue,
  SyncOut,
  ThruMode,
  ThruPort,
  ThruChannel,  // -1 keeps the incoming channel.
  ThruKeyOffset,
  ThruVelOffset,
  LocalOnPort,  // Of the whole engine: the handle is ignored. -1 is none.
  MetroPlayback,
  MetroRecording,
  MetroAccent,
  MetroCountIn,
  MetroPort,
  MetroChannel,
  MetroKey,
  MetroVelocity,
  MetroDuration,  // In MIDI clocks.
  MetroBeep,      // Of the whole engine: the handle is ignored.
  StopAtEnabled,
  RewindToEnabled,
  AutoRestart,
  RewindToTime,
  StopAtTime,
  RecordFilterMask,  // Bit n lets the status 0x80 + 0x10 * n be recorded.
  SppLocateDelay,    // In units of 54 ms.
  MediaPlayerMark,
  MidiFileFormat,
  RecordChannels,  // Bit n is channel n.
};

enum ThruSetting : uint8_t { kThruNone, kThruManual, kThruAutomatic };
inline constexpr uint8_t kDefaultRecordFilter = 0xDB;

enum class SourceClock : uint16_t { Internal = 0, MidiClock = 1, Smpte = 3 };

// ---- Stream parameters

enum StreamParam : uint16_t {
  StreamKeyOffset,
  StreamVelOffset,
  StreamTimeOffset,
  StreamPort,
  StreamChannel,  // This one, patch, volume, pan and the recorded controller read -1 when unset.
  StreamPatch,
  StreamVolume,
  StreamMute,
  StreamArchive,
  StreamLoopCount,
  StreamPan,
  StreamTrackNumber,
  StreamRecController,
  StreamRecOverwrite,
  StreamRecStart,
  StreamRecEnd,
};

inline constexpr uint8_t kUnset = 255;  // What -1 is in a byte.
inline constexpr uint16_t kEndlessLoop = 9999;

#pragma pack(push, 2)
struct StreamParamBlock {
  uint16_t size = sizeof(StreamParamBlock);
  int8_t key_offset = 0;
  int8_t velocity_offset = 0;
  int32_t time_offset = 0;
  uint16_t track_number = 0;
  uint8_t port = 0;
  uint8_t channel = kUnset;
  uint8_t patch = kUnset;
  uint8_t volume = kUnset;
  uint8_t pan = kUnset;
  uint8_t unused = 0;
  uint16_t mute = 1;
  uint16_t archived = 0;
  uint16_t loop_count = 1;
};
#pragma pack(pop)
static_assert(sizeof(StreamParamBlock) == 22);

enum class SeekOrigin : uint16_t { Start, Current, BackFromEnd };

// ---- Meters

// Beats per measure in the low byte, log2 of the beat unit in the high byte.
using MeterWord = uint16_t;
inline constexpr MeterWord kCommonTime = 0x0204;

constexpr MeterWord MakeMeter(uint8_t beats, uint8_t unit_log2) {
  return static_cast<MeterWord>(unit_log2 << 8 | beats);
}
// These take a MeterWord or what SEQGETMETER answers.
constexpr uint8_t BeatsOf(uint32_t meter) {
  return static_cast<uint8_t>(meter);
}
constexpr uint8_t UnitLog2Of(uint32_t meter) {
  return static_cast<uint8_t>(meter >> 8);
}
// Sharps, or flats when negative, from what SEQGETMETER answers.
constexpr int8_t KeyOf(uint32_t meter_and_key) {
  return static_cast<int8_t>(meter_and_key >> 16);
}

enum class Rounding : int16_t { Down = -1, Nearest = 0, Up = 1 };  // Only the sign counts.

// ---- Sysx banks

enum SysxBankParam : uint16_t { BankAutoSend = 1, BankNumber, BankPort };
inline constexpr uint8_t kSysxStart = 0xF0;
inline constexpr uint8_t kSysxEnd = 0xF7;

enum class HexResult : uint16_t { Ok, NoSysxStart, NoSysxEnd, Failed, BadCharacter };

// SEQRECEIVESYSXBANK answers one of these, or any other nonzero answer of its procedure.
enum SysxReceiveResult : int16_t {
  kSysxReceived = 1,
  kSysxMalformed = -1,
  kSysxNothingReceived = -2,
  kSysxBadArgument = -3,
  kSysxNoMemory = -4,
};

// ---- Results

enum class OpenResult : uint16_t { Opened, Asleep, OutOfMemory, StartFailed };
enum class SleepResult : uint16_t { Asleep, AlreadyAsleep, OtherClients, Running };
enum class WakeResult : uint16_t { Awake, StartFailed, NotAsleep };
enum class IdleResult : uint16_t { Nothing, Ended, StandbyStarted };
enum class ConfigResult : uint16_t { EngineLost, OutOfMemory, Unchanged, Changed };

enum class FileError : uint16_t {
  None,
  OutOfMemory,
  ReadWrite,
  General,
  NotNativeSong,
  NotMidiFile,
  MidiFileFormat,  // Neither format 0 nor 1.
  CannotOpen,
  NotSysx,
  CannotRead,
  CannotWrite,
};

inline constexpr char kNativeSongMagic[] = "QUORVANE";

// ---- Callbacks. Each enumeration ends with one call whose arguments, but for lParam, are all 0.

using StreamEnumProc = void (*)(HSEQ sequence, HSTREAM stream, uintptr_t lParam);
using SysxEnumProc = void (*)(HSEQ sequence, HSYSX bank, uintptr_t lParam);
// The last call of these two has an lParam of 0 as well. The time is in microseconds times PPQ.
using TempoEnumProc = void (*)(HSEQ sequence, uint16_t index, uint32_t tick, uint16_t tempo,
                               uint32_t time_high, uint32_t time_low, uintptr_t lParam);
using MeterEnumProc = void (*)(HSEQ sequence, uint16_t index, uint32_t tick, uint16_t measure,
                               uint16_t key_byte, MeterWord meter, uintptr_t lParam);

enum class StartWait : uint16_t {
  CountIn = 1,  // a: the whole beats still to come.
  ForMidiClock,
  ForSmpte,
  Chasing,  // a: seconds << 8 | frames, b: hours << 8 | minutes.
  KeepAlive,
};
// A nonzero answer from any of these three cancels or ends the wait.
using StartWaitProc = uint16_t (*)(StartWait code, uint16_t a, uint16_t b);
using SysxSendProc = uint16_t (*)(uint32_t bytes_sent);
using SysxReceiveProc = int16_t (*)(uint32_t bytes_received, uint32_t free_memory);

inline constexpr int16_t kAllPorts = -1;
inline constexpr uint16_t kAllChannels = 255;
inline constexpr int16_t kNoShiftKey = -1;
inline constexpr int16_t kControllerShiftKey = 128;  // Plus the controller's number.
inline constexpr int kPortNameSize = 512;            // What SEQGETPORTNAME may fill.

// ---- The "MIDI Devices" dialog: the host shows this record, and DLGPROC holds its rules.

enum class DeviceControl : uint16_t {
  None = 0,
  Ok = 1,
  Cancel = 2,
  Inputs = 101,
  Outputs = 102,
  MoveToTop = 103,
  SyncPort = 104,
  Stats = 105,
  Low = 107,
  Medium = 108,
  High = 109,
  Custom = 110,
  Period = 111,
  Resolution = 112,
};

struct DeviceListItem {
  const char* name;
  uint16_t selected;
};

struct DeviceDialog {
  DeviceListItem* inputs;
  DeviceListItem* outputs;
  uint16_t input_count;
  uint16_t output_count;
  char sync_port[16];
  char period[16];  // This edit and the next are enabled only while `precision` is Custom.
  char resolution[16];
  DeviceControl precision;  // The radio button that is checked.
  DeviceControl focus;      // Where DLGPROC wants the focus, or None.
};

enum class DialogState : uint16_t { Open, Accepted, Cancelled };

// ---- The host

enum class MessageStyle : uint16_t {
  Stop,          // A stop icon and OK.
  WarningYesNo,  // A warning icon, Yes and No, with No preselected.
};

enum class PostedNote : uint16_t {
  StepRecordNote = 1124,     // first: the step-record buffer, second: its event count.
  RemoteControlNote = 1125,  // first: the key.
};

// What the engine needs from its client. Every member may be null: the engine then writes its
// messages to stderr, answers its own questions with "go on" and uses the real devices and timer.
struct SeqHost {
  void* context = nullptr;
  // Answers nonzero for Yes.
  uint16_t (*show_message)(void* context, const char* caption, const char* text,
                           MessageStyle style) = nullptr;
  // Shows the dialog until DLGPROC answers something other than Open. After each change by the user
  // the host updates the record, calls DLGPROC with the control and shows the record again.
  void (*run_device_dialog)(void* context, uintptr_t parent, DeviceDialog* dialog) = nullptr;
  // Called from SEQDELIVERNOTES.
  void (*deliver_note)(void* context, uintptr_t window, PostedNote note, uint16_t first,
                       uint32_t second) = nullptr;
  platform::MidiSystem* midi = nullptr;
  platform::Timer* timer = nullptr;
};

// Adds `count` interleaved stereo samples at 44,100 Hz to `samples`. Runs on the audio thread.
using SoundSourceProc = void (*)(void* context, float* samples, uint32_t count);

#pragma GCC visibility push(default)
extern "C" {

// ---- Lifetime

uint16_t SEQGETVERSION();
// Copies `host`; null is none. Refused while the engine is open.
uint16_t SEQSETHOST(const SeqHost* host);
OpenResult SEQOPEN(uint16_t reserved1, uint16_t reserved2);
// Destroys the process's sequences and event kinds. The last one releases the devices.
uint16_t SEQCLOSE();
// Release and take again the devices and the timer; the sequences stay.
SleepResult SEQSLEEP();
WakeResult SEQWAKE();

// ---- Sequences

HSEQ SEQCREATESEQ(uint16_t reserved1, uint16_t reserved2);
uint16_t SEQDESTROYSEQ(HSEQ sequence);
uint16_t SEQSETSEQPARAM(HSEQ sequence, SequenceParam id, int32_t value);
int32_t SEQGETSEQPARAM(HSEQ sequence, SequenceParam id);
// Rescales everything that is timed in the sequence.
uint16_t SEQSETPPQ(HSEQ sequence, uint16_t ppq);
uint16_t SEQGETPPQ(HSEQ sequence);
uint16_t SEQGETMAXPPQ();
uint32_t SEQRESCALETIME(uint32_t ticks, uint16_t from_ppq, uint16_t to_ppq);

// ---- Memory

uint32_t SEQHUGEMEMCPY(void* destination, const void* source, uint32_t count);
// Blocks carry song files to and from memory. The client frees those it makes and is given.
HMEMORY SEQMEMCREATE(const void* data, uint32_t size);
const void* SEQMEMDATA(HMEMORY block);
uint32_t SEQMEMSIZE(HMEMORY block);
uint16_t SEQMEMFREE(HMEMORY block);

// ---- Streams. A new stream is muted.

HSTREAM SEQCREATESTREAM(HSEQ sequence, uint16_t reserved1, uint16_t reserved2);
uint32_t SEQDESTROYSTREAM(HSTREAM stream);
// In slot order, without record buffers and takes. Sequence 0 is all of them.
uint16_t SEQENUMSTREAMS(HSEQ sequence, StreamEnumProc proc, uintptr_t lParam);
HSTREAM SEQADOPTSTREAM(HSEQ destination, HSTREAM source);
HSTREAM SEQCLONESTREAM(HSEQ destination, HSTREAM source, uint16_t with_params);
uint32_t SEQCLONESTREAMPARAMS(HSTREAM destination, HSTREAM source);
// The events of `a` and the first `max_b` of `b` moved by `offset_b`, with the parameters of `a`.
// Either may be 0. After a success a consumed source is gone; after a failure nothing has changed.
HSTREAM SEQMERGESTREAMS(HSEQ destination, HSTREAM a, uint16_t consume_a, HSTREAM b,
                        uint16_t consume_b, uint32_t max_b, uint32_t offset_b);

uint16_t SEQSETSTREAMPARAM(HSTREAM stream, StreamParam id, int32_t value);
int32_t SEQGETSTREAMPARAM(HSTREAM stream, StreamParam id);
uint16_t SEQGETSTREAMALLPARAMS(HSTREAM stream, StreamParamBlock* block);
uint16_t SEQSETSTREAMNAME(HSTREAM stream, const char* name);
// Like the other name getters: cuts to fit, terminates, and answers the number of characters.
uint16_t SEQGETSTREAMNAME(HSTREAM stream, char* buffer, uint16_t size);

// ---- Events. A stream has one position, 0..length, at which the single-event calls work.

uint32_t SEQSTREAMLEN(HSTREAM stream);
uint32_t SEQSTREAMDUR(HSTREAM stream);  // The time of the last event.
uint32_t SEQTELL(HSTREAM stream);
uint16_t SEQEOS(HSTREAM stream);  // 1 also for a bad handle, so that loops end.
uint32_t SEQSEEK(HSTREAM stream, SeekOrigin whence, int32_t offset);
uint16_t SEQNXTEVT(HSTREAM stream);
uint16_t SEQGETEVT(HSTREAM stream, EventRecord* event);
uint16_t SEQGETEVTCOPY(HSTREAM stream, EventRecord* event);  // With a payload of the caller's own.
uint32_t SEQEVTATTIMEGE(HSTREAM stream, uint32_t tick);
uint32_t SEQEVTATTIMEGT(HSTREAM stream, uint32_t tick);
uint16_t SEQMEASHASEVTS(HSTREAM stream, uint16_t measure);

// Putting and inserting take over the event's payload and do not sort.
uint16_t SEQPUTEVT(HSTREAM stream, const EventRecord* event);
uint16_t SEQINSEVT(HSTREAM stream, const EventRecord* event);
uint16_t SEQDELEVT(HSTREAM stream);
// Answers the new index, which is ahead of other events of that time; the position follows.
uint32_t SEQMOVEEVT(HSTREAM stream, uint32_t tick);

uint16_t SEQINSERTRANGE(HSTREAM destination, uint32_t index, HSTREAM source);
// Answers 1 after a deletion, else `first` (0 for an empty stream).
uint32_t SEQDELETERANGE(HSTREAM stream, uint32_t first, uint32_t end);
// Answers the index of the first event moved.
uint32_t SEQDISPLACELATER(HSTREAM stream, uint32_t from_tick, uint32_t ticks);
uint32_t SEQDISPLACEEARLIER(HSTREAM stream, uint32_t from_tick, uint32_t ticks);
uint16_t SEQTEMPORALSORT(HSTREAM stream);  // Stable.

// ---- Program-defined event kinds

// Answers the kind, 1..16. The name has 1 to 16 characters.
uint16_t SEQREGISTEREVENTKIND(const char* name, EventKindProc proc, uint32_t flags);
uint16_t SEQUNREGISTEREVENTKIND(const char* name);  // Null: all of them.
uint16_t SEQCALLEVENTPROC(KindMessage message, EventRecord* event, HFILE file);

// ---- Tempo map

uint16_t SEQGETMINTEMPO();
uint16_t SEQGETMAXTEMPO();
uint16_t SEQCLEARTEMPOMAP(HSEQ sequence, uint16_t tempo);  // Also resets frame rate and offset.
uint16_t SEQRECALCTEMPOMAP(HSEQ sequence);
uint16_t SEQGETTEMPOMAPLEN(HSEQ sequence);
uint16_t SEQTEMPOIXBYTICK(HSEQ sequence, uint32_t tick);
int16_t SEQGETTEMPOATIX(HSEQ sequence, uint16_t index, uint32_t* tick);  // -1 past the end.
uint16_t SEQGETTEMPO(HSEQ sequence, uint32_t tick);
uint16_t SEQSETTEMPO(HSEQ sequence, uint32_t tick, uint16_t tempo);  // Of the entry in force.
uint16_t SEQINSTEMPO(HSEQ sequence, uint32_t tick, uint16_t tempo);
uint16_t SEQDELTEMPO(HSEQ sequence, uint32_t tick);  // Follow with SEQRECALCTEMPOMAP.
uint16_t SEQENUMTEMPOS(HSEQ sequence, uint32_t from_tick, uint32_t thru_tick, TempoEnumProc proc,
                       uintptr_t lParam);
uint32_t SEQSWAPTEMPOMAPS(HSEQ a, HSEQ b);
// The copy exports take both ends of the range, and a destination of 0 only cuts. `found` (it may
// be null) learns whether anything starts in the range. A failed copy cuts nothing. A map keeps its
// first entry unless closing the gap brings another there.
uint16_t SEQTEMPOCOPY(HSEQ source, HSEQ destination, uint32_t from_tick, uint32_t thru_tick,
                      uint16_t cut, uint16_t close_gap, uint16_t* found);
// Entries from `at_tick` on move later (`insert`) or are replaced through at_tick + length * count.
// As in a copy, the destination takes the source's frame rate and offset.
uint16_t SEQTEMPOPASTE(HSEQ source, HSEQ destination, uint32_t at_tick, uint32_t length,
                       uint16_t count, uint16_t insert);

uint16_t SEQGETTEMPORATIO(HSEQ sequence, uint16_t index);
uint16_t SEQSETTEMPORATIO(HSEQ sequence, uint16_t index, uint16_t ratio);
uint16_t SEQSELECTTEMPORATIO(HSEQ sequence, uint16_t index);
uint16_t SEQWHICHTEMPORATIO(HSEQ sequence);
char* SEQTEMPORATIO2STR(uint16_t ratio, char* buffer);  // 5 bytes.

// ---- SMPTE time

uint16_t SEQSETFPS(HSEQ sequence, uint16_t fps);
uint16_t SEQGETFPS(HSEQ sequence);
uint16_t SEQSETFRAMEOFS(HSEQ sequence, uint32_t frame);
uint32_t SEQGETFRAMEOFS(HSEQ sequence);
uint32_t SEQTICK2FRAME(HSEQ sequence, uint32_t tick);
uint32_t SEQFRAME2TICKRNDOPT(HSEQ sequence, uint32_t frame, Rounding rounding);
void SEQFRAME2HMSF(HSEQ sequence, uint32_t frame, uint16_t* hours, uint16_t* minutes,
                   uint16_t* seconds, uint16_t* frames);
uint32_t SEQHMSF2FRAME(HSEQ sequence, uint16_t hours, uint16_t minutes, uint16_t seconds,
                       uint16_t frames, uint16_t clamp_to_offset);
char* SEQTICK2HMSFSTR(HSEQ sequence, uint32_t tick, char* buffer);  // 12 bytes.
// These two and SEQMBTSTR2MBT overwrite the separators in `text`.
uint16_t SEQHMSFSTR2HMSF(char* text, uint16_t* hours, uint16_t* minutes, uint16_t* seconds,
                         uint16_t* frames);
uint16_t SEQHMSFSTR2MBT(HSEQ sequence, char* text, uint16_t* measure, uint16_t* beat,
                        uint16_t* tick);

// ---- Meter/key map. Measures and beats count from 1.

uint16_t SEQCLEARMETERMAP(HSEQ sequence, int16_t key, MeterWord meter);
uint16_t SEQRECALCMETERMAP(HSEQ sequence);
uint16_t SEQGETMETERMAPLEN(HSEQ sequence);
uint16_t SEQMETERIXBYTICK(HSEQ sequence, uint32_t tick);
// These two answer the MeterWord with the key's byte above it: see BeatsOf, UnitLog2Of and KeyOf.
uint32_t SEQGETMETERATIX(HSEQ sequence, uint16_t index, uint16_t* measure);
uint32_t SEQGETMETER(HSEQ sequence, uint32_t tick);
uint16_t SEQSETMETER(HSEQ sequence, uint32_t tick, int16_t key, MeterWord meter);
uint16_t SEQINSMETER(HSEQ sequence, uint16_t measure, int16_t key, MeterWord meter);
uint16_t SEQDELMETER(HSEQ sequence, uint16_t measure);  // Follow with SEQRECALCMETERMAP.
uint16_t SEQENUMMETERS(HSEQ sequence, uint16_t from_measure, uint16_t thru_measure,
                       MeterEnumProc proc, uintptr_t lParam);
uint32_t SEQSWAPMETERMAPS(HSEQ a, HSEQ b);
// Closing the gap moves `thru_measure`, with an entry that starts there, to `from_measure`.
uint16_t SEQMETERCOPY(HSEQ source, HSEQ destination, uint16_t from_measure, uint16_t thru_measure,
                      uint16_t cut, uint16_t close_gap, uint16_t* found);
uint16_t SEQMETERPASTE(HSEQ source, HSEQ destination, uint16_t at_measure, uint16_t measures,
                       uint16_t count, uint16_t insert);

uint32_t SEQMBT2TICK(HSEQ sequence, uint16_t measure, uint16_t beat, uint16_t tick);
uint16_t SEQTICK2MBT(HSEQ sequence, uint32_t tick, uint16_t* measure, uint16_t* beat,
                     uint16_t* tick_in_beat);
uint16_t SEQTICK2MEAS(HSEQ sequence, uint32_t tick);
char* SEQTICK2MBTSTR(HSEQ sequence, uint32_t tick, char* buffer, uint16_t pad);  // 16 bytes.
uint16_t SEQMBTSTR2MBT(HSEQ sequence, char* text, uint16_t* measure, uint16_t* beat,
                       uint16_t* tick);
uint32_t SEQTICKNEXTMEAS(HSEQ sequence, uint32_t tick);
uint32_t SEQTICKPREVMEAS(HSEQ sequence, uint32_t tick);
uint32_t SEQTICKNEXTBEAT(HSEQ sequence, uint32_t tick);
uint32_t SEQTICKPREVBEAT(HSEQ sequence, uint32_t tick);

// ---- Markers. A locked marker keeps its SMPTE frame when the tempos change.

uint32_t SEQNUMMARKERS(HSEQ sequence);
uint32_t SEQMARKERFORTIME(HSEQ sequence, uint32_t tick);
uint16_t SEQINSMARKER(HSEQ sequence, const char* name, uint32_t tick, uint16_t locked);
uint16_t SEQDELMARKER(HSEQ sequence, uint32_t index);
uint32_t SEQSETMARKERNAME(HSEQ sequence, uint32_t index, const char* name);
uint16_t SEQGETMARKERNAME(HSEQ sequence, uint32_t index, char* buffer, uint16_t size);
// Follow with SEQSORTMARKERS.
uint16_t SEQSETMARKERTIME(HSEQ sequence, uint32_t index, uint32_t tick, uint16_t locked);
uint16_t SEQGETMARKERTIME(HSEQ sequence, uint32_t index, uint32_t* tick, uint16_t* locked);
uint16_t SEQSORTMARKERS(HSEQ sequence, uint16_t reserved1, uint16_t reserved2);
uint32_t SEQSWAPMARKERMAPS(HSEQ a, HSEQ b);
// Along with a locked marker, a destination without a frame offset takes the source's.
uint16_t SEQMARKERCOPY(HSEQ source, HSEQ destination, uint32_t from_tick, uint32_t thru_tick,
                       uint16_t cut, uint16_t close_gap, uint16_t* found);
uint16_t SEQMARKERPASTE(HSEQ source, HSEQ destination, uint32_t at_tick, uint32_t length,
                        uint16_t count, uint16_t insert, uint16_t replace);

// ---- Sysx banks

HSYSX SEQCREATESYSXBANK(HSEQ sequence);
uint16_t SEQDESTROYSYSXBANK(HSYSX bank);
uint16_t SEQEMPTYSYSXBANK(HSYSX bank);
uint16_t SEQENUMSYSXBANKS(HSEQ sequence, SysxEnumProc proc, uintptr_t lParam);
uint16_t SEQSETSYSXBANKPARAM(HSYSX bank, SysxBankParam id, int32_t value);
int32_t SEQGETSYSXBANKPARAM(HSYSX bank, SysxBankParam id);
uint32_t SEQSETSYSXBANKNAME(HSYSX bank, const char* name);
uint16_t SEQGETSYSXBANKNAME(HSYSX bank, char* buffer, uint16_t size);
uint32_t SEQGETSYSXBANKLEN(HSYSX bank);
uint32_t SEQGETSYSXASCLEN(HSYSX bank, uint16_t bytes_per_line);  // The buffer for SEQSYSXBIN2ASC.
uint32_t SEQSYSXBIN2ASC(HSYSX bank, char* buffer, uint16_t bytes_per_line);
// Failed also when all bank slots of the sequence are in use. No failure changes the bank.
HexResult SEQSYSXASC2BIN(HSYSX bank, const char* text, uint32_t* error_offset);

// ---- Baggage: the client's named blocks, saved with the song. Names match in any case.

uint16_t SEQSETBAGGAGE(HSEQ sequence, const char* name, const void* data, uint32_t size);
int32_t SEQGETBAGGAGESIZE(HSEQ sequence, const char* name);  // -1 when there is none.
int32_t SEQGETBAGGAGE(HSEQ sequence, const char* name, void* buffer, uint32_t size);
void* SEQGETBAGGAGEDATAPTR(HSEQ sequence, const char* name);
uint32_t SEQSETBAGGAGESTRING(HSEQ sequence, const char* name, const char* text);
uint32_t SEQGETBAGGAGESTRING(HSEQ sequence, const char* name, const char* fallback, char* buffer,
                             uint32_t size);

// ---- Files. With a null path the memory block is used. A failed save leaves the old file alone.

FileError SEQGETFILEERROR();
HSEQ SEQLOADQUORVANEFILE(const char* path, HMEMORY memory);
uint16_t SEQSAVEQUORVANEFILE(HSEQ sequence, const char* path, HMEMORY* memory);
HSEQ SEQLOADMIDIFILE(const char* path, HMEMORY memory);
uint16_t SEQSAVEMIDIFILE(HSEQ sequence, const char* path, HMEMORY* memory);
uint16_t SEQLOADSYSXBANK(HSYSX bank, const char* path);  // Appends.
uint16_t SEQSAVESYSXBANK(HSYSX bank, const char* path);

// For the procedures of event kinds, during a load or a save.
uint32_t SEQIOREAD(HFILE file, void* buffer, uint32_t count);
uint32_t SEQIOWRITE(HFILE file, const void* data, uint32_t count);
int32_t SEQIOSEEK(HFILE file, int32_t offset, SeekOrigin whence);

// ---- Transport

uint16_t SEQSETPLAYINGSEQ(HSEQ sequence);
uint16_t SEQSETSTANDBYSEQ(HSEQ sequence);
uint16_t SEQSWITCHTOSTANDBYSEQ();
uint16_t SEQSETSRCCLOCK(HSEQ sequence, SourceClock clock);
SourceClock SEQGETSRCCLOCK(HSEQ sequence);
uint32_t SEQGETNOW(HSEQ sequence);
uint32_t SEQSETNOW(HSEQ sequence, uint32_t tick);
uint32_t SEQREWIND(HSEQ sequence);
uint32_t SEQGETEND(HSEQ sequence);  // The time of the last event.
uint32_t SEQSETDUR(HSEQ sequence, uint32_t ticks);
uint32_t SEQGETDUR(HSEQ sequence);
uint16_t SEQEXPIRED();  // 1 while stopped.
uint16_t SEQSTART(StartWaitProc proc, uint32_t* start_position);
uint16_t SEQSTOP();
IdleResult SEQIDLE();  // Call it often while playing.
uint16_t SEQTXMIDIMSG(int16_t port, uint16_t channel, uint16_t status, uint16_t data1,
                      uint16_t data2);

// ---- Recording

void SEQRECORD(uint16_t on);
HSTREAM SEQGETRECORDBUFFER();
uint16_t SEQSETRECORDBUFFERPARAMS(uint16_t track, int16_t key_offset, int16_t velocity_offset);
uint16_t SEQRECORDEVENT(const EventRecord* event);
uint16_t SEQENUMRECORDSTREAMS(StreamEnumProc proc, uintptr_t lParam);  // The takes become yours.
uint16_t SEQCANCELLOOPRECORDTAKE();

HSTREAM SEQSTEPRECSETUP(HSEQ sequence, uintptr_t window);
uint16_t SEQSTEPRECPARAMS(uint32_t tick, uint16_t duration, uint16_t velocity);
uint32_t SEQSTEPRECTERM();
uint32_t SEQRECCOUNT();
uint32_t SEQSETRECCOUNT(uint32_t count);

// ---- Remote control and posted notes

uint16_t SEQSETMIDIMACRO(uintptr_t window, int16_t shift_key);
void SEQCLEARMIDIMACROSHIFT();
// Hands the notes posted since the last call to the host. Call it often, playing or not.
void SEQDELIVERNOTES();

// ---- Devices

ConfigResult SEQCONFIGMIDI(uintptr_t parent);
// `control` was clicked, had its selection changed or (an edit) lost the focus.
DialogState DLGPROC(DeviceDialog* dialog, DeviceControl control);
uint16_t SEQGETPORTNAME(uint16_t port, char* buffer);
uint16_t SEQSENDSYSXBANK(HSYSX bank, SysxSendProc proc);
int16_t SEQRECEIVESYSXBANK(HSYSX bank, SysxReceiveProc proc, const uint8_t* request,
                           uint16_t request_length);
int16_t SEQRECEIVESYSXBANKEX(HSYSX bank, SysxReceiveProc proc, const uint8_t* request,
                             uint16_t request_length, uint16_t buffers, uint16_t buffer_size);
uint16_t SEQCACHEPATCHES(HSEQ sequence, int16_t port, uint16_t keep);
// Mixes the client's own sound into the engine's one sound output; null ends that.
void SEQSETSOUNDSOURCE(SoundSourceProc proc, void* context);

}  // extern "C"
#pragma GCC visibility pop
