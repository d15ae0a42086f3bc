#pragma once

#include "FolderItem.h"

#include <QString>

#include <map>
#include <optional>

// An Apple event: a class and an ID of four characters each, sent to the application with a
// bundle identifier, with file parameters under four-character keywords. On the session bus,
// "activate" ("misc"/"actv") is org.freedesktop.Application.Activate of the target, and the
// Finder's ("com.apple.finder") "reveal" ("misc"/"slct") is the file manager's ShowItems,
// whose startup id carries the Finder's activation: its own "activate" sends nothing.
class AppleEvent {
public:
    AppleEvent(QString eventClass, QString eventID, QString targetBundleID);

    const QString& EventClass() const { return eventClass_; }
    const QString& EventID() const { return eventID_; }
    const QString& Target() const { return target_; }

    void FolderItemParam(const QString& keyword, const FolderItem& item);
    // Nothing when no file was put under the keyword.
    std::optional<FolderItem> FolderItemParam(const QString& keyword) const;

    // Sends the event and waits, a few seconds at most, for the answer. False when the target
    // is not on the bus, answers with an error, does not answer in time, or the event has no
    // meaning on this desktop. "activate" waits for no answer, which no caller reads: True
    // once it is on its way.
    bool Send() const;

private:
    QString eventClass_;
    QString eventID_;
    QString target_;
    std::map<QString, FolderItem> folderItems_;
};
