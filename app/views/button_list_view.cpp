/*
 * Lays out a column of buttons beside a table and routes input between them. An event filter sees
 * the table's keys and mouse events first: keys that belong to a button press it, and clicks are
 * swallowed while TakesClicks() says no. Whatever the filter lets through reaches the tree, whose
 * signals then call the virtual methods that a derived class fills in.
 */
#include "app/views/button_list_view.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include "app/shell/controls/button_keys.h"
#include "app/shell/controls/post_call.h"
#include "app/shell/dialogs/control_id.h"
#include "app/shell/dialogs/message_boxes.h"
#include "app/shell/document/document.h"
#include "app/shell/fonts.h"

namespace lumarok {
namespace {

constexpr int kButtonWidth = 12;    // In characters.
constexpr int kDefaultHeight = 16;  // In lines.

// Every row is one line of the table's font high, and an icon is made to fit: the table gives all
// rows the height of the first, which must not depend on what that row shows.
class LineHighRows : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // The base class supplies the width only; its height could grow with an icon.
    return {QStyledItemDelegate::sizeHint(option, index).width(), option.fontMetrics.height()};
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    const int line = option->fontMetrics.height();
    // Only shrinks: with a line of 15 pixels, a 32 by 32 icon becomes 15 by 15, and a 12 by 12 one
    // stays.
    option->decorationSize = option->decorationSize.boundedTo({line, line});
  }
};

}  // namespace

ButtonListView::ButtonListView(Shell& shell, const ViewKind& kind, int width,
                               const std::vector<int>& column_widths)
    : View(shell, kind),
      width_(width),
      list_(NewControl<QTreeWidget>(kList, this)),
      buttons_(new QVBoxLayout) {
  const int unit = shell.fonts.char_width;
  setAutoFillBackground(true);
  setFocusProxy(list_);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(unit, unit, unit, unit);
  layout->addLayout(buttons_);
  layout->addWidget(list_, 1);
  // This stretch stays the last item and pushes the buttons to the top; AddButton relies on it.
  buttons_->addStretch();

  list_->setRootIsDecorated(false);
  list_->setUniformRowHeights(true);
  list_->setItemDelegate(new LineHighRows(list_));
  list_->setAllColumnsShowFocus(true);
  list_->header()->setSectionsMovable(false);
  // One more column than there are widths; the header stretches the last one over the remaining
  // space.
  list_->setColumnCount(column_widths.size() + 1);
  for (size_t column = 0; column < column_widths.size(); ++column) {
    list_->setColumnWidth(column, column_widths[column] * unit);
  }
  list_->installEventFilter(this);
  // Mouse events go to the viewport and key presses to the tree itself, so both need the filter.
  list_->viewport()->installEventFilter(this);

  // A click on a row that is selected already is a choice too.
  connect(list_, &QTreeWidget::itemSelectionChanged, this, [this] { OnRowsChosen(); });
  // A click that changes the selection raises both signals, so OnRowsChosen must bear being called
  // twice for one click.
  connect(list_, &QTreeWidget::itemClicked, this, [this] { OnRowsChosen(); });
  connect(list_, &QTreeWidget::itemDoubleClicked, this,
          [this] { PostCall(this, [this] { OnDoubleClick(); }); });
}

void ButtonListView::OnDoubleClick() {
  // at() throws when no button was added with Qt::Key_Return; a derived class adds one or
  // overrides this.
  buttons_by_key_.at(Qt::Key_Return)->click();
}

bool ButtonListView::TakesClicks() const {
  return !shell_.document.playing;
}

QSize ButtonListView::sizeHint() const {
  return {width_ * shell_.fonts.char_width, kDefaultHeight * shell_.fonts.line_height};
}

void ButtonListView::AddButton(QAbstractButton* button, int id, int key,
                               std::function<void()> on_click) {
  SetControlId(button, id);
  // Clicking a button thus leaves the focus in the table, where the keys are caught.
  button->setFocusPolicy(Qt::NoFocus);
  button->setShortcut({});  // With Alt, the letters are the menu bar's.
  button->setMinimumWidth(kButtonWidth * shell_.fonts.char_width);
  // Inserts just before the stretch: the first button sees a count of 1 and goes to index 0, the
  // third a count of 3 and goes to index 2.
  buttons_->insertWidget(buttons_->count() - 1, button);
  // 0 stands for no key. A later button with the same key takes it over.
  if (key) buttons_by_key_[key] = button;
  if (on_click) connect(button, &QAbstractButton::clicked, this, std::move(on_click));
}

QAbstractButton& ButtonListView::Button(int id) const {
  // Dereferenced unchecked, so `id` must belong to a button that was added.
  return *FindControl<QAbstractButton>(this, id);
}

bool ButtonListView::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
      // Returning true keeps an event from its target; a key that presses no button goes on to the
      // tree, as the arrows must.
      return watched == list_ && PressButtonFor(static_cast<QKeyEvent&>(*event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // Beeps on the press only. Moves and releases are dropped silently, so the tree never gets
      // part of a refused gesture.
      if (!TakesClicks()) MessageBeep();
      return !TakesClicks();
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      return !TakesClicks();
    default:
      return false;
  }
}

bool ButtonListView::PressButtonFor(const QKeyEvent& key) {
  // Enter on the keypad counts as Return, so buttons register just Key_Return.
  const auto found = buttons_by_key_.find(key.key() == Qt::Key_Enter ? Qt::Key_Return : key.key());
  if (found == buttons_by_key_.end()) {
    // Not a registered key: a single typed character is tried as a button's letter.
    return key.text().size() == 1 && PressButtonByMnemonic(*this, key.text().front());
  }
  if (found->second->isEnabled()) {
    PostCall(this, [button = found->second] { button->click(); });
  } else {
    // A disabled button still uses up its key, so the tree does not react to it.
    MessageBeep();
  }
  return true;
}

}  // namespace lumarok
