#include "WindowRegistry.h"

#include "Window.h"

#include <QTimer>

#include <algorithm>
#include <map>
#include <vector>

namespace {

struct Registry {
    std::map<std::type_index, std::unique_ptr<Window>> instances;
    std::vector<std::type_index> creationOrder;
    std::vector<std::unique_ptr<Window>> closed;
};

Registry& TheRegistry()
{
    // Never destroyed by exit(): windows are destroyed by DestroyAll while Qt still stands, or
    // else go with the process. Destroying them from a static destructor, after Qt's own
    // statics have gone, crashes.
    static auto* registry = new Registry;
    return *registry;
}

void DestroyClosedSoon()
{
    QTimer::singleShot(0, [] { TheRegistry().closed.clear(); });
}

} // namespace

Window* WindowRegistry::Find(std::type_index windowClass)
{
    auto& instances = TheRegistry().instances;
    const auto found = instances.find(windowClass);
    return found == instances.end() ? nullptr : found->second.get();
}

void WindowRegistry::Adopt(std::type_index windowClass, std::unique_ptr<Window> window)
{
    Registry& registry = TheRegistry();
    registry.instances[windowClass] = std::move(window);
    registry.creationOrder.push_back(windowClass);
}

void WindowRegistry::Release(Window& window)
{
    Registry& registry = TheRegistry();
    for (auto entry = registry.instances.begin(); entry != registry.instances.end(); ++entry) {
        if (entry->second.get() != &window)
            continue;
        registry.closed.push_back(std::move(entry->second));
        std::erase(registry.creationOrder, entry->first);
        registry.instances.erase(entry);
        DestroyClosedSoon();
        return;
    }
}

void WindowRegistry::OpenPendingWindows()
{
    const std::vector<std::type_index> order = TheRegistry().creationOrder;
    for (const std::type_index& windowClass : order) {
        if (Window* window = Find(windowClass); window && !window->IsOpen())
            window->OpenWindow();
    }
}

void WindowRegistry::CloseAllForQuit()
{
    // Newest first, so that dialogs close before the window that opened them.
    std::vector<std::type_index> order = TheRegistry().creationOrder;
    std::reverse(order.begin(), order.end());
    for (const std::type_index& windowClass : order) {
        if (Window* window = Find(windowClass))
            window->CloseWindow(window->IsOpen());
    }
}

void WindowRegistry::DestroyAll()
{
    Registry& registry = TheRegistry();
    registry.closed.clear();
    // Move out first: a window's destructor may look the registry up.
    auto instances = std::move(registry.instances);
    registry.instances.clear();
    registry.creationOrder.clear();
    instances.clear();
}
