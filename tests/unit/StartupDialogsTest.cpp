/*
 * Shows the two startup dialogs through a replaced desktop.showMessageDialog, which copies each
 * dialog's texts and buttons into shown and answers as press says. The tests then look at what the
 * answer led to: quitting, hiding the palette and following the host, or nothing. The outcome is
 * kept in global state, so TearDown drops the event handler and forgets the run before the next
 * test.
 */
#include "StartupDialogs.h"

#include "Application.h"
#include "ApplicationEvents.h"
#include "Window1.h"
#include "forPrefs.h"

#include "support/HostBundles.h"
#include "support/ScopedDesktop.h"

#include <gtest/gtest.h>

namespace {

struct ShownDialog {
    QString title;
    int icon;
    QString message;
    QString explanation;
    QString action;
    bool alternateVisible;
    QString alternate;
    bool cancelVisible;
    // What had been brought to the front by the time the dialog was shown, so the tests can tell
    // that this came first.
    std::vector<ProcessId> broughtToFrontBefore;
};

enum class Press { Action, Alternate, Nothing };

// The dialogs answered by a test responder that records what it was shown.
class StartupDialogsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        desktop.executableFile = LooseExecutable();
        desktop.screens = OffscreenScreens();
        forPrefs::SetDefault();
        // Process 77 is made the current one, the process the dialogs are expected to bring to the
        // front; process 1 is there to be told apart from it.
        bundles.Source().SetProcesses({{1, QString()}, {77, QString()}});
        bundles.Source().SetCurrentProcess(77);
        desktop.showMessageDialog = [this](MessageDialog& dialog) -> MessageDialogButton* {
            shown.push_back({dialog.Title(), dialog.Icon(), dialog.Message(), dialog.Explanation(),
                             dialog.ActionButton().Caption(), dialog.AlternateActionButton().Visible(),
                             dialog.AlternateActionButton().Caption(), dialog.CancelButton().Visible(),
                             bundles.Source().BroughtToFront()});
            switch (press) {
            case Press::Action:
                // The answer is a pointer to one of the dialog's own buttons, and a null pointer
                // stands for closing it without a button.
                return &dialog.ActionButton();
            case Press::Alternate:
                return &dialog.AlternateActionButton();
            case Press::Nothing:
                break;
            }
            return nullptr;
        };
    }
    void TearDown() override
    {
        ApplicationEvents::aevents.reset();
        ForgetRun();
    }

    HostBundles bundles;
    ScopedDesktop desktop;
    std::vector<ShownDialog> shown;
    Press press = Press::Action;
};

const QString Title = QStringLiteral("Quillet AI の警告");
const QString Message = QStringLiteral("Adobe Illustrator® が起動していません。");

TEST_F(StartupDialogsTest, QuitDialogShowsItsTextsAndQuitsOnItsButton)
{
    Globals::ShowStartupDialogQuit();
    ASSERT_EQ(shown.size(), 1u);
    const ShownDialog& dialog = shown[0];
    EXPECT_EQ(dialog.title, Title);
    EXPECT_EQ(dialog.icon, 1);
    EXPECT_EQ(dialog.message, Message);
    EXPECT_EQ(dialog.explanation, QStringLiteral("Illustrator を起動してから\rQuillet AI を起動してください。"));
    EXPECT_EQ(dialog.action, QStringLiteral("終了"));
    EXPECT_FALSE(dialog.alternateVisible);
    EXPECT_FALSE(dialog.cancelVisible);
    EXPECT_EQ(dialog.broughtToFrontBefore, std::vector<ProcessId>{77});
    EXPECT_TRUE(Quitting());
    // Quitting must not begin to follow the host: no event handler is made.
    EXPECT_FALSE(ApplicationEvents::aevents);
}

TEST_F(StartupDialogsTest, AskDialogShowsItsTextsAndButtons)
{
    Globals::ShowStartupDialogAsk();
    ASSERT_EQ(shown.size(), 1u);
    const ShownDialog& dialog = shown[0];
    EXPECT_EQ(dialog.title, Title);
    EXPECT_EQ(dialog.icon, 1);
    EXPECT_EQ(dialog.message, Message);
    EXPECT_EQ(dialog.explanation,
              QStringLiteral("Illustrator が起動していないので\rクイレットは表示されません。\r"
                             "\uFF08Illustrator を起動すれば表示されます\uFF09\rこのまま続行しますか\uFF1F"));
    EXPECT_EQ(dialog.action, QStringLiteral("終了"));
    EXPECT_TRUE(dialog.alternateVisible);
    EXPECT_EQ(dialog.alternate, QStringLiteral("続行"));
    EXPECT_EQ(dialog.broughtToFrontBefore, std::vector<ProcessId>{77});
    EXPECT_TRUE(Quitting());
}

TEST_F(StartupDialogsTest, ContinueHidesPaletteAndStartsFollowing)
{
    press = Press::Alternate;
    // Made visible first, so that finding it hidden afterwards is the work of the dialog's answer.
    Window1::Instance().SetVisible(true);
    Globals::ShowStartupDialogAsk();
    EXPECT_FALSE(Quitting());
    EXPECT_FALSE(Window1::Instance().Visible());
    ASSERT_TRUE(ApplicationEvents::aevents);
    EXPECT_TRUE(bundles.Source().Watching());
}

TEST_F(StartupDialogsTest, ClosingWithoutAButtonNeitherQuitsNorFollows)
{
    press = Press::Nothing;
    Globals::ShowStartupDialogAsk();
    Globals::ShowStartupDialogQuit();
    // Both dialogs are tried in one test, and the count shows that the first, left unanswered,
    // doesn't keep the second from appearing.
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_FALSE(Quitting());
    EXPECT_FALSE(ApplicationEvents::aevents);
}

} // namespace
