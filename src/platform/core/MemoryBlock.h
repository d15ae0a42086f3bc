#pragma once

#include "Object.h"

#include <QByteArray>

#include <memory>

// A block of bytes, an object with identity like every framework object.
class MemoryBlock : public Object {
public:
    MemoryBlock() = default;
    explicit MemoryBlock(QByteArray bytes) : bytes_(std::move(bytes)) {}

    qsizetype Size() const { return bytes_.size(); }
    const QByteArray& Bytes() const { return bytes_; }
    QByteArray& Bytes() { return bytes_; }

private:
    QByteArray bytes_;
};

using MemoryBlockRef = std::shared_ptr<MemoryBlock>;
