#pragma once

#include <QString>

#include <cstdint>
#include <variant>
#include <vector>

// The bundle's compiled-script items: the executables Resources/Scripts/<number>. A call runs
// the item with each parameter as an argument of its own, and returns once it has finished.
// Meanwhile the window system is still answered, no user input is taken and the application
// events wait until the calling handler has returned (EventHold). Nothing is reported back: a
// missing item, one that cannot start or one that fails returns like any other.

// Opens a call of item `number` that takes parameters; answers its handle (never 0).
std::int32_t StartParamScript(std::int32_t number);
// Appends a parameter to the open call; a handle that names no open call is ignored.
void AddStringScriptParam(std::int32_t handle, const QString& text);
void AddIntegerScriptParam(std::int32_t handle, std::int32_t value);
// Runs the call with its parameters in the order added and closes the handle; a handle that
// names no open call runs nothing.
void CompleteParamScriptExecute(std::int32_t handle);
// Runs item `number` without parameters.
void ScriptExecute(std::int32_t number);

namespace CompiledScripts {

using Parameter = std::variant<QString, std::int32_t>;

struct Call {
    std::int32_t number = 0;
    std::vector<Parameter> parameters;
};

} // namespace CompiledScripts
