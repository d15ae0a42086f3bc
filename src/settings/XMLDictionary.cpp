#include "XMLDictionary.h"

#include "Base64.h"
#include "Collection.h"
#include "FileStreams.h"
#include "MemoryBlock.h"
#include "NumberText.h"
#include "Text.h"

#include <QStringList>

#include <charconv>
#include <cmath>
#include <unordered_set>

namespace XMLDictionary {

namespace {

const QString PlistPublicIdentifier = QStringLiteral("-//Apple Computer//DTD PLIST 1.0//EN");
const QString PlistSystemIdentifier = QStringLiteral("http://www.apple.com/DTDs/PropertyList-1.0.dtd");
const QString XmldictPublicIdentifier = QStringLiteral("-//Vennquist//DTD XMLDICT 1.1//EN");
const QString XmldictSystemIdentifier = QStringLiteral("http://www.vennquist.com/DTDs/XMLDict-1.1.dtd");

// Containers met during one export, as the same object.
using VisitedList = std::unordered_set<ObjectRef>;

// Entries of the storage into the parent, at level 1 with a new visited list.
// False when containers nest deeper than MaximumDepth allows.
bool ParseStorage(const Variant& storage, XmlNode parent, bool plist);
bool ParseStorage(const Variant& storage, XmlNode parent, VisitedList& visited, int level, bool plist);
// Line break and tabs before the node, and with closing also inside it at its end.
void IndentNode(XmlNode node, int level, bool closing);

int StorageCount(const Variant& storage);
// The Dictionary's key at the 0-based index; nil for anything else.
Variant StorageKey(const Variant& storage, int index);
// The Dictionary's value at the index, the Collection's item index + 1; nil for anything else.
Variant StorageValue(const Variant& storage, int index);

// The element children of the node into the storage.
void ParseXML(XmlNode node, const Variant& storage);
// Text children as they are, a character that XML cannot carry as the character the writer
// wrote in its place, other children as their markup, joined.
QString NodeContents(XmlNode node);
void StoreValue(const Variant& key, const Variant& value, const Variant& storage);
// The value under the key when the storage is a Dictionary holding it; nil otherwise.
Variant StorageByKey(const Variant& storage, const Variant& key);

const QString PlistRoot = QStringLiteral("plist");
const QString XmldictRoot = QStringLiteral("xmldict");
const QString PlistVersion = QStringLiteral("1.0");
const QString XmldictVersion = QStringLiteral("1.1");

// A character that XML 1.0 cannot carry, not even as a character reference, is written as a
// processing instruction of this target naming it, U+ and four hexadecimal digits, between the
// text nodes of the rest: the file stays well-formed XML that any reader takes, and this one
// reads the text back as it was. (Text holds such characters only as UTF-16 code units: below
// U+0020 except tab, line feed and carriage return, U+FFFE, U+FFFF and unpaired surrogates.)
const QString UncarriedCharacterTarget = QStringLiteral("char");

bool XmlCarries(const QString& text, qsizetype at)
{
    const char16_t unit = text[at].unicode();
    if (QChar::isHighSurrogate(unit))
        return at + 1 < text.size() && text[at + 1].isLowSurrogate();
    if (QChar::isLowSurrogate(unit))
        return at > 0 && text[at - 1].isHighSurrogate();
    if (unit < 0x20)
        return unit == u'\t' || unit == u'\n' || unit == u'\r';
    return unit != 0xFFFE && unit != 0xFFFF;
}

// The text as text nodes of the element, each character that XML cannot carry as the
// processing instruction that names it.
void AppendCarriedText(XmlNode element, const QString& text)
{
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (XmlCarries(text, at))
            continue;
        if (at > start)
            element.AppendText(text.mid(start, at - start));
        element.AppendProcessingInstruction(
            UncarriedCharacterTarget,
            QStringLiteral("U+%1").arg(text[at].unicode(), 4, 16, QLatin1Char('0')).toUpper());
        start = at + 1;
    }
    if (start < text.size() || text.isEmpty())
        element.AppendText(text.mid(start));
}

// The character that a processing instruction of AppendCarriedText names; nothing for every
// other node, which then reads as its markup.
std::optional<QChar> UncarriedCharacter(const XmlNode& node)
{
    if (node.NodeType() != XmlNode::ProcessingInstruction || node.Name() != UncarriedCharacterTarget)
        return std::nullopt;
    const QString data = node.Value();
    if (data.size() != 6 || !data.startsWith(QStringLiteral("U+")))
        return std::nullopt;
    bool isNumber = false;
    const uint unit = data.mid(2).toUInt(&isNumber, 16);
    if (!isNumber)
        return std::nullopt;
    const QString character(QChar(static_cast<char16_t>(unit)));
    if (XmlCarries(character, 0))
        return std::nullopt;
    return character[0];
}

QString DoctypeLine(bool plist)
{
    const QString& root = plist ? PlistRoot : XmldictRoot;
    const QString& publicId = plist ? PlistPublicIdentifier : XmldictPublicIdentifier;
    const QString& systemId = plist ? PlistSystemIdentifier : XmldictSystemIdentifier;
    return QStringLiteral("<!DOCTYPE %1 PUBLIC \"%2\" \"%3\">").arg(root, publicId, systemId);
}

// The pattern "-#.0##############": sign for negatives only, no integer digit for 0, then
// one to fifteen fraction digits.
QString RealText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
    char digits[400];
    const auto [end, error] =
        std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::fixed, 15);
    if (error != std::errc())
        return QStringLiteral(".0");
    QString text = QString::fromLatin1(digits, end - digits);
    const qsizetype point = text.indexOf(u'.');
    QString whole = text.left(point);
    QString fraction = text.mid(point + 1);
    while (fraction.size() > 1 && fraction.endsWith(u'0'))
        fraction.chop(1);
    if (whole == u"0")
        whole.clear();
    return (value < 0 ? QStringLiteral("-") : QString()) + whole + u'.' + fraction;
}

void AppendBase64Lines(XmlNode element, const QByteArray& bytes, int level)
{
    const QString encoded = EncodeBase64(bytes, 45);
    if (encoded.isEmpty())
        return;
    for (const QString& line : encoded.split(QStringLiteral("\r\n")))
        IndentNode(element.AppendText(line), level, false);
}

// The value's element appended to the parent, filled; False when a nested container
// goes deeper than MaximumDepth allows.
bool AppendValueElement(XmlNode parent, const Variant& value, VisitedList& visited, int level, bool plist)
{
    const QString unexpressed = plist ? QStringLiteral("false") : QStringLiteral("null");
    if (value.IsInteger()) {
        XmlNode element = parent.AppendElement(QStringLiteral("integer"));
        element.AppendText(QString::number(*value.Integer()));
        IndentNode(element, level, false);
    } else if (value.IsDouble()) {
        XmlNode element = parent.AppendElement(QStringLiteral("real"));
        element.AppendText(RealText(*value.Double()));
        IndentNode(element, level, false);
    } else if (value.IsDate()) {
        XmlNode element = parent.AppendElement(QStringLiteral("date"));
        element.AppendText(value.DateValue()->ToText());
        IndentNode(element, level, false);
    } else if (value.IsString()) {
        XmlNode element = parent.AppendElement(QStringLiteral("string"));
        AppendCarriedText(element, value.ToText());
        IndentNode(element, level, false);
    } else if (value.IsObject() || value.IsFolderItem()) {
        if (value.As<Dictionary>() || value.As<Collection>()) {
            XmlNode element =
                parent.AppendElement(value.As<Dictionary>() ? QStringLiteral("dict") : QStringLiteral("array"));
            if (!ParseStorage(value, element, visited, level + 1, plist))
                return false;
            IndentNode(element, level, true);
        } else if (const auto block = value.As<MemoryBlock>()) {
            XmlNode element = parent.AppendElement(QStringLiteral("data"));
            AppendBase64Lines(element, block->Bytes(), level);
            IndentNode(element, level, true);
        } else if (value.IsFolderItem() && !plist) {
            XmlNode element = parent.AppendElement(QStringLiteral("file"));
            AppendBase64Lines(element, value.FolderItemValue()->GetSaveInfo(), level);
            IndentNode(element, level, true);
        } else {
            IndentNode(parent.AppendElement(unexpressed), level, false);
        }
    } else if (value.IsBoolean()) {
        const bool flag = *value.Boolean();
        IndentNode(parent.AppendElement(flag ? QStringLiteral("true") : QStringLiteral("false")), level, false);
    } else if (value.IsColor() && !plist) {
        XmlNode element = parent.AppendElement(QStringLiteral("color"));
        element.AppendText(u'#' + QString::number(value.ColorValue()->ToRGB(), 16).toUpper());
        IndentNode(element, level, false);
    } else {
        // Nil, and a value that the format has no element for.
        IndentNode(parent.AppendElement(unexpressed), level, false);
    }
    return true;
}

} // namespace

std::unique_ptr<XmlDocument> ExportXML(const DictionaryRef& dictionary, bool plist)
{
    auto document = std::make_unique<XmlDocument>();
    if (plist) {
        XmlNode root = document->AppendElement(PlistRoot);
        root.SetAttribute(QStringLiteral("version"), PlistVersion);
        XmlNode dict = root.AppendElement(QStringLiteral("dict"));
        if (!ParseStorage(dictionary, dict, true))
            return nullptr;
        IndentNode(root, 0, true);
        IndentNode(dict, 0, true);
    } else {
        XmlNode root = document->AppendElement(XmldictRoot);
        root.SetAttribute(QStringLiteral("version"), XmldictVersion);
        if (!ParseStorage(dictionary, root, false))
            return nullptr;
        IndentNode(root, 0, true);
    }
    document->AppendText(EndOfLine);
    return document;
}

QString ExportXMLString(const DictionaryRef& dictionary, bool plist)
{
    const std::unique_ptr<XmlDocument> document = ExportXML(dictionary, plist);
    if (!document)
        return {};
    QString text = document->ToString();
    const qsizetype lineBreak = text.indexOf(EndOfLine);
    if (lineBreak < 0)
        return text;
    const qsizetype afterBreak = lineBreak + EndOfLine.size();
    return text.left(afterBreak) + DoctypeLine(plist) + EndOfLine + text.mid(afterBreak);
}

bool SaveXML(const DictionaryRef& dictionary, const std::optional<FolderItem>& file, bool plist)
{
    if (!file)
        return false;
    const QString text = ExportXMLString(dictionary, plist);
    if (text.isEmpty())
        return false;
    const std::unique_ptr<BinaryStream> stream = BinaryStream::Create(*file, true);
    if (!stream || !stream->Write(text.toUtf8()))
        return false;
    return stream->Close();
}

namespace {

bool ParseStorage(const Variant& storage, XmlNode parent, bool plist)
{
    VisitedList visited;
    return ParseStorage(storage, parent, visited, 1, plist);
}

bool ParseStorage(const Variant& storage, XmlNode parent, VisitedList& visited, int level, bool plist)
{
    // A second meeting of a container writes nothing; any other storage has no entries.
    if (!visited.insert(storage.ObjectValue()).second)
        return true;
    const int count = StorageCount(storage);
    // The entries stand one element level below the container's, the top container's at 2.
    if (count > 0 && level + 1 > MaximumDepth)
        return false;
    for (int index = 0; index < count; ++index) {
        const Variant key = StorageKey(storage, index);
        if (!key.IsNil()) {
            XmlNode keyElement = parent.AppendElement(QStringLiteral("key"));
            AppendCarriedText(keyElement, key.ToText());
            IndentNode(keyElement, level, false);
        }
        if (!AppendValueElement(parent, StorageValue(storage, index), visited, level, plist))
            return false;
    }
    return true;
}

void IndentNode(XmlNode node, int level, bool closing)
{
    QString indentation = EndOfLine;
    if (level > 0)
        indentation += QString(level, u'\t');
    (void)node.InsertTextBefore(indentation);
    if (closing)
        (void)node.AppendText(indentation);
}

int StorageCount(const Variant& storage)
{
    if (const auto dictionary = storage.As<Dictionary>())
        return dictionary->Count();
    if (const auto collection = storage.As<Collection>())
        return collection->Count();
    return 0;
}

Variant StorageKey(const Variant& storage, int index)
{
    if (const auto dictionary = storage.As<Dictionary>())
        return dictionary->Key(index);
    return {};
}

Variant StorageValue(const Variant& storage, int index)
{
    if (const auto dictionary = storage.As<Dictionary>())
        return dictionary->ValueAt(index);
    if (const auto collection = storage.As<Collection>())
        return collection->Item(index + 1);
    return {};
}

// Reading.

} // namespace

namespace {

// Deeper element levels than the root may have, found without recursion.
bool NestedTooDeep(XmlNode root, int maximumDepth)
{
    XmlNode node = root;
    int depth = 1;
    while (true) {
        if (const XmlNode child = node.FirstChild()) {
            node = child;
            ++depth;
            if (depth > maximumDepth && node.NodeType() == XmlNode::Element)
                return true;
            continue;
        }
        while (node != root && !node.NextSibling()) {
            node = node.Parent();
            --depth;
        }
        if (node == root)
            return false;
        node = node.NextSibling();
    }
}

bool NameIs(const XmlNode& element, const char* name) { return TextEquals(element.Name(), QString::fromLatin1(name)); }

void ReadChildren(XmlNode node, const Variant& storage, int depth);

// The value an element stands for; nothing for names that stand for none.
std::optional<Variant> ReadValue(XmlNode element, const Variant& pendingKey, const Variant& storage, int depth)
{
    if (NameIs(element, "null"))
        return Variant();
    if (NameIs(element, "integer"))
        return Variant(ToInt32(Val(NodeContents(element))));
    if (NameIs(element, "real"))
        return Variant(Val(NodeContents(element)));
    if (NameIs(element, "date")) {
        const std::optional<Date> date = Date::FromText(NodeContents(element));
        return date ? Variant(*date) : Variant();
    }
    if (NameIs(element, "string"))
        return Variant(NodeContents(element));
    if (NameIs(element, "dict")) {
        // A dictionary already under the key takes the new entries beside its own.
        DictionaryRef dictionary;
        if (!pendingKey.IsNil())
            dictionary = StorageByKey(storage, pendingKey).As<Dictionary>();
        if (!dictionary)
            dictionary = std::make_shared<Dictionary>();
        ReadChildren(element, dictionary, depth + 1);
        return Variant(dictionary);
    }
    if (NameIs(element, "array")) {
        auto collection = std::make_shared<Collection>();
        ReadChildren(element, collection, depth + 1);
        return Variant(collection);
    }
    if (NameIs(element, "data"))
        return Variant(std::make_shared<MemoryBlock>(DecodeBase64(NodeContents(element))));
    if (NameIs(element, "file"))
        return Variant(FolderItem::FromSaveInfo(DecodeBase64(NodeContents(element))));
    if (NameIs(element, "true"))
        return Variant(true);
    if (NameIs(element, "false"))
        return Variant(false);
    if (NameIs(element, "color")) {
        const double rgb = Val(QStringLiteral("&h") + NodeContents(element).mid(1));
        return Variant(Color::FromRGB(static_cast<std::uint32_t>(rgb)));
    }
    return std::nullopt;
}

void ReadChildren(XmlNode node, const Variant& storage, int depth)
{
    // A backstop for callers of ParseXML that did not check the document's depth.
    if (depth > MaximumDepth)
        return;
    Variant pendingKey;
    for (XmlNode child = node.FirstChild(); child; child = child.NextSibling()) {
        if (child.NodeType() != XmlNode::Element)
            continue;
        if (pendingKey.IsNil() && NameIs(child, "key")) {
            // An empty key is a key, as the writer writes it.
            pendingKey = Variant(NodeContents(child));
            continue;
        }
        if (const std::optional<Variant> value = ReadValue(child, pendingKey, storage, depth))
            StoreValue(pendingKey, *value, storage);
        pendingKey = Variant();
    }
}

} // namespace

bool LoadXML(const DictionaryRef& target, const QString& text)
{
    XmlDocument document;
    document.PreserveWhitespace = true;
    if (!document.LoadXml(text))
        return false;
    return LoadXML(target, document);
}

bool LoadXML(const DictionaryRef& target, XmlDocument& document)
{
    document.PreserveWhitespace = true;
    const XmlNode root = document.DocumentElement();
    if (!target || !root)
        return false;
    const bool plistRoot = TextEquals(root.Name(), PlistRoot);
    // A plist's entries lie in its "dict", one level below the root.
    if (NestedTooDeep(root, plistRoot ? MaximumDepth + 1 : MaximumDepth))
        return false;
    const double version = Val(root.GetAttribute(QStringLiteral("version")));
    if (!plistRoot) {
        if (version > Val(XmldictVersion))
            return false;
        ParseXML(root, target);
        return true;
    }
    const XmlNode first = root.FirstElementChild();
    if (!first || !NameIs(first, "dict") || version > Val(PlistVersion))
        return false;
    ParseXML(first, target);
    return true;
}

namespace {

void ParseXML(XmlNode node, const Variant& storage) { ReadChildren(node, storage, 1); }

QString NodeContents(XmlNode node)
{
    QString text;
    for (XmlNode child = node.FirstChild(); child; child = child.NextSibling()) {
        if (child.NodeType() == XmlNode::Text)
            text += child.Value();
        else if (const std::optional<QChar> character = UncarriedCharacter(child))
            text += *character;
        else
            text += child.ToString();
    }
    return text;
}

void StoreValue(const Variant& key, const Variant& value, const Variant& storage)
{
    if (const auto dictionary = storage.As<Dictionary>()) {
        if (!key.IsNil())
            dictionary->SetValue(key, value);
    } else if (const auto collection = storage.As<Collection>()) {
        collection->Add(value);
    }
}

Variant StorageByKey(const Variant& storage, const Variant& key)
{
    const auto dictionary = storage.As<Dictionary>();
    if (!dictionary || !dictionary->HasKey(key))
        return {};
    return dictionary->Value(key);
}

} // namespace

} // namespace XMLDictionary
