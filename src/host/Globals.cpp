/*
 * Reaches other applications in two ways: through the process list, where creator codes tell them
 * apart, and through Apple events addressed to bundle identifiers. The host's version comes from
 * the Info.plist of the bundle that holds the frontmost process, so CheckAIVersion has to be
 * called while the host is in front. AIVersion is the one value kept between calls.
 */
#include "Globals.h"

#include "AppleEvent.h"
#include "BundleLayout.h"
#include "FileStreams.h"
#include "LaunchServicesItemInfoMBS.h"
#include "NumberText.h"
#include "ProcessMBS.h"
#include "Text.h"

#include <QStringList>

#include <cmath>

namespace {

// The bundle identifiers to which the Apple events go.
const QString IllustratorIdentifier = QStringLiteral("com.adobe.illustrator");
const QString FinderIdentifier = QStringLiteral("com.apple.finder");

} // namespace

bool Globals::IsIllustrator(const ProcessMBS& process) { return TextEquals(process.MacCreator(), IllustratorCreator); }

void Globals::SetFrontMyself()
{
    ProcessMBS process;
    (void)process.GetCurrentProcess();
    (void)process.SetFrontProcessWithOptions(0);
}

// Brings forward the first process in the list whose creator code matches, ignoring the rest;
// without a match nothing changes.
void Globals::SetFront(const QString& creator)
{
    ProcessMBS process;
    if (!process.GetFirstProcess())
        return;
    // GetFirstProcess has already loaded a process, so the test comes before the step to the next
    // one.
    do {
        if (TextEquals(process.MacCreator(), creator)) {
            (void)process.SetFrontProcessWithOptions(0);
            return;
        }
    } while (process.GetNextProcess());
}

// Every process is tested, the first of the list included: the host may well be that one.
bool Globals::IsAIBooted()
{
    ProcessMBS process;
    if (!process.GetFirstProcess())
        return false;
    do {
        if (IsIllustrator(process))
            return true;
    } while (process.GetNextProcess());
    return false;
}

// AIVersion keeps its earlier value when the front process has no path, no bundle or no
// Info.plist. An Info.plist that exists but yields no version sets it to 0.
void Globals::CheckAIVersion()
{
    ProcessMBS process;
    (void)process.GetFrontProcess();
    const auto executable = process.Path();
    const auto contents = executable ? BundleLayout::ContentsOf(*executable) : std::nullopt;
    if (!contents)
        return;
    const FolderItem infoPlist = contents->Child(QStringLiteral("Info.plist"));
    if (infoPlist.Exists())
        AIVersion = GetVersionInPlist(infoPlist);
}

std::int32_t Globals::GetVersionInPlist(const FolderItem& file)
{
    const auto stream = BinaryInputStream::Open(file, BundleLayout::InfoPlistMaximumBytes);
    const auto bytes = stream ? stream->ReadAll() : std::nullopt;
    if (!bytes)
        return 0;
    // The cast gives null both when the bytes do not parse and when the top object is not a
    // dictionary.
    const auto plist =
        std::dynamic_pointer_cast<const CFDictionaryMBS>(NewCFObjectMBSFromXML(NewCFBinaryDataMBSStr(*bytes)));
    if (!plist)
        return 0;
    const QString version =
        CFObjectMBStoString(plist->Value(*NewCFStringMBS(QStringLiteral("CFBundleShortVersionString"))));
    if (version.isEmpty())
        return 0;
    // The leading decimal number: 13.0.2 reads as 13.0.
    return ToInt32(std::floor(Val(version)));
}

// Arrays are flattened by recursion: ("a", ("b", "c")) becomes "a, b, c". Null and any other type
// give empty text, which GetVersionInPlist takes as no version.
QString Globals::CFObjectMBStoString(const CFObjectRef& object)
{
    if (const auto text = std::dynamic_pointer_cast<const CFStringMBS>(object))
        return text->Str();
    const auto array = std::dynamic_pointer_cast<const CFArrayMBS>(object);
    if (!array)
        return {};
    QStringList parts;
    for (int index = 0; index < array->Count(); ++index)
        parts.append(CFObjectMBStoString(array->Item(index)));
    return parts.join(QStringLiteral(", "));
}

void Globals::aeViewFinder(const std::optional<FolderItem>& item)
{
    if (!item || !item->Exists())
        return;
    AppleEvent reveal(QStringLiteral("misc"), QStringLiteral("slct"), FinderIdentifier);
    reveal.FolderItemParam(QStringLiteral("----"), *item);
    // The Finder comes forward only once the reveal has been sent.
    if (!reveal.Send())
        return;
    const AppleEvent activate(QStringLiteral("misc"), QStringLiteral("actv"), FinderIdentifier);
    (void)activate.Send();
}

void Globals::aeFlontIllustrator()
{
    const AppleEvent activate(QStringLiteral("misc"), QStringLiteral("actv"), IllustratorIdentifier);
    (void)activate.Send();
}

// The callers pass items just found in a folder; one that has gone since is no package.
bool Globals::IsPackage(const FolderItem& folder)
{
    const auto info = LaunchServicesItemInfoMBS(folder, -1);
    return info && info->IsPackage;
}
