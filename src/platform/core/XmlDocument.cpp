/*
 * Wraps a pugixml tree in light node handles and moves its text in and out as UTF-8. A handle
 * holds just a raw node pointer, which each method wraps again for the call, so edits land
 * directly in the tree that the XmlDocument owns. Loading checks the text with Qt's reader before
 * pugixml builds the tree; both serialisers write through one escaping writer.
 */
#include "XmlDocument.h"

#include <QXmlStreamReader>

#include <pugixml.hpp>

#include <string>

namespace {

// A null pointer makes pugixml's empty node, whose queries return empty results, so most callers
// need no null check of their own.
pugi::xml_node Wrap(pugi::xml_node_struct* node) { return pugi::xml_node(node); }

QString FromUtf8(const char* text) { return QString::fromUtf8(text); }

// The parser turns every carriage return into a line feed, as XML asks, so a carriage
// return in text must go out as a character reference to come back as itself.
class CarriageReturnEscapingWriter : public pugi::xml_writer {
public:
    // pugixml may deliver the output in several chunks, so this appends. Testing single bytes
    // works because in UTF-8 the byte 13 never occurs inside a longer character.
    void write(const void* data, size_t size) override
    {
        const char* bytes = static_cast<const char*>(data);
        for (size_t i = 0; i < size; ++i) {
            if (bytes[i] == '\r')
                text.append("&#13;");
            else
                text.push_back(bytes[i]);
        }
    }
    std::string text;
};

constexpr unsigned int SerialiseFlags = pugi::format_raw | pugi::format_no_declaration;
constexpr const char* Declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>";

} // namespace

int XmlNode::NodeType() const
{
    switch (Wrap(node_).type()) {
    case pugi::node_null:
        return NoNode;
    case pugi::node_document:
        return Document;
    case pugi::node_element:
        return Element;
    case pugi::node_pcdata:
        return Text;
    case pugi::node_cdata:
        return CDATASection;
    case pugi::node_comment:
        return Comment;
    case pugi::node_pi:
    case pugi::node_declaration:
        return ProcessingInstruction;
    case pugi::node_doctype:
        return DocumentType;
    }
    return NoNode;
}

QString XmlNode::Name() const
{
    const pugi::xml_node node = Wrap(node_);
    return node.type() == pugi::node_element || node.type() == pugi::node_pi ? FromUtf8(node.name()) : QString();
}

QString XmlNode::Value() const { return FromUtf8(Wrap(node_).value()); }

// An empty result has a null internal object, so stepping past an end gives the null node. The
// root element's parent is the document node, whose own parent is null.
XmlNode XmlNode::Parent() const { return XmlNode(Wrap(node_).parent().internal_object()); }
XmlNode XmlNode::FirstChild() const { return XmlNode(Wrap(node_).first_child().internal_object()); }
XmlNode XmlNode::NextSibling() const { return XmlNode(Wrap(node_).next_sibling().internal_object()); }

XmlNode XmlNode::FirstElementChild() const
{
    for (pugi::xml_node child = Wrap(node_).first_child(); child; child = child.next_sibling()) {
        if (child.type() == pugi::node_element)
            return XmlNode(child.internal_object());
    }
    return {};
}

int XmlNode::ChildCount() const
{
    int count = 0;
    for (pugi::xml_node child = Wrap(node_).first_child(); child; child = child.next_sibling())
        ++count;
    return count;
}

XmlNode XmlNode::Child(int index) const
{
    // Without this test a negative index would skip the loop and return the first child.
    if (index < 0)
        return {};
    pugi::xml_node child = Wrap(node_).first_child();
    // Stops early when the children run out: with three children, index 2 takes two steps to the
    // last, and index 3 ends on null. Each call walks from the start, so NextSibling is cheaper
    // for a full pass.
    for (int i = 0; child && i < index; ++i)
        child = child.next_sibling();
    return XmlNode(child.internal_object());
}

XmlNode XmlNode::AppendElement(const QString& name)
{
    pugi::xml_node element = Wrap(node_).append_child(pugi::node_element);
    // The temporary UTF-8 bytes last until the end of the statement, which is enough because
    // pugixml copies them.
    if (element)
        element.set_name(name.toUtf8().constData());
    return XmlNode(element.internal_object());
}

XmlNode XmlNode::AppendText(const QString& text)
{
    pugi::xml_node node = Wrap(node_).append_child(pugi::node_pcdata);
    if (node)
        node.set_value(text.toUtf8().constData());
    return XmlNode(node.internal_object());
}

XmlNode XmlNode::AppendProcessingInstruction(const QString& target, const QString& data)
{
    pugi::xml_node node = Wrap(node_).append_child(pugi::node_pi);
    if (node) {
        node.set_name(target.toUtf8().constData());
        node.set_value(data.toUtf8().constData());
    }
    return XmlNode(node.internal_object());
}

XmlNode XmlNode::InsertTextBefore(const QString& text)
{
    const pugi::xml_node self = Wrap(node_);
    // The document node and the null node have no parent, and inserting into an empty parent gives
    // an empty node.
    pugi::xml_node node = self.parent().insert_child_before(pugi::node_pcdata, self);
    if (node)
        node.set_value(text.toUtf8().constData());
    return XmlNode(node.internal_object());
}

QString XmlNode::GetAttribute(const QString& name) const
{
    return FromUtf8(Wrap(node_).attribute(name.toUtf8().constData()).value());
}

void XmlNode::SetAttribute(const QString& name, const QString& value)
{
    pugi::xml_node node = Wrap(node_);
    if (node.type() != pugi::node_element)
        return;
    const QByteArray key = name.toUtf8();
    pugi::xml_attribute attribute = node.attribute(key.constData());
    // An existing attribute is reused, so setting one name twice changes its value and never
    // writes a repeated attribute, which LoadXml would refuse.
    if (!attribute)
        attribute = node.append_attribute(key.constData());
    attribute.set_value(value.toUtf8().constData());
}

// Not virtual: called through an XmlNode, the document node is written without the XML declaration
// that XmlDocument::ToString puts first.
QString XmlNode::ToString() const
{
    if (!node_)
        return {};
    CarriageReturnEscapingWriter writer;
    Wrap(node_).print(writer, "", SerialiseFlags);
    return QString::fromUtf8(writer.text);
}

XmlDocument::XmlDocument() : document_(std::make_unique<pugi::xml_document>()) { node_ = document_->internal_object(); }

// Defined here because unique_ptr needs the complete pugi::xml_document to delete it, and the
// header only declares that class.
XmlDocument::~XmlDocument() = default;

namespace {

// pugixml reads some documents that are not well-formed (two roots, text around the root, a
// bare "&", an undeclared entity, a repeated attribute); Qt's reader refuses each of them and
// reads nothing from outside the text.
bool WellFormed(const QString& text)
{
    QXmlStreamReader reader(text);
    // atEnd also turns true at the first error, so malformed text ends the loop too.
    while (!reader.atEnd())
        reader.readNext();
    return !reader.hasError();
}

} // namespace

// Handles taken before the call must not be used after it, even when it fails: both paths free the
// old nodes. node_ is read again each time so that the document's own handle points at the current
// root.
bool XmlDocument::LoadXml(const QString& text)
{
    if (!WellFormed(text)) {
        document_->reset();
        node_ = document_->internal_object();
        return false;
    }
    // Without parse_doctype the DOCTYPE is skipped whole: nothing it names is fetched and
    // the entities it declares stay unexpanded.
    unsigned int flags = pugi::parse_default | pugi::parse_comments | pugi::parse_pi;
    // For "<a> <b/></a>", a has two children with this flag, the space and b, and only b without
    // it.
    if (PreserveWhitespace)
        flags |= pugi::parse_ws_pcdata;
    const QByteArray bytes = text.toUtf8();
    const pugi::xml_parse_result result =
        document_->load_buffer(bytes.constData(), static_cast<size_t>(bytes.size()), flags, pugi::encoding_utf8);
    // pugixml can leave a partly built tree after an error; the reset makes a false result mean an
    // empty document.
    if (!result)
        document_->reset();
    node_ = document_->internal_object();
    return static_cast<bool>(result);
}

XmlNode XmlDocument::DocumentElement() const { return XmlNode(document_->document_element().internal_object()); }

QString XmlDocument::ToString() const
{
    CarriageReturnEscapingWriter writer;
    writer.text = Declaration;
    document_->save(writer, "", SerialiseFlags, pugi::encoding_utf8);
    return QString::fromUtf8(writer.text);
}
