#pragma once

#include "Dictionary.h"
#include "FolderItem.h"
#include "Variant.h"
#include "XmlDocument.h"

#include <QString>

#include <memory>
#include <optional>
#include <unordered_set>

// Dictionaries, with the Dictionaries, Collections and plain values nested in them, as XML
// documents of two kinds: plist 1.0 (root "plist", entries in one "dict") and xmldict 1.1
// (root "xmldict", entries directly in the root).
namespace XMLDictionary {

inline const QString PlistPublicIdentifier = QStringLiteral("-//Apple Computer//DTD PLIST 1.0//EN");
inline const QString PlistSystemIdentifier =
    QStringLiteral("http://www.apple.com/DTDs/PropertyList-1.0.dtd");
inline const QString XmldictPublicIdentifier = QStringLiteral("-//Vennquist//DTD XMLDICT 1.1//EN");
inline const QString XmldictSystemIdentifier =
    QStringLiteral("http://www.vennquist.com/DTDs/XMLDict-1.1.dtd");

// Element levels a document may have from the element that holds the entries (the root of an
// xmldict, the "dict" of a plist), that element counting as 1; the "plist" root above it does
// not count, so a dictionary read from either kind can be written as either. Deeper containers
// are neither written nor read, so that neither half recurses without bound.
inline constexpr int MaximumDepth = 512;

// Containers met during one export, as the same object.
using VisitedList = std::unordered_set<ObjectRef>;

// Writing.

// Null when the dictionary nests containers deeper than MaximumDepth allows.
std::unique_ptr<XmlDocument> ExportXML(const DictionaryRef& dictionary, bool plist);
// The document with its DOCTYPE line; "" when it cannot be built (nested too deep).
QString ExportXMLString(const DictionaryRef& dictionary, bool plist);
// True when the whole document was written. An earlier file is replaced only once the new
// one is complete, so on False it is left as it was.
bool SaveXML(const DictionaryRef& dictionary, const std::optional<FolderItem>& file, bool plist);

// Entries of the storage into the parent, at level 1 with a new visited list.
// False when containers nest deeper than MaximumDepth allows.
bool ParseStorage(const Variant& storage, XmlNode parent, bool plist);
bool ParseStorage(const Variant& storage, XmlNode parent, VisitedList& visited, int level,
                  bool plist);
// Line break and tabs before the node, and with closing also inside it at its end.
void IndentNode(XmlNode node, int level, bool closing);

int StorageCount(const Variant& storage);
// The Dictionary's key at the 0-based index; nil for anything else.
Variant StorageKey(const Variant& storage, int index);
// The Dictionary's value at the index, the Collection's item index + 1; nil for anything else.
Variant StorageValue(const Variant& storage, int index);

// Reading.

// True when the text is a document of either kind (within its version) and its entries were
// read into the target; False, with the target unchanged, when it is not.
bool LoadXML(const DictionaryRef& target, const QString& text);
bool LoadXML(const DictionaryRef& target, XmlDocument& document);
// The element children of the node into the storage.
void ParseXML(XmlNode node, const Variant& storage);
// Text children as they are, a character that XML cannot carry as the character the writer
// wrote in its place, other children as their markup, joined.
QString NodeContents(XmlNode node);
void StoreValue(const Variant& key, const Variant& value, const Variant& storage);
// The value under the key when the storage is a Dictionary holding it; nil otherwise.
Variant StorageByKey(const Variant& storage, const Variant& key);

} // namespace XMLDictionary
