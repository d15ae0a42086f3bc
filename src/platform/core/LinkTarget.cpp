#include "LinkTarget.h"

#include "FileName.h"

#include <QByteArray>

#include <unistd.h>

QString LinkTarget(const QString& path)
{
    const QByteArray name = FileNameBytes(path);
    // readlink says nothing of a target cut short, so a buffer it fills is too small.
    for (qsizetype size = 256;; size *= 2) {
        QByteArray target(size, Qt::Uninitialized);
        const ssize_t length = ::readlink(name.constData(), target.data(), static_cast<std::size_t>(size));
        if (length <= 0)
            return {};
        if (length < size) {
            target.truncate(length);
            return FileNameFromBytes(target);
        }
    }
}
