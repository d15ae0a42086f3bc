#include "XMLDictionary.h"

#include <cstddef>
#include <cstdint>

// Any bytes as the text of a preferences file: reading must end, without a crash or a leak,
// and what it reads must write out again.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto target = std::make_shared<Dictionary>();
    if (XMLDictionary::LoadXML(target, text)) {
        (void)XMLDictionary::ExportXMLString(target, true);
        (void)XMLDictionary::ExportXMLString(target, false);
    }
    return 0;
}
