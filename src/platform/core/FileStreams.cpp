#include "FileStreams.h"

#include "FileName.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>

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
bool IsLinkToSpecialFile(const QString& path)
{
    const QByteArray name = FileNameBytes(path);
    struct stat link {};
    struct stat target {};
    return ::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode) && ::stat(name.constData(), &target) == 0
        && !S_ISREG(target.st_mode) && !S_ISDIR(target.st_mode);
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
    const QString path = file.AbsolutePath();
    if (QFileInfo(path).isDir())
        return nullptr;
    if (IsLinkToSpecialFile(path)) {
        // QSaveFile would write where the link points; the new file takes the link's place.
        auto temporary = std::make_unique<QTemporaryFile>(path + QStringLiteral(".XXXXXX"));
        if (!temporary->open())
            return nullptr;
        return std::unique_ptr<BinaryStream>(new BinaryStream(std::move(temporary), path));
    }
    auto handle = std::make_unique<QSaveFile>(path);
    if (!handle->open(QIODevice::WriteOnly))
        return nullptr;
    return std::unique_ptr<BinaryStream>(new BinaryStream(std::move(handle), QString()));
}

BinaryStream::BinaryStream(std::unique_ptr<QFileDevice> file, QString replacedLink)
    : file_(std::move(file)), replacedLink_(std::move(replacedLink))
{
}

// QSaveFile discards its temporary file unless it was committed, QTemporaryFile unless it
// was renamed into place.
BinaryStream::~BinaryStream() = default;

bool BinaryStream::Write(const QByteArray& bytes)
{
    if (failed_ || !file_->isOpen())
        return false;
    // Qt's buffer hides a short write (a full disk, a size limit) until it is flushed, and
    // QSaveFile would then commit the truncated file: so flush here and check.
    if (file_->write(bytes) == bytes.size() && file_->flush() && file_->error() == QFileDevice::NoError)
        return true;
    failed_ = true;
    return false;
}

bool BinaryStream::Close()
{
    if (failed_ || !file_->isOpen())
        return false;
    if (replacedLink_.isEmpty())
        return static_cast<QSaveFile&>(*file_).commit();
    auto& temporary = static_cast<QTemporaryFile&>(*file_);
    if (!temporary.flush() || ::fsync(temporary.handle()) != 0)
        return false;
    temporary.close();
    if (::rename(QFile::encodeName(temporary.fileName()).constData(), FileNameBytes(replacedLink_).constData()) != 0)
        return false;
    temporary.setAutoRemove(false);
    return true;
}
