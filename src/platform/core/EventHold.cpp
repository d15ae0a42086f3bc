#include "EventHold.h"

#include <QTimer>

#include <deque>

namespace {

struct Held {
    int holds = 0;
    std::deque<std::function<void()>> deliveries;
};

Held& TheHeld()
{
    static Held held;
    return held;
}

// A delivery may start a hold of its own; what is left then waits for that one to end.
void Release()
{
    Held& held = TheHeld();
    while (held.holds == 0 && !held.deliveries.empty()) {
        const std::function<void()> delivery = std::move(held.deliveries.front());
        held.deliveries.pop_front();
        delivery();
    }
}

} // namespace

EventHold::EventHold() { ++TheHeld().holds; }

EventHold::~EventHold()
{
    Held& held = TheHeld();
    if (--held.holds == 0 && !held.deliveries.empty())
        QTimer::singleShot(0, &Release);
}

void EventHold::Deliver(std::function<void()> delivery)
{
    Held& held = TheHeld();
    // Behind the ones still kept, so that the order holds.
    if (held.holds > 0 || !held.deliveries.empty())
        held.deliveries.push_back(std::move(delivery));
    else
        delivery();
}
