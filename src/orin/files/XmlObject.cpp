/*
 * Copies a parsed pugixml tree into plain nodes that no longer depend on the parser's document.
 * BuildNode finds the whitespace setting in force at the starting node, then Builder alternates
 * between Build, which names one node, and AddChildren, which sorts its children into text, nested
 * nodes or nothing. The setting and the depth travel down as arguments, so siblings cannot affect
 * each other.
 */
#include "orin/files/XmlObject.h"

#include <cstring>
#include <stdexcept>

namespace Orin {

namespace {

bool IsWhitespaceOnly(const char* s) {
  for (; *s; ++s)
    if (*s != ' ' && *s != '\t' && *s != '\n' && *s != '\r') return false;
  return true;
}

// The DOM name of a document type node is the document's name, the first word of its content.
std::string DoctypeName(const char* value) {
  // Stops at whitespace or the internal subset: "note [...]" and "note SYSTEM ..." both give
  // "note".
  const char* end = value;
  while (*end && *end != ' ' && *end != '\t' && *end != '\n' && *end != '\r' && *end != '[') ++end;
  return std::string(value, end);
}

// xml:space on this element, or the enclosing scope's setting when it has none.
bool PreservesSpace(const pugi::xml_node& element, bool inherited) {
  const pugi::xml_attribute space = element.attribute("xml:space");
  if (!space) return inherited;
  if (std::strcmp(space.value(), "preserve") == 0) return true;
  if (std::strcmp(space.value(), "default") == 0) return false;
  // An unrecognised value counts as no setting at all.
  return inherited;
}

class Builder {
 public:
  explicit Builder(const XmlObject::Options& options) : options_(options) {}

  XmlObject::Node Build(const pugi::xml_node& node, bool preserveSpace, int depth) {
    // Checked before going further down. The starting node has depth 0, so depth 1000 is accepted
    // and 1001 throws.
    if (depth > XmlObject::MaxDepth)
      throw std::invalid_argument("XML is nested deeper than " + std::to_string(XmlObject::MaxDepth) + " levels");
    XmlObject::Node out;
    switch (node.type()) {
      case pugi::node_document: out.name = "#document"; break;
      case pugi::node_element: out.name = node.name(); break;
      case pugi::node_comment: out.name = "#comment"; break;
      case pugi::node_cdata: out.name = "#cdata-section"; break;
      case pugi::node_pi: out.name = node.name(); break;
      case pugi::node_doctype: out.name = DoctypeName(node.value()); break;
      case pugi::node_pcdata:  // only reached for whitespace, see below
        out.name = preserveSpace ? "#significant-whitespace" : "#whitespace";
        break;
      case pugi::node_declaration: out.name = "xml"; break;
      case pugi::node_null: throw std::invalid_argument("cannot build an XML node from a null node");
    }
    if (node.type() != pugi::node_element) return out;

    const bool preserve = PreservesSpace(node, preserveSpace);
    // Gives an element without attributes an empty list, which stays distinct from the absent list
    // of other node types.
    out.attributes.emplace();
    for (const pugi::xml_attribute& a : node.attributes()) out.attributes->push_back({a.name(), a.value()});
    AddChildren(node, preserve, depth, out);
    return out;
  }

  void AddChildren(const pugi::xml_node& node, bool preserve, int depth, XmlObject::Node& out) {
    for (const pugi::xml_node& child : node.children()) {
      switch (child.type()) {
        // Declarations are dropped as children, so the name "xml" arises only when BuildNode is
        // given a declaration directly.
        case pugi::node_declaration: continue;
        case pugi::node_pcdata:
          if (!IsWhitespaceOnly(child.value())) {
            // Only the first real text is kept: "<p>one<b/>two</p>" has the text "one", and "two"
            // is dropped.
            if (!out.text) out.text = child.value();
            continue;
          }
          // Either setting keeps the whitespace node, but only xml:space makes it
          // "#significant-whitespace".
          if (!preserve && !options_.preserveWhitespace) continue;
          break;
        default: break;
      }
      out.nodes.push_back(Build(child, preserve, depth + 1));
    }
  }

 private:
  const XmlObject::Options& options_;
};

}  // namespace

XmlObject::Node XmlObject::BuildNode(const pugi::xml_node& node, const Options& options) {
  if (!node) throw std::invalid_argument("cannot build an XML node from a null node");
  Builder builder(options);
  if (node.type() == pugi::node_document) {
    // The document has no text or attributes of its own; only its children matter.
    Node out;
    out.name = "#document";
    builder.AddChildren(node, false, 0, out);
    return out;
  }
  bool preserve = false;
  // A node from the middle of a tree starts with the setting of the nearest enclosing element that
  // carries xml:space; elements further out are not consulted.
  for (pugi::xml_node up = node.parent(); up; up = up.parent())
    if (up.type() == pugi::node_element && up.attribute("xml:space")) {
      preserve = PreservesSpace(up, false);
      break;
    }
  return builder.Build(node, preserve, 0);
}

}  // namespace Orin
