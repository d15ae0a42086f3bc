#pragma once

// A passkey: a public member that takes a Badge<T> can be called by T alone, the only class
// that can make one, without making T a friend of the member's whole class.
template <class T>
class Badge {
    friend T;
    Badge() = default;

public:
    Badge(const Badge&) = delete;
    Badge& operator=(const Badge&) = delete;
};
