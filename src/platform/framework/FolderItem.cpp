#include "FolderItem.h"

#include "FileName.h"
#include "FileStreams.h"

#include <QDesktopServices>
#include <QDir>
#include <QUrl>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <set>
#include <sys/stat.h>
#include <vector>

struct FolderItem::Listing {
    struct Entry {
        QByteArray name;
        bool regularFile = false;  // as the folder said when it was read
    };
    std::vector<Entry> entries;  // in byte order of the names
    std::set<QByteArray> hidden;  // names listed in ".hidden"
};

namespace {

QByteArray Encoded(const QString& path) { return FileNameBytes(path); }

// Whether the path names an entry, a link to nowhere included.
bool HasEntry(const QString& path)
{
    struct stat info {};
    return ::lstat(Encoded(path).constData(), &info) == 0;
}

QString Joined(const QString& folder, const QString& name)
{
    return folder.endsWith(u'/') ? folder + name : folder + u'/' + name;
}

// A ".hidden" lists one name a line; thousands of the longest names fit in the bound.
constexpr qint64 HiddenFileMaximumBytes = 1 << 20;

std::set<QByteArray> ReadHiddenNames(const QString& folder)
{
    std::set<QByteArray> names;
    const auto listed = ReadRegularFile(Joined(folder, QStringLiteral(".hidden")), HiddenFileMaximumBytes);
    if (!listed)
        return names;
    for (const QByteArray& line : listed->split('\n')) {
        const QByteArray name = line.trimmed();
        if (!name.isEmpty())
            names.insert(name);
    }
    return names;
}

struct DirectoryCloser {
    void operator()(DIR* directory) const { ::closedir(directory); }
};
using DirectoryHandle = std::unique_ptr<DIR, DirectoryCloser>;

} // namespace

FolderItem::FolderItem(const QString& absolutePath) : path_(QDir::cleanPath(absolutePath)) {}

FolderItem::FolderItem(QString absolutePath, std::shared_ptr<const Listing> parentListing, bool listedAsFile)
    : path_(std::move(absolutePath)), parentListing_(std::move(parentListing)), listedAsFile_(listedAsFile)
{
}

QString FolderItem::StoredName() const
{
    if (path_ == u"/")
        return path_;
    return path_.mid(path_.lastIndexOf(u'/') + 1);
}

QString FolderItem::Name() const
{
    return ReadableFileName(StoredName());
}

QString FolderItem::CanonicalPath() const
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(Encoded(path_).constData(), nullptr),
                                                               &std::free);
    return resolved ? FileNameFromBytes(QByteArray(resolved.get())) : QString();
}

bool FolderItem::Exists() const
{
    // A link to nowhere is no item to use.
    struct stat info {};
    return ::stat(Encoded(path_).constData(), &info) == 0;
}

bool FolderItem::Directory() const
{
    // A regular file in the listing it came from is no folder; asking the file system again
    // for every file of a large folder would double the listing's cost.
    if (listedAsFile_)
        return false;
    struct stat info {};
    return ::stat(Encoded(path_).constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

FolderItem::Kind FolderItem::KindOfItem() const
{
    struct stat info {};
    if (::stat(Encoded(path_).constData(), &info) == 0)
        return S_ISDIR(info.st_mode) ? Kind::Folder : Kind::File;
    // A link to nowhere is a file all the same.
    return HasEntry(path_) ? Kind::File : Kind::Missing;
}

bool FolderItem::Visible() const
{
    const QString name = StoredName();
    if (name.startsWith(u'.'))
        return false;
    if (parentListing_)
        return parentListing_->hidden.count(Encoded(name)) == 0;
    const auto parent = Parent();
    return !parent || ReadHiddenNames(parent->path_).count(Encoded(name)) == 0;
}

std::optional<FolderItem> FolderItem::Parent() const
{
    if (path_ == u"/" || path_.isEmpty())
        return std::nullopt;
    const qsizetype slash = path_.lastIndexOf(u'/');
    return FolderItem(slash <= 0 ? QStringLiteral("/") : path_.left(slash));
}

FolderItem FolderItem::Child(const QString& name) const
{
    FolderItem exact(Joined(path_, name));
    if (HasEntry(exact.path_) || name.isEmpty())
        return exact;
    // The host's own file system matches names ignoring case and normalization.
    const QString wanted = name.normalized(QString::NormalizationForm_C).toCaseFolded();
    std::optional<QString> match;
    const auto listing = ReadListing();
    for (const Listing::Entry& entry : listing->entries) {
        const QString candidate = FileNameFromBytes(entry.name);
        if (candidate.normalized(QString::NormalizationForm_C).toCaseFolded() != wanted)
            continue;
        if (match)
            return exact;  // more than one: none is "the" match
        match = candidate;
    }
    return match ? FolderItem(Joined(path_, *match)) : exact;
}

std::shared_ptr<const FolderItem::Listing> FolderItem::ReadListing() const
{
    auto listing = std::make_shared<Listing>();
    const DirectoryHandle directory(::opendir(Encoded(path_).constData()));
    if (!directory)
        return listing;
    while (const dirent* entry = ::readdir(directory.get())) {
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        listing->entries.push_back({QByteArray(entry->d_name), entry->d_type == DT_REG});
    }
    std::sort(listing->entries.begin(), listing->entries.end(),
              [](const Listing::Entry& a, const Listing::Entry& b) {
                  return std::strcmp(a.name.constData(), b.name.constData()) < 0;
              });
    listing->hidden = ReadHiddenNames(path_);
    return listing;
}

int FolderItem::Count() const
{
    listing_ = ReadListing();
    return static_cast<int>(listing_->entries.size());
}

std::optional<FolderItem> FolderItem::Item(int index) const
{
    if (!listing_)
        listing_ = ReadListing();
    if (index < 1 || index > static_cast<int>(listing_->entries.size()))
        return std::nullopt;
    const Listing::Entry& entry = listing_->entries[static_cast<std::size_t>(index - 1)];
    return FolderItem(Joined(path_, FileNameFromBytes(entry.name)), listing_, entry.regularFile);
}

bool FolderItem::CreateAsFolder() const
{
    return ::mkdir(Encoded(path_).constData(), 0777) == 0;
}

bool FolderItem::Launch(bool /*activate*/) const
{
    // The desktop's launcher brings the opened application forward itself.
    return QDesktopServices::openUrl(QUrl::fromEncoded(URLPath().toLatin1(), QUrl::StrictMode));
}

QString FolderItem::URLPath() const
{
    // Every byte but the unreserved ones and "/" percent-encoded, as RFC 3986 allows for any
    // byte; QUrl would take the text for UTF-8 and lose the bytes that are not.
    return QStringLiteral("file://") + QString::fromLatin1(Encoded(path_).toPercentEncoding("/"));
}

QByteArray FolderItem::GetSaveInfo() const
{
    return Encoded(path_);
}

std::optional<FolderItem> FolderItem::FromSaveInfo(const QByteArray& saveInfo)
{
    const QString path = FileNameFromBytes(saveInfo);
    if (!path.startsWith(u'/'))
        return std::nullopt;
    return FolderItem(path);
}
