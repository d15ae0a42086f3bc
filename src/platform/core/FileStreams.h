#pragma once

#include "FolderItem.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class RegularFile;

// The whole of a regular file (links followed) of at most maximumBytes; nothing when it is
// missing, is no regular file (a folder, a FIFO, a device), is larger or cannot be read.
// Never waits on what it opens.
std::optional<QByteArray> ReadRegularFile(const QString& path, qint64 maximumBytes);

// A file opened for reading as text.
class TextInputStream {
public:
    // Nothing when the file cannot be opened for reading (missing, a folder, no permission),
    // is no regular file, or is larger than maximumBytes.
    static std::unique_ptr<TextInputStream> Open(const FolderItem& file, qint64 maximumBytes);
    ~TextInputStream();

    // The rest of the file as UTF-8 text; nothing when it cannot be read or has grown past
    // the bound meanwhile.
    std::optional<QString> ReadAll();
    void Close();

private:
    explicit TextInputStream(std::unique_ptr<RegularFile> file);
    std::unique_ptr<RegularFile> file_;
};

// A file opened for reading as bytes.
class BinaryInputStream {
public:
    // Nothing when the file cannot be opened for reading (missing, a folder, no permission),
    // is no regular file, or is larger than maximumBytes.
    static std::unique_ptr<BinaryInputStream> Open(const FolderItem& file, qint64 maximumBytes);
    ~BinaryInputStream();

    // The rest of the file; nothing when it cannot be read or has grown past the bound
    // meanwhile.
    std::optional<QByteArray> ReadAll();

private:
    explicit BinaryInputStream(std::unique_ptr<RegularFile> file);
    std::unique_ptr<RegularFile> file_;
};

// A file being written. The bytes go to a temporary file beside it, which takes the file's
// place only when Close succeeds, so an earlier file stays whole until then. A link to a
// regular file has its target replaced; a link to anything else (a FIFO, a device) is itself
// replaced, and what it names is left alone.
class BinaryStream {
public:
    // Nothing when the file cannot be created, or exists and overwrite is off.
    static std::unique_ptr<BinaryStream> Create(const FolderItem& file, bool overwrite);
    // A stream destroyed without Close leaves any earlier file as it was.
    ~BinaryStream();

    // False when the bytes could not all be written.
    bool Write(const QByteArray& bytes);
    // False when the written file could not be put in place; the earlier file then stays.
    bool Close();

private:
    BinaryStream(int descriptor, QByteArray temporary, QByteArray replaced);
    // The temporary file beside the replaced one, named in bytes, as the system takes them.
    int descriptor_ = -1;
    QByteArray temporary_;
    QByteArray replaced_;
    // A write fell short: the stream takes no more, and Close puts nothing in place.
    bool failed_ = false;
};
