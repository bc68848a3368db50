/*
 * Wraps the MSXML calls the workbook code needs, turning failed results into exceptions and
 * interface pointers into owning ones. Documents come from Load or Parse, both through
 * NewDocument, so they share the same parser settings. Nodes are looked up by comparing qualified
 * names, prefix included, while new ones get their namespace from the prefix table in NamespaceOf.
 * A created or cloned node belongs to no parent until Append, InsertBefore or InsertAfter puts it
 * in. COM must be initialised on the calling thread before the first document is made.
 */
#include "outside/excelhost/Xml.h"

#include <utility>
#include "framework/Bstr.h"
#include "framework/OleException.h"
#include "framework/Variant.h"

namespace {

// {F5078F32-C551-11D3-89B9-0000F81FE221}, the version 3 DOM document.
const CLSID kDomDocument30 = {0xF5078F32, 0xC551, 0x11D3, {0x89, 0xB9, 0x00, 0x00, 0xF8, 0x1F, 0xE2, 0x21}};
// {2933BF81-7B36-11D2-B20E-00C04F983E60}
const IID kIXMLDOMDocument = {0x2933BF81, 0x7B36, 0x11D2, {0xB2, 0x0E, 0x00, 0xC0, 0x4F, 0x98, 0x3E, 0x60}};

// Only failure codes raise. S_FALSE passes, which the DOM returns for "no such node"; callers then
// see a null pointer.
void Check(HRESULT hr) {
    if (FAILED(hr)) throw COleException(hr);
}

CXmlDoc NewDocument() {
    CXmlDoc doc;
    Check(CoCreateInstance(kDomDocument30, nullptr, CLSCTX_INPROC_SERVER, kIXMLDOMDocument, doc.OutVoid()));
    // Loading is synchronous, so Load can judge the result as soon as the call returns.
    doc->put_async(VARIANT_FALSE);
    // Otherwise the parser drops text made only of white space, and a saved file would lose it.
    doc->put_preserveWhiteSpace(VARIANT_TRUE);
    doc->put_validateOnParse(VARIANT_FALSE);
    // Together with the line above, keeps parsing to the file itself: no schema or DTD check, no
    // external entities fetched.
    doc->put_resolveExternals(VARIANT_FALSE);
    return doc;
}

// The namespaces of the standard prefixes of the files.
std::string NamespaceOf(const std::string& qualifiedName) {
    // A prefix missing here gets an empty namespace, so add it before creating nodes that use it.
    static const struct {
        const char* prefix;
        const char* uri;
    } spaces[] = {
        {"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
        {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
        {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
        {"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
        {"draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0"},
        {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
        {"xlink", "http://www.w3.org/1999/xlink"},
        {"svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"},
        {"calcext", "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0"},
        {"config", "urn:oasis:names:tc:opendocument:xmlns:config:1.0"},
    };
    // "table:table-cell" gives "table". Without a colon, find returns npos and the whole name is
    // taken as the prefix.
    const std::string prefix = qualifiedName.substr(0, qualifiedName.find(':'));
    for (const auto& space : spaces) {
        if (prefix == space.prefix) return space.uri;
    }
    return std::string();
}

// createNode is used because createElement and createAttribute take no namespace.
CXmlNode NewNode(IXMLDOMDocument* doc, DOMNodeType type, const char* name) {
    const CVariant kind(static_cast<long>(type));
    CBstr qualified(name);
    CBstr space(NamespaceOf(name));
    CXmlNode node;
    Check(doc->createNode(*kind.Get(), qualified.Get(), space.Get(), node.Out()));
    return node;
}

// The attribute of that qualified name, or null.
CXmlNode Attribute(IXMLDOMNode* node, const char* name) {
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    // Nodes that cannot have attributes, such as text, return S_FALSE and no map.
    if (node->get_attributes(attributes.Out()) != S_OK || !attributes) return CXmlNode();
    long count = 0;
    attributes->get_length(&count);
    for (long i = 0; i < count; ++i) {
        CXmlNode attribute;
        if (attributes->get_item(i, attribute.Out()) == S_OK && attribute && xml::Name(attribute.Get()) == name)
            return attribute;
    }
    return CXmlNode();
}

}  // namespace

namespace xml {

CXmlDoc Load(const std::string& path) {
    CXmlDoc doc = NewDocument();
    CVariant file(path);
    VARIANT_BOOL ok = VARIANT_FALSE;
    // A parse failure comes back as S_FALSE, which Check would let pass, so result and flag are
    // tested here. A file that cannot be read gives null too, not an exception.
    if (doc->load(*file.Get(), &ok) != S_OK || !ok) return CXmlDoc();
    return doc;
}

CXmlDoc Parse(const std::string& text) {
    CXmlDoc doc = NewDocument();
    CBstr source(text);
    VARIANT_BOOL ok = VARIANT_FALSE;
    if (doc->loadXML(source.Get(), &ok) != S_OK || !ok) return CXmlDoc();
    return doc;
}

void Save(IXMLDOMDocument* doc, const std::string& path) {
    CVariant file(path);
    Check(doc->save(*file.Get()));
}

// Null for a document without a root element.
CXmlNode Root(IXMLDOMDocument* doc) {
    CComPtr<IXMLDOMElement> root;
    Check(doc->get_documentElement(root.Out()));
    CXmlNode node;
    if (root) Check(root->QueryInterface(IID_IXMLDOMNode, node.OutVoid()));
    return node;
}

std::string Name(IXMLDOMNode* node) {
    CBstr name;
    Check(node->get_nodeName(name.Out()));
    return name.Narrow();
}

// The list is a snapshot, so a caller may insert or remove nodes while walking it.
std::vector<CXmlNode> Nodes(IXMLDOMNode* node) {
    std::vector<CXmlNode> nodes;
    CXmlNode child;
    Check(node->get_firstChild(child.Out()));
    while (child) {
        CXmlNode next;
        // The next sibling is fetched before child is moved into the list, which leaves it null.
        child->get_nextSibling(next.Out());
        nodes.push_back(std::move(child));
        child = std::move(next);
    }
    return nodes;
}

bool IsElement(IXMLDOMNode* node) {
    DOMNodeType type = NODE_INVALID;
    node->get_nodeType(&type);
    return type == NODE_ELEMENT;
}

// Leaves out the white space between elements, which the documents keep as text nodes, and
// comments.
std::vector<CXmlNode> Elements(IXMLDOMNode* node) {
    std::vector<CXmlNode> elements;
    for (CXmlNode& child : Nodes(node)) {
        if (IsElement(child.Get())) elements.push_back(std::move(child));
    }
    return elements;
}

std::string CharacterData(IXMLDOMNode* node) {
    DOMNodeType type = NODE_INVALID;
    node->get_nodeType(&type);
    if (type != NODE_TEXT && type != NODE_CDATA_SECTION) return std::string();
    // The node's value, not its text, which may come trimmed.
    CVariant value;
    Check(node->get_nodeValue(value.Get()));
    return value.Type() == VT_BSTR ? value.ToString() : std::string();
}

CXmlNode Child(IXMLDOMNode* node, const char* name) {
    for (CXmlNode& child : Elements(node)) {
        // child refers to an entry of a temporary list, so its reference is moved out to the
        // caller.
        if (Name(child.Get()) == name) return std::move(child);
    }
    return CXmlNode();
}

CXmlNode Descendant(IXMLDOMNode* node, const char* name) {
    for (CXmlNode& child : Elements(node)) {
        if (Name(child.Get()) == name) return std::move(child);
        // A child's whole subtree is searched before its next sibling, which makes the first hit
        // the first in document order.
        CXmlNode found = Descendant(child.Get(), name);
        if (found) return found;
    }
    return CXmlNode();
}

// Null for a node that has not been inserted, or has been removed.
CXmlNode Parent(IXMLDOMNode* node) {
    CXmlNode parent;
    Check(node->get_parentNode(parent.Out()));
    return parent;
}

CXmlNode NextSibling(IXMLDOMNode* node) {
    CXmlNode next;
    Check(node->get_nextSibling(next.Out()));
    return next;
}

bool HasAttr(IXMLDOMNode* node, const char* name) { return static_cast<bool>(Attribute(node, name)); }

long AttrCount(IXMLDOMNode* node) {
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    long count = 0;
    if (node->get_attributes(attributes.Out()) == S_OK && attributes) attributes->get_length(&count);
    return count;
}

// A missing attribute and an empty one both give an empty string; HasAttr tells them apart.
std::string Attr(IXMLDOMNode* node, const char* name) {
    const CXmlNode attribute = Attribute(node, name);
    return attribute ? Text(attribute.Get()) : std::string();
}

void SetAttr(IXMLDOMNode* node, const char* name, const std::string& value) {
    CVariant text(value);
    CXmlNode attribute = Attribute(node, name);
    // An attribute already there keeps its node and only changes its value.
    if (attribute) {
        Check(attribute->put_nodeValue(*text.Get()));
        return;
    }
    CXmlDoc doc;
    Check(node->get_ownerDocument(doc.Out()));
    // A new attribute must come from the node's own document and carry the namespace of its
    // prefix, which NewNode looks up.
    attribute = NewNode(doc.Get(), NODE_ATTRIBUTE, name);
    Check(attribute->put_nodeValue(*text.Get()));
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    Check(node->get_attributes(attributes.Out()));
    CXmlNode replaced;
    Check(attributes->setNamedItem(attribute.Get(), replaced.Out()));
}

void RemoveAttr(IXMLDOMNode* node, const char* name) {
    const CXmlNode attribute = Attribute(node, name);
    // Removing an attribute that is not there does nothing.
    if (!attribute) return;
    CComPtr<IXMLDOMNamedNodeMap> attributes;
    Check(node->get_attributes(attributes.Out()));
    CBstr qualified(name);
    CXmlNode removed;
    Check(attributes->removeNamedItem(qualified.Get(), removed.Out()));
}

// White space may be trimmed here; CharacterData gives the exact characters of a single text node.
std::string Text(IXMLDOMNode* node) {
    CBstr text;
    Check(node->get_text(text.Out()));
    return text.Narrow();
}

CXmlNode NewElement(IXMLDOMDocument* doc, const char* name) { return NewNode(doc, NODE_ELEMENT, name); }

CXmlNode NewText(IXMLDOMDocument* doc, const std::string& text) {
    CBstr data(text);
    CComPtr<IXMLDOMText> created;
    Check(doc->createTextNode(data.Get(), created.Out()));
    CXmlNode node;
    Check(created->QueryInterface(IID_IXMLDOMNode, node.OutVoid()));
    return node;
}

// A shallow clone of an element keeps its attributes but none of its children.
CXmlNode Clone(IXMLDOMNode* node, bool deep) {
    CXmlNode copy;
    Check(node->cloneNode(deep ? VARIANT_TRUE : VARIANT_FALSE, copy.Out()));
    return copy;
}

// A child that already has a place in the tree is moved, not copied.
void Append(IXMLDOMNode* parent, IXMLDOMNode* child) {
    CXmlNode added;
    Check(parent->appendChild(child, added.Out()));
}

void InsertBefore(IXMLDOMNode* parent, IXMLDOMNode* child, IXMLDOMNode* ref) {
    // insertBefore needs a reference node, so a null ref becomes an append.
    if (!ref) return Append(parent, child);
    // A view of ref, which the caller keeps: nothing to clear.
    VARIANT where;
    VariantInit(&where);
    where.vt = VT_UNKNOWN;
    where.punkVal = ref;
    CXmlNode added;
    Check(parent->insertBefore(child, where, added.Out()));
}

void InsertAfter(IXMLDOMNode* node, IXMLDOMNode* added) {
    const CXmlNode next = NextSibling(node);
    // After the last child next is null, and the node goes to the end. The node given must have a
    // parent.
    InsertBefore(Parent(node).Get(), added, next.Get());
}

void Remove(IXMLDOMNode* node) {
    CXmlNode parent = Parent(node);
    // A node without a parent is already out of the tree.
    if (!parent) return;
    CXmlNode removed;
    Check(parent->removeChild(node, removed.Out()));
}

void RemoveChildren(IXMLDOMNode* node) {
    CXmlNode child;
    Check(node->get_firstChild(child.Out()));
    while (child) {
        CXmlNode next;
        // Fetched before the removal, since a removed child no longer has a sibling to go on from.
        child->get_nextSibling(next.Out());
        CXmlNode removed;
        Check(node->removeChild(child.Get(), removed.Out()));
        child = std::move(next);
    }
}

}  // namespace xml
