#include "System.h"

#include "Bundle.h"

#include <QFile>

#include <dlfcn.h>
#include <map>
#include <optional>

namespace {

std::optional<QString> LibraryPath(const QString& library)
{
    const auto resources = Bundle::Resources();
    if (!resources)
        return std::nullopt;
    const QString frameworkSuffix = QStringLiteral(".framework");
    if (library.endsWith(frameworkSuffix)) {
        const QString name = library.left(library.size() - frameworkSuffix.size());
        return resources->Child(library).Child(name).AbsolutePath();
    }
    return resources->Child(library).AbsolutePath();
}

// Libraries stay open for the whole run: their functions may be called until the very end,
// clean-up at exit included. A library that failed to open is tried again at the next call.
void* OpenLibrary(const QString& path)
{
    static std::map<QString, void*> handles;
    const auto found = handles.find(path);
    if (found != handles.end())
        return found->second;
    void* handle = ::dlopen(QFile::encodeName(path).constData(), RTLD_NOW | RTLD_LOCAL);
    if (handle)
        handles.emplace(path, handle);
    return handle;
}

} // namespace

void* System::FunctionAddress(const QString& name, const QString& library)
{
    const auto path = LibraryPath(library);
    if (!path || name.isEmpty())
        return nullptr;
    void* handle = OpenLibrary(*path);
    if (!handle)
        return nullptr;
    return ::dlsym(handle, name.toUtf8().constData());
}
