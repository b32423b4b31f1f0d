/*
 * Loads, saves and edits the font and colour of the large time figures. Reading keeps what the
 * settings say, even a face that is not installed or an odd size; the substitution happens only
 * when a QFont is made. The dialog works on its own controls, builds a fresh value from them for
 * each sample, and writes to the caller's font only after OK.
 */
#include "app/views/big_time/big_time_font.h"

#include <algorithm>

#include <QComboBox>
#include <QFontDatabase>
#include <QListWidget>

#include "app/shell/controls/semi_static.h"
#include "app/shell/dialogs/param_dialog.h"
#include "app/shell/help/help.h"
#include "app/shell/settings/colors.h"
#include "app/shell/settings/settings.h"
#include "app/shell/text/conversions.h"

namespace lumarok {
namespace {

// The desktop has a stand-in for this one where it is not installed.
constexpr char kDefaultFace[] = "Arial";
constexpr int kDefaultPoints = 30;
constexpr char kDefaultColor[] = "255";
constexpr char kFallbackFace[] = "MS Sans Serif";
constexpr int kFallbackPoints = 8;
constexpr int kMinPoints = 18;
constexpr int kMaxPoints = 96;
constexpr QSize kSampleSize(300, 80);
constexpr QSize kSwatchSize(24, 12);

// The settings file has red in the lowest byte.
QRgb SwapRedAndBlue(QRgb color) {
  // The default 255 is 0x0000FF and becomes 0xFF0000, pure red. The mask drops the alpha byte that
  // qRgb sets, so the saved number holds the three colour bytes only. Applying the swap twice
  // gives the same colour back, which is why Read and Write share it.
  return qRgb(qBlue(color), qGreen(color), qRed(color)) & RGB_MASK;
}

QListWidget* AddFaceList(Form& form, const QString& current) {
  QStringList faces = QFontDatabase::families(QFontDatabase::Latin);
  // A saved face that is not installed still gets a row. The list thus has a current item from the
  // start, which the dialog's choice dereferences.
  if (!faces.contains(current)) faces.prepend(current);
  QListWidget* list = form.List("&Font:", kFontFaceList, faces);
  list->setCurrentRow(faces.indexOf(current));
  return list;
}

QComboBox* AddColorList(Form& form, const QColor& current) {
  QComboBox* list = form.Combo("&Color:", kFontColorList);
  list->setIconSize(kSwatchSize);
  const auto add = [list](const QString& name, const QColor& color) {
    QPixmap swatch(kSwatchSize);
    swatch.fill(color);
    list->addItem(swatch, name, color);
  };
  for (const PaletteEntry& entry : ColorPalette()) {
    // Entries tied to a system role are left out; the rest have a colour of their own.
    if (entry.system_role == QPalette::NoRole) add(entry.name, entry.Color());
  }
  // Without this entry a saved colour outside the palette would have no row to select and would be
  // lost on OK.
  if (list->findData(current) < 0) add("Custom", current);
  list->setCurrentIndex(list->findData(current));
  return list;
}

}  // namespace

BigTimeFont BigTimeFont::Read(const Settings& settings) {
  const auto text = [&](const char* key, const char* fallback) {
    return settings.ReadIniString(kBigTimeSection, key, fallback);
  };
  return {QString::fromStdString(text("FontName", kDefaultFace)),
          settings.ReadIniInt(kBigTimeSection, "FontSize", kDefaultPoints),
          SwapRedAndBlue(LeadingNumber(text("FontColor", kDefaultColor)))};
}

void BigTimeFont::Write(const Settings& settings) const {
  settings.WriteKeys(kBigTimeSection, {{"FontName", face.toStdString()},
                                       {"FontSize", std::to_string(points)},
                                       {"FontColor", std::to_string(SwapRedAndBlue(color.rgb()))}});
}

QFont BigTimeFont::BigTimeCreateFont() const {
  // The default face counts as present without a look-up. If either the face or the size fails,
  // both are replaced: an unknown face at 48 points gives the fallback face at 8 points, not at
  // 48.
  const bool exists = points > 0 && (face.compare(kDefaultFace, Qt::CaseInsensitive) == 0 ||
                                     QFontDatabase::families().contains(face, Qt::CaseInsensitive));
  QFont font(exists ? face : kFallbackFace, exists ? points : kFallbackPoints, QFont::Black);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

bool ChooseFont(Shell& shell, QWidget* owner, BigTimeFont& font) {
  // Brings a saved size into the field's range: 12 opens as 18, 200 as 96.
  const int points = std::clamp(font.points, kMinPoints, kMaxPoints);
  FieldDescriptor fields[] = {{kFontSizeField, TY_INT, points, kMinPoints, kMaxPoints}};
  ParamDialog dialog(shell, "FONT", "Font", fields, owner);
  SetDialogHelp(&dialog, HelpFor(CommandId::ViewBigTime));
  Form form = dialog.Body();
  const QListWidget* faces = AddFaceList(form, font.face);
  form.Edit("&Size:", kFontSizeField);
  const QComboBox* colors = AddColorList(form, font.color);
  auto* sample = new SemiStatic(nullptr, Qt::AlignCenter, SemiStatic::Border::Sunken);
  sample->SetText("12:3:060");
  sample->setMinimumWidth(kSampleSize.width());
  sample->setFixedHeight(kSampleSize.height());
  form.Add({}, 0, sample);

  const auto choice = [&] {
    return BigTimeFont{faces->currentItem()->text(),
                       static_cast<int>(dialog.ReadDialogField(kFontSizeField).value_or(points)),
                       colors->currentData().value<QColor>()};
  };
  const auto show_sample = [&] {
    const BigTimeFont chosen = choice();
    sample->setFont(chosen.BigTimeCreateFont());
    sample->SetColors(chosen.color, chosen.Background());
  };
  for (const int id : {kFontFaceList, kFontSizeField, kFontColorList}) {
    dialog.OnChange(id, show_sample);
  }
  if (!dialog.RunParamDialog()) return false;
  // The controls can still be read here because the dialog lives until the function returns.
  font = choice();
  return true;
}

}  // namespace lumarok
