#pragma once

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <filesystem>
#include <system_error>

// A temporary folder, made as QTemporaryDir makes one, that goes at its end with all it holds
// whatever bytes the names in it are: QTemporaryDir cannot remove a name that is not UTF-8.
class ByteTempDir {
public:
    ByteTempDir() { dir_.setAutoRemove(false); }
    ByteTempDir(const ByteTempDir&) = delete;
    ByteTempDir& operator=(const ByteTempDir&) = delete;
    ~ByteTempDir()
    {
        if (!dir_.isValid())
            return;
        std::error_code ignored;
        std::filesystem::remove_all(std::filesystem::path(QFile::encodeName(dir_.path()).toStdString()), ignored);
    }

    bool isValid() const { return dir_.isValid(); }
    QString path() const { return dir_.path(); }
    QString filePath(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
};
