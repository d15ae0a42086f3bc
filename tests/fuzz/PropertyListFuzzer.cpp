#include "CFObjectMBS.h"
#include "PropertyList.h"

#include <cstddef>
#include <cstdint>

namespace {

// Every string under the object, arrays flattened, as the host's version is read.
qsizetype TextLength(const CFObjectRef& object)
{
    if (const auto text = std::dynamic_pointer_cast<const CFStringMBS>(object))
        return text->Str().size();
    const auto array = std::dynamic_pointer_cast<const CFArrayMBS>(object);
    qsizetype length = 0;
    for (int index = 0; array && index < array->Count(); ++index)
        length += TextLength(array->Item(index));
    return length;
}

} // namespace

// Any bytes as another application's Info.plist: reading what the program reads of one, the
// bundle's signature, icon and short version and the kit's objects, must end without a crash,
// an abort or a leak.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const PropertyList::Root root = PropertyList::Parse(bytes);
    for (const char* key : {"CFBundleSignature", "CFBundleIconFile", "CFBundleShortVersionString"})
        (void)PropertyList::StringUnder(root, QString::fromLatin1(key));
    const auto dictionary =
        std::dynamic_pointer_cast<const CFDictionaryMBS>(NewCFObjectMBSFromXML(NewCFBinaryDataMBSStr(bytes)));
    if (dictionary)
        (void)TextLength(dictionary->Value(CFStringMBS(QStringLiteral("CFBundleShortVersionString"))));
    return 0;
}
