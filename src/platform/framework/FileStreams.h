#pragma once

#include "FolderItem.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <optional>

class QFile;
class QSaveFile;

// A file opened for reading as text.
class TextInputStream {
public:
    // Nothing when the file cannot be opened for reading (missing, a folder, no permission).
    static std::unique_ptr<TextInputStream> Open(const FolderItem& file);
    ~TextInputStream();

    // The rest of the file as UTF-8 text; nothing when it cannot be read.
    std::optional<QString> ReadAll();
    void Close();

private:
    explicit TextInputStream(std::unique_ptr<QFile> file);
    std::unique_ptr<QFile> file_;
};

// A file opened for reading as bytes.
class BinaryInputStream {
public:
    // Nothing when the file cannot be opened for reading (missing, a folder, no permission).
    static std::unique_ptr<BinaryInputStream> Open(const FolderItem& file);
    ~BinaryInputStream();

    // The rest of the file; nothing when it cannot be read.
    std::optional<QByteArray> ReadAll();

private:
    explicit BinaryInputStream(std::unique_ptr<QFile> file);
    std::unique_ptr<QFile> file_;
};

// A file being written. The bytes go to a temporary file beside it, which takes the file's
// place only when Close succeeds, so an earlier file stays whole until then.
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
    explicit BinaryStream(std::unique_ptr<QSaveFile> file);
    std::unique_ptr<QSaveFile> file_;
};
