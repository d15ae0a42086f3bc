/*
 * Runs a compiled script by its number, directly when there are no values; otherwise a handle is
 * opened, given the values in list order, and then executed.
 */
#include "ScriptItems.h"

#include "CompiledScripts.h"

#include <cstdint>

namespace {

void CallScriptItem(std::int32_t number, const std::vector<Variant>& values)
{
    if (values.empty()) {
        ScriptExecute(number);
        return;
    }
    const std::int32_t handle = StartParamScript(number);
    for (const Variant& value : values) {
        // Integer() is dereferenced for this type alone; other values travel as text.
        if (VarType(value) == 2)
            AddIntegerScriptParam(handle, *value.Integer());
        else
            AddStringScriptParam(handle, value.ToText());
    }
    CompleteParamScriptExecute(handle);
}

} // namespace

void doJavaScriptCS(const std::vector<Variant>& values) { CallScriptItem(168, values); }

void runAppleScript(const std::vector<Variant>& values) { CallScriptItem(169, values); }
