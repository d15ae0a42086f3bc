#include "XMLDictionary.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

// What was read writes out as the kind given and reads back equal: written again, the very
// same text.
void RoundTrip(const DictionaryRef& read, bool plist)
{
    const QString written = XMLDictionary::ExportXMLString(read, plist);
    const auto readBack = std::make_shared<Dictionary>();
    const char* fault = nullptr;
    if (written.isEmpty())
        fault = "does not write out";
    else if (!XMLDictionary::LoadXML(readBack, written))
        fault = "does not read back";
    else if (XMLDictionary::ExportXMLString(readBack, plist) != written)
        fault = "reads back otherwise";
    if (fault) {
        std::fprintf(stderr, "what was read %s as %s:\n%s\n", fault, plist ? "plist" : "xmldict",
                     written.toUtf8().constData());
        std::abort();
    }
}

} // namespace

// Any bytes as the text of a preferences file: reading must end, without a crash or a leak,
// and what it reads must write out, as either kind, and read back equal.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto target = std::make_shared<Dictionary>();
    if (XMLDictionary::LoadXML(target, text)) {
        RoundTrip(target, true);
        RoundTrip(target, false);
    }
    return 0;
}
