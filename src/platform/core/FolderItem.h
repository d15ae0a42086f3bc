#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

// A file-system item named by its absolute path; it need not exist. Its path keeps the bytes of
// names that are not UTF-8 (FileName.h), so it always names the very file it was found as.
// A folder's items are read once per Count() and kept for the Item() calls that follow,
// so walking a folder reads it once.
class FolderItem {
public:
    explicit FolderItem(const QString& absolutePath);

    // The item's name with its extension, as a person reads it; "/" for the root.
    QString Name() const;
    // The path in the form that FileNameBytes() turns back into the path's own bytes.
    QString AbsolutePath() const { return path_; }
    // The path with every link resolved; "" when the item does not exist.
    QString CanonicalPath() const;
    // The item's file URI, made from the path's own bytes.
    QString URLPath() const;

    // False also for a link to nothing.
    bool Exists() const;
    // An item got from a folder's Item() that the folder listed as a regular file or as a
    // folder (no link) answers the three below without asking again: a large folder would
    // otherwise be asked about once more for each of its items.
    // True for a symbolic link, whatever it leads to.
    bool Alias() const;
    // True for a folder, or a link to one.
    bool Directory() const;
    // Both at once, asking the file system once where it can.
    enum class Kind { Missing, File, Folder };
    Kind KindOfItem() const;
    // False when the name begins with "." or is listed in the folder's ".hidden" file.
    bool Visible() const;

    // Nothing for the root.
    std::optional<FolderItem> Parent() const;
    // The child of that name, whether or not it exists. Where no child has the exact name,
    // the one child whose name equals it ignoring case and Unicode normalization.
    FolderItem Child(const QString& name) const;

    // Number of items in the folder (0 for a file or a folder that cannot be read).
    int Count() const;
    // Item 1 to Count(), in byte order of the names; nothing outside that range.
    std::optional<FolderItem> Item(int index) const;

    // Creates the folder; False when it could not be made.
    bool CreateAsFolder() const;
    // Opens the item with the desktop's default application; False when none took it, or
    // before the desktop has given its way of opening one.
    bool Launch(bool activate = true) const;
    // How the desktop opens an item: the framework's desktop services put theirs in place, so
    // that opening a file is one of their effects like any other.
    using Opener = bool (*)(const FolderItem& item);
    static void SetOpener(Opener opener);

    // Persistent form of the item (its absolute path in UTF-8), and back.
    QByteArray GetSaveInfo() const;
    // Nothing when the save info names no absolute path.
    static std::optional<FolderItem> FromSaveInfo(const QByteArray& saveInfo);

    friend bool operator==(const FolderItem& a, const FolderItem& b) { return a.path_ == b.path_; }

    // While one lives, each folder is read from the file system once, and each item looked up
    // once: Count(), Child(), Exists(), Directory() and the rest use the first answer. One made
    // while another lives adds nothing.
    class ReadOnce {
    public:
        ReadOnce();
        ReadOnce(const ReadOnce&) = delete;
        ReadOnce& operator=(const ReadOnce&) = delete;
        ~ReadOnce();

        struct Readings;

    private:
        std::unique_ptr<Readings> readings_; // null inside another
    };

private:
    struct Listing;
    // The folder's names, as the file system gives them (or as read in the living ReadOnce).
    static std::shared_ptr<Listing> ReadEntries(const QString& path);
    // What the folder's listing said the item is, when it said: a regular file or a folder, no link.
    enum class Listed : std::uint8_t { Unknown, File, Folder };
    FolderItem(QString absolutePath, std::shared_ptr<const Listing> parentListing, Listed listed);
    std::shared_ptr<const Listing> ReadListing() const;
    // The last part of the path, every byte of it kept.
    QString StoredName() const;

    QString path_;
    // The listing of the folder this item was found in, for Visible().
    std::shared_ptr<const Listing> parentListing_;
    // This folder's own listing, from the last Count().
    mutable std::shared_ptr<const Listing> listing_;
    Listed listed_ = Listed::Unknown;
};
