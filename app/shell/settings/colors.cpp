/*
 * Keeps a palette index for each screen element and turns it into a colour when a view asks. The
 * indexes start from compile-time defaults, are overlaid from the settings file in the
 * constructor, and change through Assign, which also notifies the views. They reach the file only
 * through SaveColors.
 */
#include "app/shell/settings/colors.h"

#include <QApplication>

#include "app/shell/settings/colors_dialog.h"
#include "app/shell/settings/settings.h"
#include "app/shell/view/view_manager.h"

namespace lumarok {
namespace {

constexpr std::string_view kSection = "Color Assignments";

// The settings file stores positions in this table, so inserting or reordering entries would
// change the colours that existing files select.
constexpr PaletteEntry kPalette[] = {
    {"Black", qRgb(0, 0, 0)},
    {"Dark Blue", qRgb(0, 0, 127)},
    {"Dark Green", qRgb(0, 85, 0)},
    {"Dark Cyan", qRgb(0, 85, 85)},
    {"Dark Red", qRgb(85, 0, 0)},
    {"Dark Magenta", qRgb(85, 0, 85)},
    {"Dark Yellow", qRgb(85, 85, 0)},
    {"Dark Grey", qRgb(85, 85, 85)},
    {"Light Grey", qRgb(192, 192, 192)},
    {"Light Blue", qRgb(0, 0, 255)},
    {"Light Green", qRgb(0, 255, 0)},
    {"Light Cyan", qRgb(0, 255, 255)},
    {"Light Red", qRgb(255, 0, 0)},
    {"Light Magenta", qRgb(255, 0, 255)},
    {"Light Yellow", qRgb(255, 255, 0)},
    {"White", qRgb(255, 255, 255)},
    {.name = "Sys Color: Window Background", .system_role = QPalette::Base},
    {.name = "Sys Color: Window Text", .system_role = QPalette::Text},
    {.name = "Sys Color: Button Face", .system_role = QPalette::Button},
    {.name = "Sys Color: Button Text", .system_role = QPalette::ButtonText},
    {.name = "Sys Color: Button Highlight", .system_role = QPalette::Light},
    {.name = "Sys Color: Button Shadow", .system_role = QPalette::Dark},
};

// A name that is not in the palette would run past the array, which constant evaluation forbids,
// so a misspelt default does not compile. "Dark Cyan" gives 3.
consteval int IndexOf(std::string_view color) {
  int index = 0;
  while (kPalette[index].name != color) ++index;
  return index;
}

struct Element {
  const char* name;
  int default_color;
};

// The rows follow the order of ScreenElement, whose values index this table and the assignment
// alike.
constexpr std::array<Element, kScreenElementCount> kElements = {{
    {"Window Background", IndexOf("Sys Color: Window Background")},
    {"Window Text", IndexOf("Sys Color: Window Text")},
    {"Rules", IndexOf("Dark Cyan")},
    {"Major Rules", IndexOf("Light Blue")},
    {"Values", IndexOf("Light Magenta")},
    {"Drawing", IndexOf("Dark Green")},
    {"Erasing", IndexOf("Dark Red")},
    {"Event List Note", IndexOf("Black")},
    {"Event List KeyAft", IndexOf("Dark Blue")},
    {"Event List Control", IndexOf("Dark Green")},
    {"Event List Patch", IndexOf("Dark Yellow")},
    {"Event List ChanAft", IndexOf("Light Blue")},
    {"Event List Wheel", IndexOf("Light Magenta")},
    {"Event List Sysx", IndexOf("Dark Red")},
    {"Event List Special", IndexOf("Dark Magenta")},
}};

}  // namespace

QColor PaletteEntry::Color() const {
  // A system role is looked up at each call, so a changed desktop palette shows the next time the
  // colour is asked for.
  return system_role == QPalette::NoRole ? QColor(fixed)
                                         : QApplication::palette().color(system_role);
}

std::span<const PaletteEntry> ColorPalette() {
  return kPalette;
}

ColorAssignment DefaultColorAssignment() {
  ColorAssignment assignment;
  std::ranges::transform(kElements, assignment.begin(), &Element::default_color);
  return assignment;
}

const char* ScreenElementName(size_t element) {
  return kElements.at(element).name;
}

Colors::Colors(Shell& shell) : shell_(shell) {
  LoadColors();
  // The flag is passed by reference, so the dialog opens next time with the answer last accepted.
  shell.commands.Add({CommandId::SettingsColors, When::Stopped,
                      [this] { ColorsDialog(shell_, save_for_next_session_); }});
}

QColor Colors::ColorOf(ScreenElement element) const {
  // The palette is indexed unchecked. LoadColors filters what it reads, and callers of Assign must
  // pass valid indexes.
  return kPalette[assignment_[static_cast<size_t>(element)]].Color();
}

void Colors::Assign(const ColorAssignment& assignment) {
  assignment_ = assignment;
  shell_.views.BroadcastViewNotify({ChangeCode::Colors});
}

void Colors::LoadColors() {
  for (size_t element = 0; int& color : assignment_) {
    const int stored = shell_.settings.ReadIniInt(kSection, ScreenElementName(element++), color);
    // With 22 entries, 0 to 21 are accepted; -1 or 22 leaves the default in place.
    if (stored >= 0 && stored < std::ssize(kPalette)) color = stored;
  }
}

void Colors::SaveColors() const {
  std::vector<platform::IniFile::Entry> keys;
  for (const int color : assignment_) {
    // The size is taken before the push, so it is the index of the element being added.
    keys.push_back({ScreenElementName(keys.size()), std::to_string(color)});
  }
  shell_.settings.WriteKeys(kSection, keys);
}

}  // namespace lumarok
