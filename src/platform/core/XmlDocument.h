#pragma once

#include <QString>

#include <memory>

namespace pugi {
struct xml_node_struct;
class xml_document;
} // namespace pugi

// A node of an XmlDocument, a handle that stays valid while its document lives.
// The null node stands for "no node": every question on it answers nothing, 0 or "".
class XmlNode {
public:
    // The DOM's node types; other pugixml kinds map to the nearest of these.
    enum Type : int {
        NoNode = 0,
        Element = 1,
        Text = 3,
        CDATASection = 4,
        ProcessingInstruction = 7,
        Comment = 8,
        Document = 9,
        DocumentType = 10,
    };

    XmlNode() = default;

    explicit operator bool() const { return node_ != nullptr; }
    friend bool operator==(const XmlNode&, const XmlNode&) = default;

    // NoNode for the null node.
    int NodeType() const;
    // The element's name, or the processing instruction's target; "" for other nodes.
    QString Name() const;
    // The text of a text, comment or CDATA node, or the processing instruction's data; "" for
    // elements and the document.
    QString Value() const;

    // The null node where there is no such node.
    XmlNode Parent() const;
    XmlNode FirstChild() const;
    XmlNode NextSibling() const;
    // The first child that is an element; the null node when there is none.
    XmlNode FirstElementChild() const;
    int ChildCount() const;
    // Child 0 to ChildCount() - 1; the null node outside.
    XmlNode Child(int index) const;

    // A new element as the last child; the null node when this node cannot hold one.
    XmlNode AppendElement(const QString& name);
    // A new text node as the last child; the null node when this node cannot hold one.
    XmlNode AppendText(const QString& text);
    // A new processing instruction as the last child; the null node when this node cannot
    // hold one.
    XmlNode AppendProcessingInstruction(const QString& target, const QString& data);
    // A new text node in this node's parent just before it; the null node when it has none.
    XmlNode InsertTextBefore(const QString& text);

    // "" when the element has no such attribute (and for every node that is not an element).
    QString GetAttribute(const QString& name) const;
    // Does nothing on a node that is not an element.
    void SetAttribute(const QString& name, const QString& value);

    // The node's markup as the document's serialiser writes it; "" for the null node.
    QString ToString() const;

protected:
    friend class XmlDocument;
    explicit XmlNode(pugi::xml_node_struct* node) : node_(node) {}
    pugi::xml_node_struct* node_ = nullptr;
};

using XmlElement = XmlNode;

// A whole document; as a node it is the document node, the parent of the root element.
class XmlDocument : public XmlNode {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Keep text nodes made only of white space when text is loaded.
    bool PreserveWhitespace = false;

    // Replaces the document's content by the parsed text. False when the text is not
    // well-formed, and the document is then empty. No DTD is read and no entity is expanded
    // beyond XML's own five and character references.
    bool LoadXml(const QString& text);

    // The first element child of the document; the null node when there is none.
    XmlNode DocumentElement() const;

    // The XML declaration, then every node in document order; text as it stands.
    QString ToString() const;

private:
    std::unique_ptr<pugi::xml_document> document_;
};
