#pragma once

#include <QString>

// The framework's System object: functions of shared libraries, looked up by name.
// A library "X.framework" is the file "X" in the folder "X.framework" of the bundle's
// Resources; any other name is a file of that name there.
namespace System {

// The function's address; null when the library cannot be opened or does not export it.
void* FunctionAddress(const QString& name, const QString& library);

// The function as the caller declares it; null when it is not available.
template <typename Function>
Function LookUpFunction(const QString& name, const QString& library)
{
    return reinterpret_cast<Function>(FunctionAddress(name, library));
}

} // namespace System
