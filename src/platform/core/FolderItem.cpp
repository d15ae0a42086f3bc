#include "FolderItem.h"

#include "CHandle.h"
#include "FileName.h"
#include "FileStreams.h"

#include <QDir>
#include <QHash>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <set>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <vector>

struct FolderItem::Listing {
    struct Entry {
        std::uint32_t offset = 0; // of the name in names
        std::uint32_t length = 0;
        unsigned char type = DT_UNKNOWN; // as the folder said when it was read
    };
    std::string names; // the entries' names one after another
    std::vector<Entry> entries; // in the folder's own order until sorted, then in byte order of the names
    std::set<QByteArray> hidden; // names listed in ".hidden", read when sorted
    bool sorted = false;

    std::string_view NameOf(const Entry& entry) const { return {names.data() + entry.offset, entry.length}; }
};

// What was read while a ReadOnce lives, by path: folders' names, and the file system's
// answers about the item itself (lstat) and what it leads to (stat); nothing for none.
struct FolderItem::ReadOnce::Readings {
    QHash<QString, std::shared_ptr<Listing>> listings;
    QHash<QString, std::optional<mode_t>> linkModes;
    QHash<QString, std::optional<mode_t>> modes;
};

namespace {

FolderItem::ReadOnce::Readings* activeReadings = nullptr;

QByteArray Encoded(const QString& path) { return FileNameBytes(path); }

std::optional<mode_t> AskMode(const QString& path, bool followLink)
{
    struct stat info {};
    const QByteArray encoded = Encoded(path);
    const int result = followLink ? ::stat(encoded.constData(), &info) : ::lstat(encoded.constData(), &info);
    return result == 0 ? std::optional<mode_t>(info.st_mode) : std::nullopt;
}

// The mode of the item itself, or of what a link leads to; nothing when there is none.
std::optional<mode_t> ModeOf(const QString& path, bool followLink)
{
    if (!activeReadings)
        return AskMode(path, followLink);
    auto& known = followLink ? activeReadings->modes : activeReadings->linkModes;
    if (const auto found = known.constFind(path); found != known.cend())
        return *found;
    // Where there is no entry, there is nothing for a link to lead to either.
    if (followLink) {
        const auto entry = activeReadings->linkModes.constFind(path);
        if (entry != activeReadings->linkModes.cend() && !*entry)
            return std::nullopt;
    }
    return *known.insert(path, AskMode(path, followLink));
}

// Whether the path names an entry, a link to nowhere included.
bool HasEntry(const QString& path) { return ModeOf(path, false).has_value(); }

QString Joined(const QString& folder, const QString& name)
{
    QString path;
    path.reserve(folder.size() + 1 + name.size());
    path.append(folder);
    if (!folder.endsWith(u'/'))
        path.append(u'/');
    return path.append(name);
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

using DirectoryHandle = CHandle<DIR, ::closedir>;

} // namespace

FolderItem::FolderItem(const QString& absolutePath) : path_(QDir::cleanPath(absolutePath)) {}

FolderItem::FolderItem(QString absolutePath, std::shared_ptr<const Listing> parentListing, Listed listed)
    : path_(std::move(absolutePath)), parentListing_(std::move(parentListing)), listed_(listed)
{
}

QString FolderItem::StoredName() const
{
    if (path_ == u"/")
        return path_;
    return path_.mid(path_.lastIndexOf(u'/') + 1);
}

QString FolderItem::Name() const { return ReadableFileName(StoredName()); }

QString FolderItem::CanonicalPath() const
{
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(Encoded(path_).constData(), nullptr),
                                                               &std::free);
    return resolved ? FileNameFromBytes(QByteArray(resolved.get())) : QString();
}

bool FolderItem::Exists() const
{
    // A link to nowhere is no item to use.
    return ModeOf(path_, true).has_value();
}

bool FolderItem::Alias() const
{
    if (listed_ != Listed::Unknown)
        return false;
    const auto mode = ModeOf(path_, false);
    return mode && S_ISLNK(*mode);
}

bool FolderItem::Directory() const
{
    // A regular file in the listing it came from is no folder; asking the file system again
    // for every file of a large folder would double the listing's cost.
    if (listed_ != Listed::Unknown)
        return listed_ == Listed::Folder;
    const auto mode = ModeOf(path_, true);
    return mode && S_ISDIR(*mode);
}

FolderItem::Kind FolderItem::KindOfItem() const
{
    if (listed_ != Listed::Unknown)
        return listed_ == Listed::Folder ? Kind::Folder : Kind::File;
    if (const auto mode = ModeOf(path_, true))
        return S_ISDIR(*mode) ? Kind::Folder : Kind::File;
    // A link to nowhere is a file all the same.
    return HasEntry(path_) ? Kind::File : Kind::Missing;
}

bool FolderItem::Visible() const
{
    const QString name = StoredName();
    if (name.startsWith(u'.'))
        return false;
    if (parentListing_)
        return parentListing_->hidden.empty() || parentListing_->hidden.count(Encoded(name)) == 0;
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

FolderItem::ReadOnce::ReadOnce()
{
    if (activeReadings)
        return;
    readings_ = std::make_unique<Readings>();
    activeReadings = readings_.get();
}

FolderItem::ReadOnce::~ReadOnce()
{
    if (readings_)
        activeReadings = nullptr;
}

namespace {

bool IsAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Whether a name equals the wanted one, which is already composed and case-folded, ignoring
// case and normalization. Most names are ASCII, and fold to their lower-case letters.
bool SameNameIgnoringCase(std::string_view candidate, const QString& wanted, const QByteArray& wantedAscii)
{
    if (IsAscii(candidate)) {
        return !wantedAscii.isEmpty() && static_cast<qsizetype>(candidate.size()) == wantedAscii.size()
            && std::equal(candidate.begin(), candidate.end(), wantedAscii.begin(),
                          [](char a, char b) { return (a >= 'A' && a <= 'Z' ? char(a - 'A' + 'a') : a) == b; });
    }
    const QString name =
        FileNameFromBytes(QByteArray::fromRawData(candidate.data(), static_cast<qsizetype>(candidate.size())));
    return name.normalized(QString::NormalizationForm_C).toCaseFolded() == wanted;
}

} // namespace

FolderItem FolderItem::Child(const QString& name) const
{
    FolderItem exact(Joined(path_, name));
    if (HasEntry(exact.path_) || name.isEmpty())
        return exact;
    // The host's own file system matches names ignoring case and normalization. The names are
    // enough for that: the folder is neither sorted nor its ".hidden" read.
    const QString wanted = name.normalized(QString::NormalizationForm_C).toCaseFolded();
    const bool asciiWanted = std::all_of(wanted.begin(), wanted.end(), [](QChar c) { return c.unicode() < 0x80; });
    const QByteArray wantedAscii = asciiWanted ? wanted.toLatin1() : QByteArray();
    std::optional<std::string_view> match;
    const auto entries = ReadEntries(path_);
    for (const Listing::Entry& entry : entries->entries) {
        const std::string_view candidate = entries->NameOf(entry);
        if (!SameNameIgnoringCase(candidate, wanted, wantedAscii))
            continue;
        if (match)
            return exact; // more than one: none is "the" match
        match = candidate;
    }
    if (!match)
        return exact;
    return FolderItem(Joined(
        path_, FileNameFromBytes(QByteArray::fromRawData(match->data(), static_cast<qsizetype>(match->size())))));
}

std::shared_ptr<FolderItem::Listing> FolderItem::ReadEntries(const QString& path)
{
    if (activeReadings) {
        if (const auto found = activeReadings->listings.constFind(path); found != activeReadings->listings.cend())
            return *found;
    }
    auto listing = std::make_shared<Listing>();
    if (const DirectoryHandle directory(::opendir(Encoded(path).constData())); directory) {
        while (const dirent* entry = ::readdir(directory.get())) {
            if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
                continue;
            const std::size_t length = std::strlen(entry->d_name);
            listing->entries.push_back(
                {static_cast<std::uint32_t>(listing->names.size()), static_cast<std::uint32_t>(length), entry->d_type});
            listing->names.append(entry->d_name, length);
        }
    }
    if (activeReadings)
        activeReadings->listings.insert(path, listing);
    return listing;
}

std::shared_ptr<const FolderItem::Listing> FolderItem::ReadListing() const
{
    const auto listing = ReadEntries(path_);
    if (!listing->sorted) {
        std::sort(listing->entries.begin(), listing->entries.end(),
                  [&listing](const Listing::Entry& a, const Listing::Entry& b) {
                      return listing->NameOf(a) < listing->NameOf(b);
                  });
        // A folder without one has nothing to read.
        const bool hasHiddenFile =
            std::any_of(listing->entries.begin(), listing->entries.end(),
                        [&listing](const Listing::Entry& entry) { return listing->NameOf(entry) == ".hidden"; });
        if (hasHiddenFile)
            listing->hidden = ReadHiddenNames(path_);
        listing->sorted = true;
    }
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
    const std::string_view name = listing_->NameOf(entry);
    return FolderItem(
        Joined(path_, FileNameFromBytes(QByteArray::fromRawData(name.data(), static_cast<qsizetype>(name.size())))),
        listing_,
        entry.type == DT_REG       ? Listed::File
            : entry.type == DT_DIR ? Listed::Folder
                                   : Listed::Unknown);
}

bool FolderItem::CreateAsFolder() const { return ::mkdir(Encoded(path_).constData(), 0777) == 0; }

namespace {
FolderItem::Opener& InstalledOpener()
{
    static FolderItem::Opener opener = nullptr;
    return opener;
}
} // namespace

void FolderItem::SetOpener(Opener opener) { InstalledOpener() = opener; }

// The desktop's launcher brings the opened application forward itself.
bool FolderItem::Launch(bool /*activate*/) const { return InstalledOpener() && InstalledOpener()(*this); }

QString FolderItem::URLPath() const
{
    // Every byte but the unreserved ones and "/" percent-encoded, as RFC 3986 allows for any
    // byte; QUrl would take the text for UTF-8 and lose the bytes that are not.
    return QStringLiteral("file://") + QString::fromLatin1(Encoded(path_).toPercentEncoding("/"));
}

QByteArray FolderItem::GetSaveInfo() const { return Encoded(path_); }

std::optional<FolderItem> FolderItem::FromSaveInfo(const QByteArray& saveInfo)
{
    const QString path = FileNameFromBytes(saveInfo);
    if (!path.startsWith(u'/'))
        return std::nullopt;
    return FolderItem(path);
}
