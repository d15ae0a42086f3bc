#pragma once

#include <memory>

// Base of the framework's reference-counted objects (Dictionary, Collection, MemoryBlock, …).
// A variant holds them by shared reference, so identity is the pointer.
class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() = default;
};

using ObjectRef = std::shared_ptr<Object>;
