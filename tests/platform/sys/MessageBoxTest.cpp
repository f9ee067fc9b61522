/*
 * Tests how a message box call gets its answer when no user is there to press a button. An active
 * capture comes first, then a presenter, then a policy, and with none of these the box's default
 * button answers. Boxes outside a capture are also logged with their answer. Presenter, policy,
 * log and the SARVO_MSGBOX variable are shared by the whole process, so the fixture resets them
 * after each test.
 */
#include "platform/sys/MessageBox.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

class MessageBoxTest : public ::testing::Test {
protected:
    void SetUp() override { sarvo::ClearMessageBoxLog(); }
    void TearDown() override
    {
        sarvo::SetMessageBoxPolicy(nullptr);
        sarvo::SetMessageBoxPresenter(nullptr);
        sarvo::ClearMessageBoxLog();
        unsetenv("SARVO_MSGBOX");
    }
};

}  // namespace

TEST_F(MessageBoxTest, DefaultAnswerIsTheDefaultButtonOfTheSet)
{
    // The default flag picks a button by position: Yes/No with MB_DEFBUTTON2 gives the second, No.
    // Icon bits in the same value must not disturb this.
    struct Case {
        UINT type;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_OK | MB_DEFBUTTON3, IDOK},  // beyond the set: the first button
    };
    for (const Case& c : cases)
        EXPECT_EQ(sarvo::DefaultMessageBoxAnswer(c.type), c.answer) << std::hex << c.type;
}

TEST_F(MessageBoxTest, EveryBoxIsRecordedWithItsAnswer)
{
    // No policy is set yet, so the answer is the default button, OK.
    EXPECT_EQ(MessageBox(nullptr, "No entry point", "Confirm", MB_OKCANCEL), IDOK);
    // The policy decides by caption, so the two boxes that follow it get different answers.
    sarvo::SetMessageBoxPolicy([](const sarvo::MessageBoxRecord& r) { return r.caption == "Confirm" ? IDCANCEL : IDOK; });
    EXPECT_EQ(MessageBox(HandleFromIndex<HWND>(7), "Miss Dll,Error Code=2", "Confirm", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(AfxMessageBox("plain"), IDOK);

    const auto& log = sarvo::MessageBoxLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].text, "No entry point");
    EXPECT_EQ(log[0].result, IDOK);
    EXPECT_EQ(log[1].owner, HandleFromIndex<HWND>(7));
    EXPECT_EQ(log[1].type, MB_OKCANCEL);
    EXPECT_EQ(log[1].result, IDCANCEL);
    // AfxMessageBox takes no caption and uses the application's name, here that of the test
    // program.
    EXPECT_EQ(log[2].caption, "test_platform");
    sarvo::ClearMessageBoxLog();
    EXPECT_TRUE(sarvo::MessageBoxLog().empty());
}

TEST_F(MessageBoxTest, PresenterAnswersBeforeThePolicy)
{
    sarvo::SetMessageBoxPolicy([](const sarvo::MessageBoxRecord&) { return IDNO; });
    sarvo::SetMessageBoxPresenter([](const sarvo::MessageBoxRecord&) { return IDYES; });
    // The two answers differ on purpose, so Yes can only come from the presenter. Once it is
    // removed the policy's No comes through, and both boxes are logged.
    EXPECT_EQ(MessageBox(nullptr, "Save?", "", MB_YESNO), IDYES);
    sarvo::SetMessageBoxPresenter(nullptr);
    EXPECT_EQ(MessageBox(nullptr, "Save?", "", MB_YESNO), IDNO);
    EXPECT_EQ(sarvo::MessageBoxLog().size(), 2u);
}

TEST_F(MessageBoxTest, StderrModePrintsEachBox)
{
    testing::internal::CaptureStderr();
    MessageBox(nullptr, "quiet", "One", MB_OK);
    // The variable is set between two boxes, so the mode has to be looked up for each box and not
    // just once at the start.
    setenv("SARVO_MSGBOX", "stderr", 1);
    MessageBox(nullptr, "Script Error", "Two", MB_OK);
    const std::string printed = testing::internal::GetCapturedStderr();
    EXPECT_EQ(printed.find("quiet"), std::string::npos);
    EXPECT_NE(printed.find("Two: Script Error"), std::string::npos);
}

TEST_F(MessageBoxTest, ACaptureTakesTheBoxesOfItsLifetimeFromPolicyPresenterAndLog)
{
    int asked = 0;
    // The comma expression counts the call and then returns the answer, so `asked` shows whether
    // the policy or the presenter was consulted at all.
    sarvo::SetMessageBoxPolicy([&](const sarvo::MessageBoxRecord&) { return ++asked, IDCANCEL; });
    sarvo::SetMessageBoxPresenter([&](const sarvo::MessageBoxRecord&) { return ++asked, IDNO; });
    {
        sarvo::MessageBoxCapture outer;
        EXPECT_EQ(MessageBox(nullptr, "first", "Load", MB_OKCANCEL | MB_DEFBUTTON2), IDCANCEL);
        {
            sarvo::MessageBoxCapture inner;
            // The innermost capture takes the box and answers with its default button, Yes.
            EXPECT_EQ(MessageBox(nullptr, "nested", "Load", MB_YESNO), IDYES);
            ASSERT_EQ(inner.Boxes().size(), 1u);
            EXPECT_EQ(inner.Boxes()[0].text, "nested");
        }
        EXPECT_EQ(MessageBox(nullptr, "second", "Load", MB_OK), IDOK);
        // The outer capture resumes when the inner one ends. It holds the first and second box but
        // not the nested one.
        ASSERT_EQ(outer.Boxes().size(), 2u);
        EXPECT_EQ(outer.Boxes()[0].text, "first");
        EXPECT_EQ(outer.Boxes()[0].result, IDCANCEL);
        EXPECT_EQ(outer.Boxes()[1].text, "second");
    }
    EXPECT_EQ(asked, 0);
    EXPECT_TRUE(sarvo::MessageBoxLog().empty());
    // Once it is gone boxes take their usual way again.
    EXPECT_EQ(MessageBox(nullptr, "after", "Load", MB_OK), IDNO);
    // The presenter alone was asked; the policy behind it would have raised the count to 2.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(sarvo::MessageBoxLog().size(), 1u);
}
