#include "FileStreams.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

// A file open for reading, or null when it is a folder or cannot be opened.
std::unique_ptr<QFile> OpenForReading(const FolderItem& file)
{
    if (QFileInfo(file.AbsolutePath()).isDir())
        return nullptr;
    auto handle = std::make_unique<QFile>(file.AbsolutePath());
    if (!handle->open(QIODevice::ReadOnly))
        return nullptr;
    return handle;
}

// The rest of the file, or nothing when reading fails.
std::optional<QByteArray> ReadRest(QFile& file)
{
    if (!file.isOpen())
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

} // namespace

std::unique_ptr<TextInputStream> TextInputStream::Open(const FolderItem& file)
{
    auto handle = OpenForReading(file);
    if (!handle)
        return nullptr;
    return std::unique_ptr<TextInputStream>(new TextInputStream(std::move(handle)));
}

TextInputStream::TextInputStream(std::unique_ptr<QFile> file) : file_(std::move(file)) {}
TextInputStream::~TextInputStream() = default;

std::optional<QString> TextInputStream::ReadAll()
{
    const auto bytes = ReadRest(*file_);
    if (!bytes)
        return std::nullopt;
    return QString::fromUtf8(*bytes);
}

void TextInputStream::Close() { file_->close(); }

std::unique_ptr<BinaryInputStream> BinaryInputStream::Open(const FolderItem& file)
{
    auto handle = OpenForReading(file);
    if (!handle)
        return nullptr;
    return std::unique_ptr<BinaryInputStream>(new BinaryInputStream(std::move(handle)));
}

BinaryInputStream::BinaryInputStream(std::unique_ptr<QFile> file) : file_(std::move(file)) {}
BinaryInputStream::~BinaryInputStream() = default;

std::optional<QByteArray> BinaryInputStream::ReadAll()
{
    return ReadRest(*file_);
}

std::unique_ptr<BinaryStream> BinaryStream::Create(const FolderItem& file, bool overwrite)
{
    if (!overwrite && file.Exists())
        return nullptr;
    if (QFileInfo(file.AbsolutePath()).isDir())
        return nullptr;
    auto handle = std::make_unique<QSaveFile>(file.AbsolutePath());
    if (!handle->open(QIODevice::WriteOnly))
        return nullptr;
    return std::unique_ptr<BinaryStream>(new BinaryStream(std::move(handle)));
}

BinaryStream::BinaryStream(std::unique_ptr<QSaveFile> file) : file_(std::move(file)) {}

// QSaveFile discards its temporary file unless it was committed.
BinaryStream::~BinaryStream() = default;

bool BinaryStream::Write(const QByteArray& bytes)
{
    if (!file_->isOpen())
        return false;
    // Qt's buffer hides a short write (a full disk, a size limit) until it is flushed, and
    // QSaveFile would then commit the truncated file: so flush here and check.
    if (file_->write(bytes) == bytes.size() && file_->flush() && file_->error() == QFileDevice::NoError)
        return true;
    file_->cancelWriting();
    return false;
}

bool BinaryStream::Close()
{
    if (!file_->isOpen())
        return false;
    return file_->commit();
}
