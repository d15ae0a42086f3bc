/*
 * Opens the about box in each test and reads its canvas, its labels or its effect on the process
 * list. Two fixture members feed the box: desktop names the program's own executable, and
 * processes lists the running applications with their executables. Where the icon or the version
 * is tested, they are set before the box opens, because what it shows follows from them. Icons are
 * compared as whole images, against one that the test draws itself at the canvas's size.
 */
#include "AboutWindow.h"

#include "App.h"
#include "IconMBS.h"
#include "Picture.h"

#include "support/HostAndMyself.h"
#include "support/ScopedDesktop.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class AboutWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterApplication(std::make_unique<App>());
        desktop.executableFile = LooseExecutable();
        desktop.screens = OffscreenScreens();
    }
    void TearDown() override { ForgetRun(); }

    // An executable file at the path under the test's folder, made with its folders.
    QString MakeExecutable(const QString& relativePath)
    {
        QString path = processes.bundles.Root() + u'/' + relativePath;
        QDir().mkpath(QFileInfo(path).path());
        HostBundles::Write(path, "#!/bin/sh\n");
        return path;
    }

    QString InRoot(const char* relativePath) const
    {
        return processes.bundles.Root() + u'/' + QString::fromUtf8(relativePath);
    }

    static AboutWindow& OpenedAboutBox()
    {
        AboutWindow& about = AboutWindow::Instance();
        about.OpenWindow();
        return about;
    }

    // The canvas as it shows itself.
    static QImage Shown(const Canvas& canvas)
    {
        // A new QImage has undefined pixels. By default render also draws the window background,
        // so no fill is needed here, unlike in WithIconOf.
        QImage image(canvas.Width(), canvas.Height(), QImage::Format_ARGB32_Premultiplied);
        canvas.Widget().render(&image);
        return image;
    }

    // What the canvas shows with the item's icon drawn from its origin at its full size.
    static QImage WithIconOf(const Canvas& canvas, const QString& path)
    {
        QImage image(canvas.Width(), canvas.Height(), QImage::Format_ARGB32_Premultiplied);
        // An icon can have transparent places, so the colour beneath it counts in the comparison
        // and must be the canvas's own background.
        image.fill(canvas.Widget().palette().color(canvas.Widget().backgroundRole()));
        {
            Graphics g(image);
            IconMBS(FolderItem(path)).DrawIcon(g, 0, 0, canvas.Width(), canvas.Height());
        }
        return image;
    }

    HostAndMyself processes;
    ScopedDesktop desktop;
};

TEST_F(AboutWindowTest, IconIsTheBundlesWhenTheExecutableLiesInMacOSElseTheRunningExecutables)
{
    // The running process's executable is a file whose type's icon differs from a folder's.
    const QString running = MakeExecutable(QStringLiteral("run/quillet.txt"));
    // The process list and desktop.executableFile name different files, so the icon tells which of
    // the two was used. With A.app it comes from the bundle around desktop.executableFile; with
    // D.app, whose file lies in bin, it comes from run/quillet.txt of the process list.
    processes.bundles.Source().SetProcesses({{HostAndMyself::myself, running}});
    struct Case {
        const char* executable;
        const char* iconOf;
        // What a wrong rule would show instead.
        const char* notIconOf;
    };
    const Case cases[] = {
        {"A.app/Contents/MacOS/Quillet AI", "A.app", "run/quillet.txt"},
        {"B.app/Contents/macos/Quillet AI", "B.app", "run/quillet.txt"},
        {"C.app/Contents/MACOS/Quillet AI", "C.app", "run/quillet.txt"},
        {"D.app/Contents/bin/Quillet AI", "run/quillet.txt", "D.app"},
    };
    for (const Case& c : cases) {
        const QString executable = MakeExecutable(QString::fromUtf8(c.executable));
        desktop.executableFile = FolderItem(executable);
        AboutWindow& about = OpenedAboutBox();
        const QImage expected = WithIconOf(about.Canvas1(), InRoot(c.iconOf));
        // If both icons looked alike, the comparison below would pass under either rule and prove
        // nothing.
        ASSERT_NE(expected, WithIconOf(about.Canvas1(), InRoot(c.notIconOf))) << "the icons must differ";
        EXPECT_EQ(about.Canvas1().Width(), 64);
        EXPECT_EQ(about.Canvas1().Height(), 64);
        EXPECT_EQ(Shown(about.Canvas1()), expected) << c.executable;
        // Closing ends this window, so the next round opens a new one that sees the next
        // executable.
        about.Close();
    }
}

TEST_F(AboutWindowTest, VersionLineIsTheShortVersionAfterVersion)
{
    for (const QString& version : {QStringLiteral("2.1.0"), QStringLiteral("1.0 beta (7)"), QString()}) {
        // The version's length keeps the bundles apart: "2.1.0" gives V5.app, "1.0 beta (7)" gives
        // V12.app and the empty version V0.app. For the last one the label is "Version " with its
        // trailing space.
        const QString executable = processes.bundles.Make(
            QStringLiteral("V%1.app").arg(version.size()), std::nullopt,
            InfoPlistXml({{QStringLiteral("CFBundleShortVersionString"), version}}), QStringLiteral("Quillet AI"));
        desktop.executableFile = FolderItem(executable);
        AboutWindow& about = OpenedAboutBox();
        EXPECT_EQ(about.StaticText2().Text(), QStringLiteral("Version ") + version);
        about.Close();
    }
}

TEST_F(AboutWindowTest, NameAndThanksStandInTheirLabels)
{
    const AboutWindow& about = OpenedAboutBox();
    EXPECT_EQ(about.StaticText1().Text(), QStringLiteral("Quillet AI"));
    // Lines in a label are parted by carriage returns, so three parts mean two returns in the
    // text.
    const QStringList rights = about.StaticText3().Text().split(u'\r');
    EXPECT_EQ(rights.size(), 3);
    const QStringList thanks = about.StaticText5().Text().split(u'\r');
    // This must stop the test on failure, as front() may not be called on an empty list.
    ASSERT_EQ(thanks.size(), 4);
    EXPECT_EQ(thanks.front(), QStringLiteral("thanks!"));
}

TEST_F(AboutWindowTest, AskingAgainGivesTheOpenBoxAndClosingBringsTheHostForward)
{
    AboutWindow& about = OpenedAboutBox();
    about.Show();
    EXPECT_EQ(&AboutWindow::Instance(), &about);
    // Opening and showing the box leave the host where it is; only the Close below brings it
    // forward.
    EXPECT_TRUE(processes.BroughtToFront().empty());
    about.Close();
    EXPECT_EQ(processes.BroughtToFront(), std::vector<ProcessId>{HostAndMyself::host});
    EXPECT_NE(&AboutWindow::Instance(), &about);
}

TEST_F(AboutWindowTest, ClosingWithoutTheHostBringsNothingForward)
{
    // The list now holds this program alone, so Close finds no host.
    processes.bundles.Source().SetProcesses({{HostAndMyself::myself, MakeExecutable(QStringLiteral("me/quillet"))}});
    OpenedAboutBox().Close();
    EXPECT_TRUE(processes.BroughtToFront().empty());
}

} // namespace
