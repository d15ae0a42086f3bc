#include "CompiledScripts.h"

#include "DesktopServices.h"
#include "EventHold.h"

#include <cstdint>
#include <map>

namespace CompiledScripts {
namespace {

std::map<std::int32_t, Call>& OpenCalls()
{
    static std::map<std::int32_t, Call> calls;
    return calls;
}

void Run(const Call& call)
{
    const EventHold hold;
    Desktop().RunCompiledScript(call);
}

} // namespace
} // namespace CompiledScripts

std::int32_t StartParamScript(std::int32_t number)
{
    static std::int32_t lastHandle = 0;
    lastHandle = lastHandle == INT32_MAX ? 1 : lastHandle + 1;
    CompiledScripts::OpenCalls()[lastHandle] = CompiledScripts::Call{number, {}};
    return lastHandle;
}

void AddStringScriptParam(std::int32_t handle, const QString& text)
{
    const auto call = CompiledScripts::OpenCalls().find(handle);
    if (call != CompiledScripts::OpenCalls().end())
        call->second.parameters.emplace_back(text);
}

void AddIntegerScriptParam(std::int32_t handle, std::int32_t value)
{
    const auto call = CompiledScripts::OpenCalls().find(handle);
    if (call != CompiledScripts::OpenCalls().end())
        call->second.parameters.emplace_back(value);
}

void CompleteParamScriptExecute(std::int32_t handle)
{
    auto& calls = CompiledScripts::OpenCalls();
    const auto open = calls.find(handle);
    if (open == calls.end())
        return;
    // Closed before it runs, so the handle is gone whatever happens during the run.
    const CompiledScripts::Call call = std::move(open->second);
    calls.erase(open);
    CompiledScripts::Run(call);
}

void ScriptExecute(std::int32_t number) { CompiledScripts::Run(CompiledScripts::Call{number, {}}); }
