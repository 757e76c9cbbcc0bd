// The add-fault dialog and the add button's rule: what it proposes and what it accepts.
#include "app/ui/FormLiftBreak.h"

#include "app/LiftBreakList.h"

#include "ModalDriver.h"
#include "QtTestApp.h"

#include <gtest/gtest.h>

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <string>
#include <vector>

namespace {

// What the test types into the add dialog: an unset field keeps whatever the dialog proposed, and
// button is the object name of the button clicked to close it.
struct TTyped {
  std::optional<QString> number;  // nothing: leave the proposal
  std::optional<QString> text;
  const char* button = "ButtonOk";
};

struct TShown {
  QString number;
  QString text;
};

// Runs the add button on the list, typing into the dialog; returns what the dialog showed.
TShown Add(TLiftBreakList& list, const TTyped& typed, bool* added = nullptr) {
  TShown shown;
  WhenModal([&](QWidget& modal) {
    auto* number = modal.findChild<QLineEdit*>("EditNum");
    auto* text = modal.findChild<QLineEdit*>("EditText");
    // The fields are read before anything is typed, so shown holds the dialog's proposal and not
    // the typed values.
    shown = {number->text(), text->text()};
    if (typed.number) number->setText(*typed.number);
    if (typed.text) text->setText(*typed.text);
    // Clicking the named button ends the dialog: "ButtonOk" submits the fields and "ButtonCancel"
    // drops them.
    modal.findChild<QPushButton*>(typed.button)->click();
  });
  // The modal action is armed before this call, so it runs while the dialog is open inside
  // AddLiftBreak; the returned flag says whether the list gained an entry.
  const bool result = AddLiftBreak(nullptr, list);
  if (added) *added = result;
  return shown;
}

class LiftBreakDialogTest : public ::testing::Test {
protected:
  void SetUp() override { TestApp(); }
};

TEST_F(LiftBreakDialogTest, HasTheNumberAndTextFields) {
  // Its captions are shown by its picture (scripts/screenshots.sh).
  TFormLiftBreak dialog;
  // The text field is limited to 64 characters, and OK is the default button, so Enter submits.
  EXPECT_EQ(dialog.findChild<QLineEdit*>("EditText")->maxLength(), 64);
  EXPECT_TRUE(dialog.findChild<QPushButton*>("ButtonOk")->isDefault());

  dialog.SetFields("17", "Тест");
  EXPECT_EQ(dialog.NumberText(), "17");
  EXPECT_EQ(dialog.Text(), "Тест");
}

// Every step runs on the same list, so each proposal depends on what earlier steps left: the
// number is the last code plus one and the text is the last text. From 1 the proposal is 2, from 5
// it is 6, and from 0 it is 1. An entry is added only when the text is not empty, the dialog was
// not cancelled, and the number or the text differs from the proposal.
TEST_F(LiftBreakDialogTest, AddsOnlyWhatDiffersFromTheProposal) {
  struct Step {
    const char* what;
    TTyped typed;
    QString shownNumber;
    QString shownText;
    bool added;
  };
  // The last step types "1x". This is read as 1, which equals the proposal, and the text is
  // unchanged, so nothing is added. The "abc" step has no digits, so it is read as code 0 and is
  // added as {"Другой", 0}.
  const Step steps[] = {
      {"empty list, text typed", {{}, "Тест"}, "1", "", true},
      {"proposal taken unchanged", {}, "2", "Тест", false},
      {"number changed", {"5", {}}, "2", "Тест", true},
      {"text emptied", {"9", ""}, "6", "Тест", false},
      {"cancelled", {"9", "Другой", "ButtonCancel"}, "6", "Тест", false},
      {"number without digits", {"abc", "Другой"}, "6", "Тест", true},
      {"same text, number read up to the first non-digit", {"1x", "Другой"}, "1", "Другой", false},
  };
  TLiftBreakList list;
  std::vector<TLiftBreak> expected;
  for (const Step& step : steps) {
    bool added = false;
    const TShown shown = Add(list, step.typed, &added);
    EXPECT_EQ(shown.number, step.shownNumber) << step.what;
    EXPECT_EQ(shown.text, step.shownText) << step.what;
    EXPECT_EQ(added, step.added) << step.what;
    if (step.added) {
      // The expected entry is taken from the list itself. The final check then fixes the real
      // values, so every step can still compare the whole list.
      expected.push_back({list.Items().back().Text, list.Items().back().Code});
      // A newly added entry also becomes the selected one.
      EXPECT_EQ(list.Selected(), list.Count() - 1) << step.what;
    }
    // The whole list is compared after every step, so a step that adds nothing is also shown to
    // change nothing.
    EXPECT_EQ(list.Items(), expected) << step.what;
  }
  EXPECT_EQ(expected, (std::vector<TLiftBreak>{{"Тест", 1}, {"Тест", 5}, {"Другой", 0}}));
}

// The entry's text is longer than the 64-character limit of the text field, but the proposal still
// shows all 100 characters, and taking the proposal unchanged adds nothing.
TEST_F(LiftBreakDialogTest, ALongTextFromAFileIsProposedWhole) {
  const std::string longText(100, 'x');
  TLiftBreakList list;
  list.Append({longText, 7});
  // added starts true, so the false result proves that Add wrote it.
  bool added = true;
  const TShown shown = Add(list, {}, &added);
  EXPECT_EQ(shown.text.toStdString(), longText);
  EXPECT_FALSE(added);
  EXPECT_EQ(list.Count(), 1);
}

}  // namespace
