#pragma once

#include <memory>
#include <typeindex>

class Window;

// Owns every window: the implicit instance of each window class, from its first use until
// it closes. A closed window is destroyed on the event loop, after the handler that closed it
// has returned.
namespace WindowRegistry {

// The implicit instance of the class, or null.
Window* Find(std::type_index windowClass);
// Takes ownership of a new implicit instance.
void Adopt(std::type_index windowClass, std::unique_ptr<Window> window);
// Ends the implicit instance (it is destroyed later); the next use makes a new one.
void Release(Window& window);

// Opens the windows made before the run began (the default window).
void OpenPendingWindows();
// Closes every open window, firing its Close event; windows never opened are dropped silently.
void CloseAllForQuit();
// Destroys every window at once, without events.
void DestroyAll();

} // namespace WindowRegistry
