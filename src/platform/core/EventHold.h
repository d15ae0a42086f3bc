#pragma once

#include <functional>

// While a handler waits on a nested event loop for a program outside this one (a script run),
// the window system is still answered, but no other handler may run in the middle of the
// waiting one: the application events delivered meanwhile are kept, and delivered in order on
// the event loop once the waiting handler has returned. Holds nest.
class EventHold {
public:
    EventHold();
    EventHold(const EventHold&) = delete;
    EventHold& operator=(const EventHold&) = delete;
    ~EventHold();

    // Runs the delivery now, or after every hold has ended and the handler has returned.
    static void Deliver(std::function<void()> delivery);
};
