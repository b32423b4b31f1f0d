/*
 * Opens the inline editor over a small view and plays the user inside it. Each test hands its
 * keystrokes and clicks to Edit, which arranges for them to run while the editor is open and
 * returns whether a value was stored. The field then shows what was stored, and the view's own
 * record shows which input reached it, and when.
 */
#include "app/shell/dialogs/inline_editor.h"

#include <QKeyEvent>
#include <QLineEdit>

#include "tests/support/program_fixture.h"

namespace lumarok {
namespace {

using namespace test;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr ViewKind kSheetKind = {CommandId::ViewMarkers, "Sheet", "Sheet", "Lumarok"};

class Sheet : public View {
 public:
  // Takes the focus, so that keys can reach the view once the editor has closed.
  explicit Sheet(Shell& shell) : View(shell, kSheetKind) { setFocusPolicy(Qt::StrongFocus); }

  QSize sizeHint() const override { return {300, 200}; }
  void OnChange(const ViewNotify&) override {}

  std::vector<int> keys;
  int clicks = 0;

 protected:
  void keyPressEvent(QKeyEvent* event) override { keys.push_back(event->key()); }
  void mousePressEvent(QMouseEvent*) override { ++clicks; }
};

class InlineEditorTest : public ProgramTest {
 protected:
  void SetUp() override {
    ProgramTest::SetUp();
    // The shell's views take over the sheet, and this pointer only refers to it.
    sheet_ =
        &dynamic_cast<Sheet&>(Shell().views.CreateViewWindow(std::make_unique<Sheet>(Shell())));
    Settle();
  }

  bool Edit(std::function<void(QLineEdit&)> user, QChar first = {}) {
    // Has to come first, since the next call returns only when the editing is over.
    ExpectInlineEdit(std::move(user));
    return InlineEditValue(Shell(), *sheet_, field_,
                           {.cell = {10, 10, 80, 18}, .first_character = first});
  }

  Sheet* sheet_ = nullptr;
  FieldDescriptor field_{.type = TY_INT, .value = 5, .min = -20, .max = 20};
};

TEST_F(InlineEditorTest, EnterStoresAndEscapeDoesNot) {
  // The minus sign is already there when typing starts, so the digits make -12; the r is dropped,
  // and the bracket brings the value to -20, the minimum.
  EXPECT_TRUE(Edit([](QLineEdit&) { Type("1r2[\n"); }, '-'));
  EXPECT_EQ(field_.value, -20);
  EXPECT_FALSE(Edit([](QLineEdit&) { Type("7"), PressKey(Qt::Key_Escape); }));
  EXPECT_EQ(field_.value, -20);
  Settle();
  EXPECT_EQ(KeyTarget(), sheet_);
  EXPECT_THAT(sheet_->keys, IsEmpty());
}

TEST_F(InlineEditorTest, TextTakesEveryKeyBeforeTheAccelerators) {
  field_ = {.type = TY_STRING, .max = 9, .text = "Old"};
  EXPECT_TRUE(Edit([](QLineEdit&) { Type("w [r]-12345\n"); }));
  // A maximum of 9 leaves room for eight characters, so 345 is lost.
  EXPECT_EQ(field_.text, "w [r]-12");
  EXPECT_FALSE(Song().playing);
}

TEST_F(InlineEditorTest, AWrongValueBeepsAndStaysUntilTheUserGoesElsewhere) {
  EXPECT_FALSE(Edit([&](QLineEdit& edit) {
    // 99 is above the maximum of 20, so Enter, the bracket, Down and the click are each answered
    // with a beep, and the click also gives up the edit.
    Type("99\n]");
    PressKey(Qt::Key_Down);
    EXPECT_EQ(edit.selectedText(), "99");
    MouseClick(sheet_, {150, 100});
  }));
  EXPECT_EQ(TakeBeeps(), 4);
  EXPECT_EQ(field_.value, 5);
}

TEST_F(InlineEditorTest, TheKeyOrClickThatEndsItReachesTheViewOnlyAfterwards) {
  EXPECT_TRUE(Edit([](QLineEdit&) { Type("1"), PressKey(Qt::Key_Down); }));
  EXPECT_THAT(sheet_->keys, IsEmpty());
  // The key that ended the edit is still queued and is delivered here.
  Settle();
  EXPECT_THAT(sheet_->keys, ElementsAre(Qt::Key_Down));

  EXPECT_TRUE(Edit([&](QLineEdit&) { Type("2"), MouseClick(sheet_, {150, 100}); }));
  EXPECT_EQ(field_.value, 2);
  EXPECT_EQ(sheet_->clicks, 0);
  Settle();
  EXPECT_EQ(sheet_->clicks, 1);
}

TEST_F(InlineEditorTest, IsCancelledByACommandANewSongOrItsViewsEnd) {
  const std::function<void()> interruptions[] = {
      [&] { Shell().views.CancelModes(); },
      [&] { Shell().views.BroadcastViewNotify({ChangeCode::DocumentClosing}); },
      [&] { sheet_->CloseView(); },
  };
  // Closing the view comes last, because the other rounds need the sheet.
  for (const auto& interrupt : interruptions) {
    EXPECT_FALSE(Edit([&](QLineEdit&) { Type("7"), interrupt(); }));
  }
  EXPECT_EQ(field_.value, 5);
}

TEST_F(InlineEditorTest, OnlyOneIsOpenAtATime) {
  EXPECT_TRUE(Edit([&](QLineEdit&) {
    // The second call is refused at once and leaves the first editor open to finish normally.
    EXPECT_FALSE(InlineEditValue(Shell(), *sheet_, field_, {}));
    Type("\n");
  }));
}

TEST_F(InlineEditorTest, APitchCanBePlayed) {
  field_ = {.type = TY_PITCH, .value = 60, .min = -2};
  EXPECT_TRUE(Edit([&](QLineEdit& edit) {
    // A Note On and a Note Off for key 0x3B, which is 59 and is spelled here as C flat.
    midi_.Keyboard().Play("90 3B 64 80 3B 00");
    Advance(50ms);
    EXPECT_EQ(edit.text(), "Cb5");
    Type("\n");
  }));
  EXPECT_EQ(field_.value, 59);
  EXPECT_EQ(SEQGETRECORDBUFFER(), 0);
}

}  // namespace
}  // namespace lumarok
