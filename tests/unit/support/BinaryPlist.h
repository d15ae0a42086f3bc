#pragma once

#include <QByteArray>

#include <plist/plist.h>

#include <cstdint>
#include <cstdlib>

// The binary form of the property list, which is freed.
inline QByteArray BinaryPlistBytes(plist_t root)
{
    char* bytes = nullptr;
    std::uint32_t length = 0;
    plist_to_bin(root, &bytes, &length);
    QByteArray result(bytes, static_cast<qsizetype>(length));
    std::free(bytes);
    plist_free(root);
    return result;
}
