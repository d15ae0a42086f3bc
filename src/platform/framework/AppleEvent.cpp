/*
 * Gathers an event's identity and its files by keyword, then passes itself to the desktop service,
 * whose result Send returns.
 */
#include "AppleEvent.h"

#include "DesktopServices.h"

AppleEvent::AppleEvent(QString eventClass, QString eventID, QString targetBundleID)
    : eventClass_(std::move(eventClass)), eventID_(std::move(eventID)), target_(std::move(targetBundleID))
{
}

void AppleEvent::FolderItemParam(const QString& keyword, const FolderItem& item)
{
    // A second file under the same keyword replaces the first.
    folderItems_.insert_or_assign(keyword, item);
}

std::optional<FolderItem> AppleEvent::FolderItemParam(const QString& keyword) const
{
    const auto found = folderItems_.find(keyword);
    if (found == folderItems_.end())
        return std::nullopt;
    return found->second;
}

bool AppleEvent::Send() const { return Desktop().SendAppleEvent(*this); }
