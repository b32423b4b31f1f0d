#include "engine/operations/song_transfer.h"

#include <memory>
#include <utility>

#include "engine/operations/stream_edits.h"

namespace qez {
namespace {

// Lets kind procedures reach a file for as long as it lives.
template <typename File>
class Exposure {
 public:
  Exposure(File*& slot, File& file) : slot_(slot) { slot_ = &file; }
  ~Exposure() { slot_ = nullptr; }
  Exposure(const Exposure&) = delete;
  Exposure& operator=(const Exposure&) = delete;

 private:
  File*& slot_;
};

// Only one song file is open at a time, so a kind procedure cannot load or save another.
void RefuseReentry(const FileState& files) {
  if (files.input || files.output) throw FileFailure{FileError::General};
}

void ReadInto(Sequence& song, Engine& engine, const char* path, HMEMORY memory, SongReader read) {
  const MemoryBlocks::Block block = engine.files.blocks.Find(memory);
  if (!path && !block) throw FileFailure{FileError::CannotOpen};
  InputFile file = path ? InputFile(path) : InputFile(*block);
  const Exposure exposure(engine.files.input, file);
  read(file, song, {engine.kinds, engine.realtime.OpenOutputs()});
}

// Writers work on a copy, because the kind procedures they call are free to edit or destroy the
// song. The payloads remain the song's own.
std::unique_ptr<Sequence> Snapshot(Engine& engine, HSEQ handle) {
  const Sequence& song = *engine.songs.Find(handle);
  auto copy = std::make_unique<Sequence>(song.meters);
  {
    const auto lock = engine.LockSongs(handle);
    copy->params = song.params;
  }
  copy->source_clock = song.source_clock;
  copy->tempo_ratios = song.tempo_ratios;
  copy->selected_ratio = song.selected_ratio;
  copy->now = song.now.load();
  copy->tempos = song.tempos;
  copy->markers = song.markers;
  copy->baggage = song.baggage;
  for (const Stream& stream : song.streams.All()) {
    if (!stream.take.is_take) *copy->streams.Create() = stream;
  }
  for (const SysxBank& bank : song.banks.All()) *copy->banks.Create() = bank;
  return copy;
}

}  // namespace

HSEQ LoadSong(Engine& engine, const char* path, HMEMORY memory, SongReader read) {
  std::unique_ptr<Sequence> song;
  const bool loaded = RunFileOperation(engine.files, [&] {
    RefuseReentry(engine.files);
    song = engine.NewSequence();
    if (song) ReadInto(*song, engine, path, memory, read);
    // A kind procedure may have taken the last slot in the meantime.
    if (!song || engine.songs.IsFull()) throw FileFailure{FileError::OutOfMemory};
  });
  if (loaded) return engine.songs.Install(std::move(song));
  if (song) engine.kinds.ReleasePayloads(*song);
  return 0;
}

bool SaveSong(Engine& engine, HSEQ handle, const char* path, HMEMORY* memory, SongWriter write) {
  if (!path && memory) *memory = 0;
  return RunFileOperation(engine.files, [&] {
    if (handle == 0) return;
    RefuseReentry(engine.files);
    if (!engine.songs.Find(handle)) throw FileFailure{FileError::General};
    if (!path && !memory) throw FileFailure{FileError::CannotOpen};

    OutputFile file = path ? OutputFile(path) : OutputFile();
    const Exposure exposure(engine.files.output, file);
    DropEmptyDuplicateStreams(engine, handle);
    write(file, *Snapshot(engine, handle), engine.kinds);
    file.Commit();
    if (!path) *memory = engine.files.blocks.Add(file.TakeMemory());
  });
}

}  // namespace qez
