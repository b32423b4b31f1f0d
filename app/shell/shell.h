#pragma once

namespace lumarok {

class Colors;
class CommandRecorder;
class CommandTable;
class Document;
class Frame;
class Help;
class NoteInbox;
class PatchNames;
class ProgramEvents;
class Settings;
class SongFiles;
class StatusLine;
class Transport;
class ViewManager;
struct Fonts;
struct Hooks;

// The parts of the running program that every module works with. Start-up owns them and hands this
// around by reference. A part's constructor may keep the reference, but use only the parts above
// it.
struct Shell {
  Hooks& hooks;
  Settings& settings;
  const Fonts& fonts;
  NoteInbox& notes;
  CommandRecorder& recorder;
  Document& document;
  CommandTable& commands;
  Help& help;
  StatusLine& status;
  ViewManager& views;
  Colors& colors;
  Frame& frame;
  PatchNames& patch_names;
  ProgramEvents& program_events;
  Transport& transport;
  SongFiles& files;
};

}  // namespace lumarok
