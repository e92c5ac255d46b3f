/*
 * Types into an edit box through a driver and checks its text and the order of the events it
 * raises. A typed key goes through onKeyPress, then changes the text, then raises onKeyUp, while
 * text set by the program raises a change alone. The fixture's handlers write to one list of
 * events, which several tests clear after their preparation so that they can compare the whole
 * sequence.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "forms/forms.h"
#include "forms/testing/forms_driver.h"

namespace forms {
namespace {

class EditTest : public ::testing::Test {
 protected:
  EditTest() {
    form.SetClientSize(400, 300);
    edit = &form.AddEdit("tValue", {10, 10, 100, 21});
    other = &form.AddEdit("tOther", {10, 40, 100, 21});
    form.FinishCreate();
    form.Show();
    // Handlers are attached after the form is shown, so creating and showing it leaves the list
    // empty.
    edit->onChange = [this](Control& sender) { events.push_back("change " + sender.Name() + " " + edit->Text()); };
    edit->onKeyPress = [this](Control&, char& key) { events.push_back(std::string("press ") + key); };
    edit->onKeyUp = [this](Control&) { events.push_back("up"); };
  }
  // Declared before the form, so it is built first and outlives the form.
  FormsDriver driver;
  Form form{"FTest"};
  Edit* edit = nullptr;
  Edit* other = nullptr;
  std::vector<std::string> events;
};

TEST_F(EditTest, ProgramTextRaisesChangeOnlyWhenItDiffers) {
  edit->SetText("12");
  edit->SetText("12");
  edit->SetText("");
  edit->SetText("");
  EXPECT_EQ(events, (std::vector<std::string>{"change tValue 12", "change tValue "}));
}

TEST_F(EditTest, TypingRaisesPressChangeAndUpPerCharacter) {
  edit->SetText("7");
  events.clear();
  driver.TypeText(*edit, "42");
  EXPECT_EQ(edit->Text(), "742");
  EXPECT_EQ(events, (std::vector<std::string>{"press 4", "change tValue 74", "up", "press 2", "change tValue 742", "up"}));
}

TEST_F(EditTest, ReplacingTypesOverTheSelectionAndEmptyingIsOneChange) {
  edit->SetText("001");
  events.clear();
  driver.ReplaceText(*edit, "-3");
  EXPECT_EQ(edit->Text(), "-3");
  // The first typed character replaces the whole selection, so the text goes from 001 to - and
  // never through an empty box.
  EXPECT_EQ(events.at(1), "change tValue -");
  events.clear();
  driver.ReplaceText(*edit, "");
  EXPECT_EQ(edit->Text(), "");
  // Emptying sends a single backspace, which removes the selected text at once.
  EXPECT_EQ(events, (std::vector<std::string>{"press \b", "change tValue ", "up"}));
}

// A change handler that rewrites its own box (the go-to box's clamping) sees the
// rewritten text in a nested change, and the box keeps it.
TEST_F(EditTest, ChangeHandlerMayRewriteItsOwnText) {
  std::vector<std::string> seen;
  edit->onChange = [&](Control&) {
    seen.push_back(edit->Text());
    // SetText calls this handler again before it returns. The nested call sees 0, which does not
    // match, so the nesting ends there.
    if (edit->Text() == "-3") edit->SetText("0");
  };
  edit->onKeyPress = nullptr;
  driver.ReplaceText(*edit, "-3");
  EXPECT_EQ(edit->Text(), "0");
  EXPECT_EQ(seen, (std::vector<std::string>{"-", "-3", "0"}));
}

TEST_F(EditTest, KeyPressHandlerCanSwallowAKey) {
  edit->onKeyPress = [](Control&, char& key) {
    // The key is passed by reference; setting it to 0 drops the character before it reaches the
    // text.
    if (key == 'x') key = 0;
  };
  driver.TypeText(*edit, "axb");
  EXPECT_EQ(edit->Text(), "ab");
}

TEST_F(EditTest, MaxLengthLimitsTypingButNotTheProgram) {
  edit->SetMaxLength(2);
  driver.TypeText(*edit, "123");
  EXPECT_EQ(edit->Text(), "12");
  // A stored value is shown whole, so showing it never changes it.
  edit->SetText("100");
  EXPECT_EQ(edit->Text(), "100");
  // Deleting works although the text is longer than the limit of 2, which holds back only typed
  // characters.
  driver.PressKey(*edit, '\b');
  EXPECT_EQ(edit->Text(), "10");
  driver.ReplaceText(*edit, "9");
  EXPECT_EQ(edit->Text(), "9");
}

TEST_F(EditTest, SingleByteTextSurvivesTheBox) {
  // Bytes above 127 that are not UTF-8 must come back unchanged. The literal is split because a
  // hex escape takes in all hex digits that follow, and the 1 would become part of it.
  std::string name = "Caf\xE9 \xA7" "1";
  edit->SetText(name);
  EXPECT_EQ(edit->Text(), name);
  driver.TypeText(*edit, "\xFC");
  EXPECT_EQ(edit->Text(), name + "\xFC");
}

TEST_F(EditTest, FocusMovesRaiseExitThenEnter) {
  edit->onEnter = [this](Control& sender) { events.push_back("enter " + sender.Name()); };
  edit->onExit = [this](Control& sender) { events.push_back("exit " + sender.Name()); };
  other->onEnter = [this](Control& sender) { events.push_back("enter " + sender.Name()); };
  driver.Focus(*other);
  events.clear();
  driver.Focus(*edit);
  // Focusing the box that already has the focus raises nothing, so the list below has one enter
  // for it.
  driver.Focus(*edit);
  // Enter in the box hands the focus on, as the go-to box does.
  edit->onKeyPress = [this](Control&, char& key) {
    if (key == '\r') other->SetFocus();
  };
  driver.PressKey(*edit, '\r');
  EXPECT_EQ(events, (std::vector<std::string>{"enter tValue", "exit tValue", "enter tOther"}));
  EXPECT_TRUE(other->Focused());
  EXPECT_EQ(form.FocusedControl(), other);
}

TEST_F(EditTest, HiddenOrDisabledControlTakesNoFocus) {
  driver.Focus(*other);
  edit->SetVisible(false);
  edit->SetFocus();
  EXPECT_TRUE(other->Focused());
  // Shown again before it is disabled, so that the second refusal can only come from the disabled
  // state.
  edit->SetVisible(true);
  edit->SetEnabled(false);
  edit->SetFocus();
  EXPECT_TRUE(other->Focused());
}

}  // namespace
}  // namespace forms
