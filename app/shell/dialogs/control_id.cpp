/*
 * Keeps a control's number in a dynamic property of the widget and finds the control again by a
 * depth-first search of the widget tree.
 */
#include "app/shell/dialogs/control_id.h"

#include <QVariant>

namespace lumarok {
namespace {

constexpr char kIdProperty[] = "controlId";

}  // namespace

void SetControlId(QWidget* control, int id) {
  control->setProperty(kIdProperty, id);
}

std::optional<int> ControlIdOf(const QWidget* control) {
  const QVariant id = control->property(kIdProperty);
  return id.isValid() ? std::optional(id.toInt()) : std::nullopt;
}

QWidget* FindAnyControl(const QWidget* parent, int id) {
  for (auto* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // A dialog opened over `parent` can be its child too, and its own kOkButton would otherwise be
    // found.
    if (child->isWindow()) continue;
    if (ControlIdOf(child) == id) return child;
    if (QWidget* found = FindAnyControl(child, id)) return found;
  }
  return nullptr;
}

}  // namespace lumarok
