#pragma once

#include "CFObjectMBS.h"
#include "FolderItem.h"

#include <QString>

#include <cstdint>
#include <optional>

class ProcessMBS;

// The bridge to the host application and the Finder: whether the host runs, the frontmost
// host's major version, bringing the host or this application forward, the Apple events, and
// the package test.
namespace Globals {

// The host's creator code, which tells its processes apart.
inline const QString IllustratorCreator = QStringLiteral("ART5");

// True when the process's creator code is the host's, compared ignoring case.
bool IsIllustrator(const ProcessMBS& process);

// The frontmost host's major version as last read by CheckAIVersion; 0 until then.
inline std::int32_t AIVersion = 0;

void SetFrontMyself();
void SetFront(const QString& creator);
bool IsAIBooted();
void CheckAIVersion();
std::int32_t GetVersionInPlist(const FolderItem& file);
QString CFObjectMBStoString(const CFObjectRef& object);
void aeViewFinder(const std::optional<FolderItem>& item);
void aeFlontIllustrator();
bool IsPackage(const FolderItem& folder);

} // namespace Globals
