#pragma once

#include "Dictionary.h"
#include "FolderItem.h"
#include "PropertyList.h"
#include "Variant.h"
#include "XmlDocument.h"

#include <QString>

#include <memory>
#include <optional>

// Dictionaries, with the Dictionaries, Collections and plain values nested in them, as XML
// documents of two kinds: plist 1.0 (root "plist", entries in one "dict") and xmldict 1.1
// (root "xmldict", entries directly in the root).
namespace XMLDictionary {

// Element levels a document may have from the element that holds the entries (the root of an
// xmldict, the "dict" of a plist), that element counting as 1; the "plist" root above it does
// not count, so a dictionary read from either kind can be written as either. Deeper containers
// are neither written nor read, so that neither half recurses without bound. It is the
// property-list parser's bound, so that a binary settings file it reads can be written here.
using PropertyList::MaximumDepth;

// Writing.

// Null when the dictionary nests containers deeper than MaximumDepth allows.
std::unique_ptr<XmlDocument> ExportXML(const DictionaryRef& dictionary, bool plist);
// The document with its DOCTYPE line; "" when it cannot be built (nested too deep).
QString ExportXMLString(const DictionaryRef& dictionary, bool plist);
// True when the whole document was written. An earlier file is replaced only once the new
// one is complete, so on False it is left as it was.
bool SaveXML(const DictionaryRef& dictionary, const std::optional<FolderItem>& file, bool plist);

// Reading.

// True when the text is a document of either kind (within its version) and its entries were
// read into the target; False, with the target unchanged, when it is not.
bool LoadXML(const DictionaryRef& target, const QString& text);
bool LoadXML(const DictionaryRef& target, XmlDocument& document);

} // namespace XMLDictionary
