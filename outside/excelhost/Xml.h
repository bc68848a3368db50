#pragma once

#include <windows.h>
#include <msxml2.h>
#include <string>
#include <vector>
#include "framework/ComPtr.h"

using CXmlNode = CComPtr<IXMLDOMNode>;
using CXmlDoc = CComPtr<IXMLDOMDocument>;

// The few DOM operations the workbook files need. Nodes are known by their
// qualified names ("table:table-cell"): spreadsheet programs write the
// standard prefixes. Failures raise COleException.
namespace xml {

// A file, or a text, parsed; null when it is not well-formed XML.
CXmlDoc Load(const std::string& path);
CXmlDoc Parse(const std::string& text);
void Save(IXMLDOMDocument* doc, const std::string& path);

CXmlNode Root(IXMLDOMDocument* doc);
std::string Name(IXMLDOMNode* node);
std::vector<CXmlNode> Elements(IXMLDOMNode* node);
// Every child node, text included.
std::vector<CXmlNode> Nodes(IXMLDOMNode* node);
bool IsElement(IXMLDOMNode* node);
// The characters of a text or CDATA node, exactly; empty for other nodes.
std::string CharacterData(IXMLDOMNode* node);
// The first child element of that name, or null.
CXmlNode Child(IXMLDOMNode* node, const char* name);
// The first element of that name in document order below the node, or null.
CXmlNode Descendant(IXMLDOMNode* node, const char* name);
CXmlNode Parent(IXMLDOMNode* node);
CXmlNode NextSibling(IXMLDOMNode* node);

bool HasAttr(IXMLDOMNode* node, const char* name);
long AttrCount(IXMLDOMNode* node);
std::string Attr(IXMLDOMNode* node, const char* name);
void SetAttr(IXMLDOMNode* node, const char* name, const std::string& value);
void RemoveAttr(IXMLDOMNode* node, const char* name);

// All text below the node.
std::string Text(IXMLDOMNode* node);
CXmlNode NewElement(IXMLDOMDocument* doc, const char* name);
CXmlNode NewText(IXMLDOMDocument* doc, const std::string& text);
CXmlNode Clone(IXMLDOMNode* node, bool deep);
void Append(IXMLDOMNode* parent, IXMLDOMNode* child);
// Before ref, or at the end when ref is null.
void InsertBefore(IXMLDOMNode* parent, IXMLDOMNode* child, IXMLDOMNode* ref);
// Right after node, in its parent.
void InsertAfter(IXMLDOMNode* node, IXMLDOMNode* added);
void Remove(IXMLDOMNode* node);
void RemoveChildren(IXMLDOMNode* node);

}  // namespace xml
