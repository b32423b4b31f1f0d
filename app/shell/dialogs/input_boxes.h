#pragma once

#include <optional>

#include <QString>

#include "app/shell/dialogs/typed_value.h"
#include "app/shell/help/help_context.h"
#include "app/shell/shell.h"

class QWidget;

namespace lumarok {

enum InputBoxControl : int { kInputField = 257, kTrackNumberList = 1045 };

// Asks for one value. True for OK, and the field then holds it.
bool InputValueBox(Shell& shell, const QString& caption, const QString& prompt,
                   FieldDescriptor& field, std::optional<HelpContext> help = std::nullopt,
                   QWidget* owner = nullptr);

std::optional<int> PickTrackNumber(Shell& shell, int current);

}  // namespace lumarok
