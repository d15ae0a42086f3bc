#pragma once

#include <cstdlib>
#include <memory>

// What a C library hands out and leaves to its caller to release (an xcb reply, a DIR, a
// block from malloc), owned where it is got and released by the library's own function.
template <auto Release>
struct CHandleDeleter {
    template <class T>
    void operator()(T* handle) const
    {
        Release(handle);
    }
};

// Releases a block that the library allocated with malloc.
inline void FreeBlock(void* block) { std::free(block); }

template <class T, auto Release = FreeBlock>
using CHandle = std::unique_ptr<T, CHandleDeleter<Release>>;
