/*
 * Checks that form message boxes shown while a FormsDriver exists are recorded by it and answered
 * from its queue instead of waiting for a user. ShowFormMessage returns its answer directly, so
 * answers must be queued before the call that needs them.
 */
#include <string>

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include "forms/forms.h"
#include "forms/testing/forms_driver.h"

namespace forms {
namespace {

TEST(MessageBoxTest, DriverRecordsBoxesAndAnswersFromItsScript) {
  FormsDriver driver;
  Form main("FMain");
  ShowFormError(&main, "File Error [109]", "Cannot save in official Brennick game slot! (0-25)");
  // Answers are handed out in the order they were queued: No to the first question, Yes to the
  // second. The error box before them has just an Ok button and needs none.
  driver.QueueAnswer(MessageAnswer::No);
  driver.QueueAnswer(MessageAnswer::Yes);
  MessageAnswer first = ShowFormMessage(&main, "WARNING!", "Data has changed since last save.  Save First?",
                                        MessageButtons::YesNo, MessageIcon::Warning);
  MessageAnswer second = ShowFormMessage(&main, "WARNING!", "Again?", MessageButtons::YesNo, MessageIcon::Warning);
  EXPECT_EQ(first, MessageAnswer::No);
  EXPECT_EQ(second, MessageAnswer::Yes);
  ASSERT_EQ(driver.Messages().size(), 3u);
  // Refers into the driver's own list, so it must not be used after ClearMessages.
  const FormMessage& error = driver.Messages()[0];
  EXPECT_EQ(error.owner, &main);
  EXPECT_EQ(error.caption, "File Error [109]");
  EXPECT_EQ(error.text, "Cannot save in official Brennick game slot! (0-25)");
  EXPECT_EQ(error.buttons, MessageButtons::Ok);
  EXPECT_EQ(error.icon, MessageIcon::Error);
  EXPECT_EQ(driver.Messages()[1].buttons, MessageButtons::YesNo);
  EXPECT_EQ(driver.Messages()[1].icon, MessageIcon::Warning);
  driver.ClearMessages();
  EXPECT_TRUE(driver.Messages().empty());
}

TEST(MessageBoxTest, AnUnansweredQuestionFailsInsteadOfWaiting) {
  FormsDriver driver;
  // Starts as Yes, so the No checked below must come from the call, which falls back to it when
  // the queue is empty.
  MessageAnswer answer = MessageAnswer::Yes;
  EXPECT_NONFATAL_FAILURE(
      answer = ShowFormMessage(nullptr, "WARNING!", "Save First?", MessageButtons::YesNo, MessageIcon::Warning),
      "unanswered question");
  EXPECT_EQ(answer, MessageAnswer::No);
}

TEST(MessageBoxTest, ACloseQueryAnsweredByTheScript) {
  FormsDriver driver;
  Form main("FMain");
  // The form may close when the answer is No. Yes makes the query return false and the form stays
  // open.
  main.onCloseQuery = [](Form& sender) {
    return ShowFormMessage(&sender, "WARNING!", "Data has changed since last save.  Save First?",
                           MessageButtons::YesNo, MessageIcon::Warning) == MessageAnswer::No;
  };
  main.Show();
  driver.QueueAnswer(MessageAnswer::Yes);
  driver.CloseForm(main);
  EXPECT_TRUE(main.Visible());
  driver.QueueAnswer(MessageAnswer::No);
  driver.CloseForm(main);
  EXPECT_FALSE(main.Visible());
  EXPECT_EQ(driver.Messages().size(), 2u);
}

}  // namespace
}  // namespace forms
