#pragma once

#include "FolderItem.h"

#include <optional>

// What Launch Services tells of a file item.
struct LSItemInfoRecordMBS {
    bool IsPackage = false; // a folder shown as one file
    bool IsApplication = false; // an application bundle
    bool IsContainer = false; // a folder
};

// The information of the item (the request mask asks for parts of it; -1 for all);
// nothing when the item does not exist.
std::optional<LSItemInfoRecordMBS> LaunchServicesItemInfoMBS(const FolderItem& item, int requestMask);
