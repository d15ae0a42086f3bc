#include "FileStreams.h"

#include "FileName.h"
#include "LinkTarget.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// A regular file open for reading, no larger than its bound.
class RegularFile {
public:
    // Nothing when the path names no regular file, or one larger than maximumBytes.
    static std::unique_ptr<RegularFile> Open(const QString& path, qint64 maximumBytes)
    {
        const QByteArray name = FileNameBytes(path);
        // Asked first so that a device or a FIFO is never opened at all; asked again once
        // open, in case the name was replaced in between. O_NONBLOCK keeps the open itself
        // from waiting should that happen.
        struct stat before {};
        if (::stat(name.constData(), &before) != 0 || !S_ISREG(before.st_mode) || before.st_size > maximumBytes)
            return nullptr;
        const int descriptor = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
        if (descriptor < 0)
            return nullptr;
        auto file = std::unique_ptr<RegularFile>(new RegularFile(descriptor, maximumBytes));
        struct stat opened {};
        if (::fstat(descriptor, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_size > maximumBytes)
            return nullptr;
        file->expectedBytes_ = opened.st_size;
        return file;
    }

    ~RegularFile() { Close(); }
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    // The rest of the file; nothing when reading fails or the file has grown past the bound.
    std::optional<QByteArray> ReadAll()
    {
        if (descriptor_ < 0)
            return std::nullopt;
        QByteArray bytes;
        bytes.reserve(static_cast<qsizetype>(expectedBytes_) + 1);
        char chunk[65536];
        for (;;) {
            const ssize_t count = ::read(descriptor_, chunk, sizeof chunk);
            if (count < 0 && errno == EINTR)
                continue;
            if (count < 0)
                return std::nullopt;
            if (count == 0)
                return bytes;
            if (bytes.size() + count > maximumBytes_)
                return std::nullopt;
            bytes.append(chunk, count);
        }
    }

    void Close()
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
        descriptor_ = -1;
    }

private:
    RegularFile(int descriptor, qint64 maximumBytes) : descriptor_(descriptor), maximumBytes_(maximumBytes) {}

    int descriptor_ = -1;
    qint64 maximumBytes_ = 0;
    qint64 expectedBytes_ = 0;
};

namespace {

// A file open for reading, or null when it is no regular file within the bound.
std::unique_ptr<RegularFile> OpenForReading(const FolderItem& file, qint64 maximumBytes)
{
    return RegularFile::Open(file.AbsolutePath(), maximumBytes);
}

// True when the path is a link (or a chain of them) to something that exists and is neither
// a regular file nor a folder: writing through it would write into a device or a FIFO.
bool IsLinkToSpecialFile(const QByteArray& name)
{
    struct stat link {};
    struct stat target {};
    return ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode) && ::stat(name.constData(), &target) == 0
        && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode);
}

// Where a save through the name lands: the last of a chain of links, also one that names
// nothing yet, or the name itself.
QByteArray SaveTarget(QByteArray name)
{
    for (int hop = 0; hop < 40; ++hop) {
        const QByteArray target = FileNameBytes(LinkTarget(FileNameFromBytes(name)));
        if (target.isEmpty())
            return name;
        name = target.startsWith('/') ? target : name.left(name.lastIndexOf('/') + 1) + target;
    }
    return name;
}

} // namespace

std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maximumBytes)
{
    const auto file = RegularFile::Open(path, maximumBytes);
    return file ? file->ReadAll() : std::nullopt;
}

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem& file, qint64 maximumBytes)
{
    auto handle = OpenForReading(file, maximumBytes);
    if (!handle)
        return nullptr;
    return std::unique_ptr<TextInputStream>(new TextInputStream(std::move(handle)));
}

TextInputStream::TextInputStream(std::unique_ptr<RegularFile> file) : file_(std::move(file)) {}
TextInputStream::~TextInputStream() = default;

std::optional<QString> TextInputStream::ReadAll()
{
    const auto bytes = file_->ReadAll();
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

void TextInputStream::Close() { file_->Close(); }

std::unique_ptr<BinaryInputStream> BinaryInputStream::Open(const FolderItem& file, qint64 maximumBytes)
{
    auto handle = OpenForReading(file, maximumBytes);
    if (!handle)
        return nullptr;
    return std::unique_ptr<BinaryInputStream>(new BinaryInputStream(std::move(handle)));
}

BinaryInputStream::BinaryInputStream(std::unique_ptr<RegularFile> file) : file_(std::move(file)) {}
BinaryInputStream::~BinaryInputStream() = default;

std::optional<QByteArray> BinaryInputStream::ReadAll() { return file_->ReadAll(); }

std::unique_ptr<BinaryStream> BinaryStream::Create(const FolderItem& file, bool overwrite)
{
    if (!overwrite && file.Exists())
        return nullptr;
    const QByteArray name = FileNameBytes(file.AbsolutePath());
    struct stat status {};
    if (::stat(name.constData(), &status) == 0 && S_ISDIR(status.st_mode))
        return nullptr;
    // Writing through a link into a device or a FIFO would write there: the new file takes the
    // link's place instead.
    const QByteArray replaced = IsLinkToSpecialFile(name) ? name : SaveTarget(name);
    const bool existing = ::stat(replaced.constData(), &status) == 0 && S_ISREG(status.st_mode);
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray temporary = replaced + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36);
        const int descriptor = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor < 0 && errno == EEXIST)
            continue;
        if (descriptor < 0)
            return nullptr;
        // The new file keeps the permissions of the one it replaces.
        if (existing)
            (void)::fchmod(descriptor, status.st_mode & 07777);
        return std::unique_ptr<BinaryStream>(new BinaryStream(descriptor, temporary, replaced));
    }
    return nullptr;
}

BinaryStream::BinaryStream(int descriptor, QByteArray temporary, QByteArray replaced)
    : descriptor_(descriptor), temporary_(std::move(temporary)), replaced_(std::move(replaced))
{
}

BinaryStream::~BinaryStream()
{
    if (descriptor_ < 0)
        return;
    ::close(descriptor_);
    ::unlink(temporary_.constData());
}

bool BinaryStream::Write(const QByteArray& bytes)
{
    if (failed_ || descriptor_ < 0)
        return false;
    // A short write (a full disk, a size limit) fails the stream, so no truncated file commits.
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t count =
            ::write(descriptor_, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0) {
            failed_ = true;
            return false;
        }
        done += count;
    }
    return true;
}

bool BinaryStream::Close()
{
    if (failed_ || descriptor_ < 0)
        return false;
    const bool written = ::fsync(descriptor_) == 0;
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    if (written && closed && ::rename(temporary_.constData(), replaced_.constData()) == 0)
        return true;
    ::unlink(temporary_.constData());
    return false;
}
