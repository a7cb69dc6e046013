#pragma once
// An XML document kept as a plain tree of names, texts and attributes, so that it can be
// stored as an asset and read without an XML reader. Node names follow the usual XML DOM:
// elements by their qualified name, processing instructions by their target, and "#document",
// "#comment", "#cdata-section", "#whitespace" and "#significant-whitespace" for the others.
#include <optional>
#include <string>
#include <vector>

#include <pugixml.hpp>

namespace Orin {

class XmlObject {
 public:
  struct Attribute {
    std::string name;  // qualified name as written
    std::string value;
    bool operator==(const Attribute&) const = default;
  };

  class Node {
   public:
    std::string name;
    // The value of the node's first direct text child, none without one. A comment,
    // character-data section, processing instruction or whitespace node has no children, so
    // it has no text either: its content is not the text of anything.
    std::optional<std::string> text;
    // An element's attributes in document order; none for nodes that cannot have any.
    std::optional<std::vector<Attribute>> attributes;
    // Direct children in document order, without the XML declaration and the text nodes.
    std::vector<Node> nodes;

    bool operator==(const Node&) const = default;
  };

  // Building refuses trees deeper than this: they are not documents anybody writes, and
  // nesting without bound would exhaust the stack while the tree is copied or freed.
  static constexpr int MaxDepth = 1000;

  // How whitespace-only text is kept. By default, as an XML DOM loads a document: dropped,
  // except inside xml:space="preserve", where it becomes "#significant-whitespace".
  struct Options {
    bool preserveWhitespace = false;  // also keep the rest, as "#whitespace"
  };

  // Turns a parsed node and everything below it into a Node. The document must have been
  // parsed with pugi::parse_ws_pcdata for whitespace nodes to appear at all. Throws
  // std::invalid_argument for a null node or a tree deeper than MaxDepth.
  static Node BuildNode(const pugi::xml_node& node, const Options& options);
  static Node BuildNode(const pugi::xml_node& node) { return BuildNode(node, Options{}); }

  Node root;
};

}  // namespace Orin
