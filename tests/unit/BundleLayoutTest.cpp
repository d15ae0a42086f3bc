/*
 * Checks how a bundle is found from the path of its executable, and how a text is read from its
 * Info.plist. The path cases name files that the test doesn't make, while the plist cases write
 * real files into a temporary folder.
 */
#include "BundleLayout.h"

#include "support/HostBundles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(BundleLayout, WalksUpThroughMacOSAndContentsIgnoringCaseToAnAppFolder)
{
    struct Case {
        const char* executable;
        const char* contents; // null: none
        const char* bundle;
    };
    // The two answers are separate: "/C/Contents/MacOS/c" has a contents folder but no bundle,
    // because C lacks the .app ending. With bin in place of MacOS, or Resources in place of
    // Contents, there is neither.
    const Case cases[] = {
        {"/A.app/Contents/MacOS/a", "/A.app/Contents", "/A.app"},
        {"/x/B.APP/contents/macos/b", "/x/B.APP/contents", "/x/B.APP"},
        {"/C/Contents/MacOS/c", "/C/Contents", nullptr},
        {"/Contents/MacOS/d", "/Contents", nullptr},
        {"/E.app/Contents/bin/e", nullptr, nullptr},
        {"/F.app/Resources/MacOS/f", nullptr, nullptr},
        {"/MacOS/g", nullptr, nullptr},
        {"/h", nullptr, nullptr},
        {"", nullptr, nullptr},
    };
    // Turns a missing folder into "(none)", so that both outcomes compare as text and a failure
    // prints readably.
    const auto path = [](const std::optional<FolderItem>& item) {
        return item ? item->AbsolutePath().toStdString() : std::string("(none)");
    };
    for (const Case& c : cases) {
        const FolderItem executable(QString::fromUtf8(c.executable));
        EXPECT_EQ(path(BundleLayout::ContentsOf(executable)), c.contents ? c.contents : "(none)") << c.executable;
        EXPECT_EQ(path(BundleLayout::BundleOf(executable)), c.bundle ? c.bundle : "(none)") << c.executable;
    }
}

TEST(BundleLayout, InfoPlistTextIsTheStringUnderTheKeyElseEmpty)
{
    QTemporaryDir folder;
    const FolderItem contents(folder.path());
    const auto textIn = [&](const QByteArray& infoPlist) {
        // Each call replaces the same Info.plist, so the check without a file has to come before
        // the first call.
        HostBundles::Write(folder.filePath(QStringLiteral("Info.plist")), infoPlist);
        return BundleLayout::InfoPlistText(contents, QStringLiteral("CFBundleShortVersionString"));
    };
    EXPECT_EQ(BundleLayout::InfoPlistText(contents, QStringLiteral("CFBundleShortVersionString")), QString())
        << "no Info.plist";
    EXPECT_EQ(textIn(InfoPlistXml({{QStringLiteral("CFBundleShortVersionString"), QStringLiteral("2.1 β")}})),
              QStringLiteral("2.1 β"));
    EXPECT_EQ(textIn(InfoPlistXml({{QStringLiteral("cfbundleshortversionstring"), QStringLiteral("2.1")}})), QString())
        << "keys are exact";
    // The key is there but holds a number, which is not converted to text. Below, the root is an
    // array and has no keys at all.
    EXPECT_EQ(textIn("<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>"
                     "<key>CFBundleShortVersionString</key><real>2.1</real></dict></plist>"),
              QString());
    EXPECT_EQ(textIn("<?xml version=\"1.0\"?><plist version=\"1.0\"><array><string>2.1</string></array></plist>"),
              QString());
    EXPECT_EQ(textIn("no property list"), QString());
}

} // namespace
