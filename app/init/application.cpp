/*
 * Builds the program in stages, runs its event loop and takes it down again. Start opens the
 * engine, and InitApplication then makes the shell's parts, the modules on top of them, the views,
 * the idle work and at last the song. Run waits for the frame to end. The destructor goes by an
 * order of its own, because views and hooks refer to the modules.
 */
#include "app/init/application.h"

#include <cstdlib>
#include <new>

#include <QApplication>
#include <QScopedValueRollback>

#include "app/init/command_line.h"
#include "app/init/default_files.h"
#include "app/init/modules.h"
#include "app/shell/commands/command_recorder.h"
#include "app/shell/commands/command_table.h"
#include "app/shell/controls/icons.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/document/patch_names.h"
#include "app/shell/document/program_events.h"
#include "app/shell/document/song_files.h"
#include "app/shell/fonts.h"
#include "app/shell/frame/frame.h"
#include "app/shell/frame/idle_work.h"
#include "app/shell/frame/status_line.h"
#include "app/shell/help/help.h"
#include "app/shell/hooks.h"
#include "app/shell/settings/colors.h"
#include "app/shell/settings/settings.h"
#include "app/shell/transport/transport.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

// A sequence that cannot be created is thrown as bad_alloc, which Start turns into a message and a
// false result.
Document EmptyDocument() {
  const HSEQ sequence = SEQCREATESEQ(0, 0);
  if (!sequence) throw std::bad_alloc();
  Document document;
  document.Reset(sequence);
  return document;
}

}  // namespace

// The parts of the Shell, in its order.
struct Application::Parts {
  NoteInbox& notes;
  // Stands before the members it names, so it can only bind to them here. The later ones get this
  // shell in their constructors and, while being made, can use only what is declared above them.
  Shell shell{hooks,  settings, fonts,  notes, recorder,    document,       commands,  help,
              status, views,    colors, frame, patch_names, program_events, transport, files};

  Hooks hooks;
  Settings settings;
  const Fonts fonts = CreateAppFonts();
  CommandRecorder recorder;
  Document document = EmptyDocument();
  CommandTable commands{shell};
  Help help{shell};
  StatusLine status{shell};
  ViewManager views{shell};
  Colors colors{shell};
  Frame frame{shell};
  PatchNames patch_names{shell};
  ProgramEvents program_events{shell};
  Transport transport{shell};
  SongFiles files{shell};

  explicit Parts(NoteInbox& inbox) : notes(inbox) {}
};

Application::Application(const Hardware& hardware) : engine_(hardware) {}

Application::~Application() {
  // InitApplication makes the parts first, so without them there are no modules, views or idle
  // work either.
  if (!parts_) return;
  parts_->frame.EndSession();
  idle_work_.reset();
  parts_->views.DestroyViews();
  modules_.reset();
  // The hooks refer to the editor and the scripting, which have just gone with the modules.
  parts_->hooks = {};
  engine_.Close();  // While the event kinds can still release what the songs hold.
}

Shell& Application::GetShell() {
  return parts_->shell;
}

bool Application::Start(std::span<const std::string> arguments) {
  CopyMissingDefaults();
  if (!engine_.Open()) return false;
  try {
    InitApplication(ParseCommandLine(arguments));
    return true;
  } catch (const std::bad_alloc&) {
    ErrorBoxId(StringId::OutOfMemory);
    return false;
  }
}

void Application::InitApplication(const CommandLine& line) {
  for (const QChar option : line.unknown_options) {
    ErrorBox(QString("Unknown command-line option: '%1'").arg(option));
  }
  parts_ = std::make_unique<Parts>(engine_.Notes());
  modules_ = std::make_unique<Modules>(parts_->shell);
  parts_->frame.ShowAtStart(line.icon);
  modules_->OpenViews();
  parts_->patch_names.LoadPatchNames();
  idle_work_ = std::make_unique<IdleWork>(parts_->shell);
  OpenFirstSong(line);
  modules_->FinishStartUp();
}

void Application::OpenFirstSong(const CommandLine& line) {
  // Nobody may be there to answer.
  bool& ask = parts_->settings.ask_sysx_auto_send;
  // When the song is to be played, a setting of true reads false during the load and is true again
  // on return.
  const QScopedValueRollback asking(ask, ask && !line.play);
  if (line.song.empty()) {
    parts_->files.NewFromTemplate(kNormalTemplate);
  } else if (parts_->files.OpenDocumentFile(line.song) && line.play) {
    parts_->transport.SetPlayAndExit();
    parts_->commands.Post(CommandId::Play);
  }
}

int Application::Run() {
  // on_ended is set only below, so a frame that ended during start-up would never stop the loop.
  if (parts_->frame.HasEnded()) return EXIT_SUCCESS;
  parts_->frame.on_ended = [] { QApplication::exit(EXIT_SUCCESS); };
  return QApplication::exec();
}

void SetUpDesktop() {
  QApplication::setApplicationName("lumarok");
  QApplication::setDesktopFileName("lumarok");
  QApplication::setStyle("Fusion");
  QApplication::setWindowIcon(LoadIcon("Lumarok"));
  // Leaves it to on_ended in Run to end the loop, not to the closing of the last window.
  QApplication::setQuitOnLastWindowClosed(false);
}

}  // namespace lumarok
