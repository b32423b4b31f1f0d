/*
 * Holds the main menu as one constant tree and answers questions about it. One function for each
 * top-level menu lists its items, and kMainMenus joins them once, when the program starts.
 * FindItem searches that tree by command id for the functions that give a command's name and
 * explanation. Whether an item is enabled, checked or renamed is not kept here; CommandMenu asks
 * the command table each time a menu opens.
 */
#include "app/shell/commands/menus.h"

#include <QPointer>

#include "app/shell/commands/command_menu.h"

namespace lumarok {
namespace {

using enum CommandId;

// CommandMenu draws an item without text as a separator, and ListFunctions passes over it. This
// must stay above kMainMenus: the variables of one file are initialised from top to bottom, and
// building the menus copies this one.
const MenuItem kSeparator;

// The list must not be empty, as CommandMenu takes an item with text but no children for a
// command. The status of a submenu has no fallback, so "" leaves the status line blank.
MenuItem Submenu(const char* text, const char* status, std::vector<MenuItem> items) {
  return {.text = text, .status = status, .items = std::move(items)};
}

// The flag matters only while the command has no row in the command table: CommandMenu then hides
// the item, where a plain one would stay visible.
MenuItem Optional(CommandId id, const char* text, const char* status) {
  return {.id = id, .text = text, .status = status, .optional = true};
}

// What follows the tab is only shown. The keys are matched in FindAccelerator, so a changed
// shortcut has to be changed in both places. The letters behind & differ within a menu, since Qt
// would otherwise step between the items that share one: Print Preview takes V, Print P and Print
// Setup R. QMenu folds neighbouring separators and hides one at the end, so hiding Send or the
// recent files leaves no stray lines.
MenuItem FileMenu() {
  static constexpr char kReopen[] = "Open this recently used song";
  return Submenu(
      "&File", "Create, open, save and print songs",
      {
          {FileNew, "&New...", "Start a new song from a template"},
          {FileOpen, "&Open...\tCtrl+O", "Open a song or a MIDI file"},
          {FileSave, "&Save\tCtrl+S", "Save the song"},
          {FileSaveAs, "Save &As...", "Save the song under another name or in another format"},
          kSeparator,
          {FileMerge, "&Merge...", "Load another song into the clip buffer, ready to be pasted"},
          {FileExtract, "&Extract...", "Save the contents of the clip buffer as a song"},
          {FileInfo, "&Info...", "Show and change the song's title, credits and comments"},
          kSeparator,
          {PrintPreview, "Print Pre&view...", "Show the active view as it will be printed"},
          {Print, "&Print...", "Print the active view"},
          {PrintSetup, "P&rint Setup...", "Choose the printer and the paper"},
          kSeparator,
          Optional(FileSend, "Sen&d...", "Send the song by electronic mail"),
          kSeparator,
          {Exit, "E&xit\tAlt+F4", "Quit the program"},
          kSeparator,
          Optional(RecentFile1, "Last file 1", kReopen),
          Optional(RecentFile2, "Last file 2", kReopen),
          Optional(RecentFile3, "Last file 3", kReopen),
          Optional(RecentFile4, "Last file 4", kReopen),
      });
}

// RunRuxProgram also governs key bindings that name a program: KeyBindings refuses them while this
// command is disabled.
MenuItem EditMenu() {
  return Submenu(
      "&Edit", "Change the selected tracks between From and Thru",
      {
          {EditUndo, "&Undo\tCtrl+Z", "Take back the last edit, or do it again"},
          kSeparator,
          {EditCopy, "&Copy...\tCtrl+C", "Copy the selection to the clip buffer"},
          {EditCut, "Cu&t...\tCtrl+X", "Move the selection to the clip buffer"},
          {EditPaste, "&Paste...\tCtrl+V", "Put the contents of the clip buffer into the song"},
          {EditPasteToTrack, "Paste To &One Track...\tCtrl+Shift+V",
           "Put all tracks of the clip buffer into one track"},
          kSeparator,
          {EditQuantize, "&Quantize...", "Round start times and durations to a grid"},
          {EditInterpolate, "&Interpolate...", "Search for events and replace their values"},
          {EditLength, "&Length...", "Stretch or shrink start times and durations"},
          {EditSlide, "&Slide...", "Move events earlier or later"},
          {EditRetrograde, "&Retrograde...", "Reverse the order of events"},
          {EditTranspose, "Tra&nspose...", "Move notes up or down"},
          {EditControlFill, "Controll&er Fill...", "Insert a run of controller values"},
          {EditVelocityScale, "&Velocity Scale...", "Make notes grow louder or softer"},
          Submenu(
              "&Fit", "",
              {
                  {EditFitToTime, "&To Time...", "Make the selection end at a given time"},
                  {EditFitImprov, "&Improvisation...", "Fit the tempos to a track of tapped beats"},
              }),
          kSeparator,
          {RunRuxProgram, "Run RU&X Program...\tCtrl+F1", "Run a RUX program from a file"},
      });
}

// Meter/Key gives the row "View/Meter/Key" in the list of functions although there is no Meter
// submenu; the row is tied to its command by id, not by text. The four commands of the F6 keys
// have no item in these menus, so CommandStatusText answers an empty string for them.
MenuItem ViewMenu() {
  return Submenu(
      "&View", "Open windows on the song",
      {
          Submenu(
              "&New", "",
              {
                  {ViewPianoRoll, "&Piano Roll", "Open a Piano Roll view of the current track"},
                  {ViewEventList, "&Event List",
                   "Open an Event List of the current and selected tracks"},
                  {ViewControllers, "&Controllers", "Open a Controllers view of the current track"},
                  {ViewStaff, "&Staff", "Open a Staff view of the current and selected tracks"},
              }),
          Submenu("&Options", "",
                  {
                      {AutoActivate, "&Auto Activate",
                       "Activate a view as soon as the pointer is over it"},
                      {DosViewKeys, "&DOS F6 View Keys", "Switch between views with the F6 keys"},
                      {RememberLayout, "&Remember Layout",
                       "Keep the open views and their places for the next start"},
                      {SettingsColors, "&Colors...", "Choose the colors of the views"},
                  }),
          kSeparator,
          {ViewTempo, "&Tempo", "Show and draw the tempo changes"},
          {ViewMeter, "&Meter/Key", "Show and change the meters and key signatures"},
          {ViewMarkers, "Mar&kers", "Show and change the markers"},
          {ViewFaders, "&Faders", "Mix with faders and knobs"},
          {ViewPlayList, "&Play List ", "Play several songs one after another"},
          {ViewSysx, "&Sysx", "Send, receive and edit System Exclusive banks"},
          {ViewRux, "&RUX", "Write, record and run RUX programs"},
          {ViewBigTime, "&Big Time", "Show the Now time in large figures"},
      });
}

// Shift+R and Shift+W work like the letters shown here, because their accelerators ignore Shift.
MenuItem RealtimeMenu() {
  return Submenu(
      "&Realtime", "Play and record",
      {
          {Play, "&Play\tSpace", "Start or stop playback"},
          {Record, "&Record\tR", "Start recording on the current track, or punch out"},
          {Rewind, "Re&wind\tW", "Stop and rewind"},
          {StepRecord, "S&tep Record...\tShift+F3", "Record notes one step at a time"},
          kSeparator,
          {AutoShuttle, "&Auto Shuttle...", "Stop, rewind and restart automatically"},
          {RejectLoopTake, "Reject &Loop Take\tCtrl+Space",
           "Throw away the last take of a loop recording"},
          {OverwriteMode, "&Overwrite Mode", "Let a recording replace what the track held"},
          kSeparator,
          {UpdatePatchCache, "&Update Patch Cache", "Load the song's patches into the sound card"},
          {Panic, "Pa&nic", "Silence stuck notes and reset the controllers"},
      });
}

// NumPad5 is Key_Clear in the accelerators, which Qt reports for the 5 of the number pad while Num
// Lock is off.
MenuItem MarkMenu() {
  return Submenu("&Mark", "Set the From and Thru times that edits work between",
                 {
                     {MarkFromValue, "&From Value...", "Type the From time"},
                     {MarkThruValue, "&Thru Value...", "Type the Thru time"},
                     kSeparator,
                     {MarkFromNow, "F&rom = Now\tF9", "Set From to the Now time"},
                     {MarkThruNow, "T&hru = Now\tF10", "Set Thru to the Now time"},
                     {MarkFromStart, "From = &Start\tCtrl+F9", "Set From to the start of the song"},
                     {MarkThruEnd, "Thru = &End\tCtrl+F10", "Set Thru to the end of the song"},
                     kSeparator,
                     {SelectAll, "Select &All\tCtrl+NumPad5",
                      "Select all tracks and set From/Thru to cover whole song"},
                     {UnselectAll, "&Un-Select All\tNumPad5",
                      "Un-select all tracks and set From/Thru to the Now time"},
                 });
}

// The function keys shown here are in the Basic accelerators, but the Ctrl keys are in NonText, as
// an editor moves its cursor with them.
MenuItem GotoMenu() {
  return Submenu(
      "&GoTo", "Move the Now time",
      {
          {GotoTime, "&Time...\tF5", "Go to a time that you type"},
          {GotoFrom, "&From\tF7", "Go to the From time"},
          {GotoThru, "Thr&u\tF8", "Go to the Thru time"},
          kSeparator,
          {GotoBeginning, "&Beginning\tCtrl+Home", "Go to the beginning of the song"},
          {GotoEnd, "&End\tCtrl+End", "Go to the end of the song"},
          {GotoPreviousMeasure, "&Previous Measure\tCtrl+PgUp", "Go back to the previous bar line"},
          {GotoNextMeasure, "&Next Measure\tCtrl+PgDn", "Go on to the next bar line"},
          kSeparator,
          {GotoSearch, "&Search...", "Go to the next event of a kind that you describe"},
          {GotoSearchNext, "Search Ne&xt\tAlt+F5", "Repeat the last search"},
      });
}

// The slash and backslash after the tabs are shortcut keys. CleanMenuText cuts them off with the
// tab, so the list of functions shows "Track/Solo" without a further slash.
MenuItem TrackMenu() {
  return Submenu(
      "&Track", "Change, copy, remove and sort whole tracks",
      {
          Submenu("&Parameter", "",
                  {
                      {TrackName, "&Name...", "Name the track"},
                      {TrackActive, "&Status", "Switch between playing and muted"},
                      {TrackArchive, "&Archive", "Keep the track in the song without playing it"},
                      {TrackLoop, "&Loop...", "Set how many times the track plays"},
                      {TrackKeyPlus, "&Key+...", "Transpose the track as it plays"},
                      {TrackVelPlus, "&Vel+...", "Add to the track's velocities as it plays"},
                      {TrackTimePlus, "&Time+...", "Play the track earlier or later"},
                      {TrackPort, "Po&rt...", "Choose the track's output port"},
                      {TrackChannel, "&Channel...", "Choose the track's MIDI channel"},
                      {TrackPatch, "Patc&h...", "Choose the patch that the track starts with"},
                      {TrackVolume, "Volu&me...", "Set the volume that the track starts with"},
                      {TrackPan, "&Pan...", "Set the pan position that the track starts with"},
                  }),
          kSeparator,
          {TrackSolo, "S&olo\t/", "Play the current track alone"},
          {TrackUnsolo, "&Un-Solo\t\\", "Let the other tracks play again"},
          kSeparator,
          {TrackClone, "&Clone...", "Copy the current track to another"},
          {TrackKill, "&Kill...", "Erase a track's events and its parameters"},
          {TrackWipe, "&Wipe...", "Erase a track's events but keep its parameters"},
          {TrackSort, "&Sort...", "Put the tracks in order"},
      });
}

MenuItem SettingsMenu() {
  return Submenu(
      "&Settings", "Set up the song, the MIDI devices and the program",
      {
          {SettingsMetronome, "&Metronome...", "Set up the metronome and the count-in"},
          {SettingsTimebase, "Time&base...", "Choose the number of ticks in a quarter note"},
          {SettingsClock, "&Clock...", "Follow the internal clock, MIDI sync or SMPTE/MTC"},
          kSeparator,
          {SettingsMidiDevices, "MIDI De&vices...", "Choose the MIDI input and output devices"},
          {SettingsMidiIn, "MIDI &In...", "Choose the channels that are recorded"},
          {SettingsMidiThru, "MIDI Thr&u...", "Echo what you play to an output"},
          {SettingsMidiOut, "MIDI &Out...", "Choose what is sent when playback starts and stops"},
          {SettingsRecordFilter, "&Record Filter...",
           "Choose the kinds of event that are recorded"},
          {SettingsChannelTable, "C&hannel Table...",
           "Record each MIDI channel to a track of its own"},
          kSeparator,
          {SettingsTimeFormat, "Time &Format...",
           "Choose how times are shown, and the SMPTE format"},
          {SettingsPatchNames, "&Patch Names...",
           "Give each port and channel a list of patch names"},
          {SettingsAutoSave, "&Auto Save...", "Save a copy of the song at intervals"},
          {SettingsKeyBindings, "&Key Bindings...", "Put commands on computer keys and MIDI keys"},
          {SettingsIniFiles, "Initiali&zation Files...", "Show and change the settings files"},
      });
}

// The title is a named constant, where the other menus use literals.
MenuItem WindowMenu() {
  return Submenu(
      kWindowMenuText, "Arrange the open views and switch between them",
      {
          {TileInRows, "&Tile in Rows", "Arrange the windows one above another"},
          {TileInColumns, "Tile in C&olumns", "Arrange the windows side by side"},
          {Cascade, "&Cascade", "Arrange the windows so that they overlap"},
          {ArrangeIcons, "Arrange &Icons", "Line up the minimized windows"},
          {CloseAll, "Close &All", "Close all windows (except the Track/Measure view)"},
          {MinimizeAll, "Mi&nimize All", "Minimize all windows (except the Track/Measure view)"},
      });
}

// The single dot in README.WRI survives CleanMenuText, which looks for three.
MenuItem HelpMenu() {
  return Submenu("&Help", "Get help",
                 {
                     {HelpContents, "&Contents", "Show the list of help topics"},
                     {HelpSearch, "&Search for Help on...", "Find a help topic by a keyword"},
                     {HelpCommonQuestions, "Common &Questions", "Show answers to common questions"},
                     {HelpKeyboard, "&Keyboard Shortcuts", "Show what the keys do"},
                     {HelpRux, "RUX &Language", "Show help on the RUX language"},
                     {HelpReadme, "View &README.WRI", "Show the notes that come with this version"},
                     {HelpOnHelp, "&How to Use Help", "Explain the help window"},
                     kSeparator,
                     {About, "&About Quorvane...", "Show the version and the copyright"},
                 });
}

// ListFunctions lists the menus in this order. The tree is filled during static initialisation, so
// the initialiser of a global in another source file must not count on it. As it is const, the
// pointers from FindItem stay valid until the program ends.
const std::vector<MenuItem> kMainMenus = {FileMenu(),   EditMenu(), ViewMenu(),  RealtimeMenu(),
                                          MarkMenu(),   GotoMenu(), TrackMenu(), SettingsMenu(),
                                          WindowMenu(), HelpMenu()};

// Searches depth first and answers the first match, so if a command stood in two menus, the
// earlier item would count.
const MenuItem* FindItem(std::span<const MenuItem> items, CommandId id) {
  // Without this test, looking up None could stop at a separator or a submenu title that carries
  // no command.
  if (id == None) return nullptr;
  for (const MenuItem& item : items) {
    if (item.id == id) return &item;
    if (const MenuItem* found = FindItem(item.items, id)) return found;
  }
  return nullptr;
}

}  // namespace

const std::vector<MenuItem>& MainMenus() {
  return kMainMenus;
}

// "&Copy...\tCtrl+C" is first cut to "&Copy" and then becomes "Copy". "R&&D" becomes "R&D": after
// the first & is removed, the search goes on behind the second.
QString CleanMenuText(QString text) {
  // The order counts, because only the first mark that is found cuts the text. With the tab in
  // front, "&Copy...\tCtrl+C" would lose its shortcut but keep its dots; cutting at the dots drops
  // both.
  for (const char* end : {"...", "\t", "\b"}) {
    if (const qsizetype place = text.indexOf(end); place >= 0) {
      text.truncate(place);
      break;
    }
  }
  // A doubled one stands for itself.
  for (qsizetype at = text.indexOf('&'); at >= 0; at = text.indexOf('&', at + 1))
    text.remove(at, 1);
  return text;
}

// Gives the fixed name from the tree, even when an open menu shows another through the command's
// text function. A command in no main menu gives an empty string.
QString MenuCommandText(CommandId id) {
  const MenuItem* item = FindItem(kMainMenus, id);
  return item ? CleanMenuText(item->text) : QString();
}

// CommandMenu also falls back on this for popup items with an empty status, so a command in the
// main menu needs its explanation only once.
QString CommandStatusText(CommandId id) {
  const MenuItem* item = FindItem(kMainMenus, id);
  return item ? item->status : QString();
}

// Returns once the menu has closed; the chosen command is posted. The items are read while the
// menu is built and not kept, so they need to last only for this call.
void RunPopupMenu(Shell& shell, QWidget* owner, const QPoint& global_position,
                  std::span<const MenuItem> items) {
  // On the heap, because the owner may be closed while the menu is up.
  const QPointer menu = new CommandMenu(shell, items, owner);
  menu->exec(global_position);
  // If the owner went away during exec, it took the menu with it as its child, and the pointer is
  // now null, so nothing is deleted twice. Otherwise each popup would stay in memory as long as
  // its owner.
  delete menu;
}

}  // namespace lumarok
