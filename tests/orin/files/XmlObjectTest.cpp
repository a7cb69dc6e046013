/*
 * Checks how XML text becomes a tree of XmlObject::Node and how bad input is reported. Most tests
 * call XmlObjectLoader::Parse, whose result converts to true with an object or to false with an
 * error text, and Top picks the first element out of a good result. The rest build a node straight
 * from a pugi node, or load files from a temporary directory, both directly and through a resource
 * registry. Text and attributes are optional in a node, so the tests tell absent from empty.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "orin/files/XmlObject.h"
#include "orin/files/XmlObjectLoader.h"
#include "support/TestApp.h"

namespace {

using Orin::XmlObject;
using Orin::XmlObjectLoader;

// The top element of a parsed text.
XmlObject::Node Top(const std::string& xml, XmlObject::Options options = {}) {
  Orin::XmlLoadResult result = XmlObjectLoader::Parse(xml, "test.xml", options);
  EXPECT_TRUE(result) << result.error;
  // EXPECT_TRUE does not leave the function, so this return keeps a failed result's object from
  // being dereferenced below.
  if (!result) return {};
  // Comments may stand before the top element. They have no attribute list, whereas an element has
  // one even when it is empty, so the list identifies the element.
  for (const XmlObject::Node& n : result.object->root.nodes)
    if (n.attributes) return n;
  ADD_FAILURE() << "no element";
  return {};
}

std::vector<std::string> Names(const XmlObject::Node& node) {
  std::vector<std::string> out;
  for (auto& n : node.nodes) out.push_back(n.name);
  return out;
}

TEST(XmlObject, ElementWithAttributeTextAndChild) {
  const XmlObject::Node a = Top(R"(<a k="v">hello<b/></a>)");
  EXPECT_EQ(a.name, "a");
  ASSERT_TRUE(a.attributes);
  EXPECT_EQ(*a.attributes, (std::vector<XmlObject::Attribute>{{"k", "v"}}));
  EXPECT_EQ(a.text, "hello");
  ASSERT_EQ(a.nodes.size(), 1u);
  EXPECT_EQ(a.nodes[0].name, "b");
  // An empty element has no text at all, but it does have an attribute list with nothing in it.
  EXPECT_FALSE(a.nodes[0].text);
  ASSERT_TRUE(a.nodes[0].attributes);
  EXPECT_TRUE(a.nodes[0].attributes->empty());
}

TEST(XmlObject, TextOnlyElementHasNoChildNodesAndOnlyTheFirstTextCounts) {
  EXPECT_TRUE(Top("<a>just text</a>").nodes.empty());
  const XmlObject::Node a = Top("<a>first<b/>second</a>");
  EXPECT_EQ(a.text, "first");
  // The later text is dropped entirely: it does not join the first one and leaves no child node.
  EXPECT_EQ(Names(a), std::vector<std::string>{"b"});
  EXPECT_FALSE(Top("<a><b>inner</b></a>").text);  // a grandchild's text is not the element's
}

TEST(XmlObject, OtherNodeKindsKeepTheirDomNamesAndOrder) {
  const std::string xml =
      "<?xml version=\"1.0\"?>\n<!DOCTYPE note>\n<!--top-->\n"
      "<x:note xmlns:x=\"urn:n\" x:id=\"7\" b=\"&amp;&lt;\">"
      "<!-- c --><?render fast?><![CDATA[a<b]]><x:to>Ann</x:to>&lt;ok&gt;</x:note>";
  const Orin::XmlLoadResult result = XmlObjectLoader::Parse(xml, "note.xml");
  ASSERT_TRUE(result) << result.error;
  const XmlObject::Node& doc = result.object->root;
  EXPECT_EQ(doc.name, "#document");
  EXPECT_FALSE(doc.attributes);
  // The document type appears under its own name, note, and the element keeps its prefix. The
  // index 2 used below depends on this order.
  EXPECT_EQ(Names(doc), (std::vector<std::string>{"note", "#comment", "x:note"}));  // no declaration

  const XmlObject::Node& note = doc.nodes[2];
  // A namespace declaration stays in the list as an ordinary attribute, in source order, and
  // entities are decoded: &amp;&lt; becomes &<.
  EXPECT_EQ(*note.attributes,
            (std::vector<XmlObject::Attribute>{{"xmlns:x", "urn:n"}, {"x:id", "7"}, {"b", "&<"}}));
  EXPECT_EQ(Names(note), (std::vector<std::string>{"#comment", "render", "#cdata-section", "x:to"}));
  // This text stands last in the source, behind four child nodes, and is still the element's first
  // plain text.
  EXPECT_EQ(note.text, "<ok>");  // character data sections are nodes, not text
  // Nor do a comment, an instruction or a character-data section have a text of their own.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(note.nodes[i].text) << note.nodes[i].name;
  EXPECT_FALSE(note.nodes[0].attributes);
  EXPECT_EQ(note.nodes[3].text, "Ann");
}

TEST(XmlObject, WhitespaceIsDroppedUnlessSignificantOrAskedFor) {
  // Three runs of whitespace lie directly in a: before b, before p and after p. A fourth lies in
  // p, where xml:space makes it significant.
  const std::string xml = "<a>\n  <b/>\n  <p xml:space=\"preserve\"> <i/></p>\n</a>";
  const XmlObject::Node plain = Top(xml);
  EXPECT_EQ(Names(plain), (std::vector<std::string>{"b", "p"}));
  EXPECT_FALSE(plain.text);
  EXPECT_EQ(Names(plain.nodes[1]), (std::vector<std::string>{"#significant-whitespace", "i"}));
  EXPECT_FALSE(plain.nodes[1].nodes[0].text);

  // With the option set, the three runs in a come back as nodes of their own, each in its place.
  const XmlObject::Node kept = Top(xml, {.preserveWhitespace = true});
  EXPECT_EQ(Names(kept), (std::vector<std::string>{"#whitespace", "b", "#whitespace", "p", "#whitespace"}));
}

TEST(XmlObject, BuildNodeFromAnyParsedNode) {
  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string("<r><s t=\"1\">x</s></r>"));
  const XmlObject::Node s = XmlObject::BuildNode(doc.child("r").child("s"));
  EXPECT_EQ(s.name, "s");
  EXPECT_EQ(s.text, "x");
  // A null pugi node is a caller's error and throws, unlike malformed text, which Parse reports in
  // its result.
  EXPECT_THROW(XmlObject::BuildNode(pugi::xml_node()), std::invalid_argument);
}

TEST(XmlObjectLoader, MalformedInputGivesAClearError) {
  struct Case {
    std::string xml;
    // Empty where any error text will do and the exact wording is not checked.
    std::string error;
  };
  const std::vector<Case> cases = {
      {"<a><b></a>", "bad.xml: malformed XML at line 1, column 9: Start-end tags mismatch"},
      {"<a>\n<b x=1/></a>", "bad.xml: malformed XML at line 2, column 6: Error parsing element attribute"},
      {"", "bad.xml: malformed XML at line 1, column 1: No document element found"},
      {"<!-- only a comment -->", "bad.xml: malformed XML at line 1, column 24: No document element found"},
      {std::string(2000, '<'), ""},
  };
  for (const Case& c : cases) {
    const Orin::XmlLoadResult result = XmlObjectLoader::Parse(c.xml, "bad.xml");
    EXPECT_FALSE(result) << c.xml;
    if (!c.error.empty()) EXPECT_EQ(result.error, c.error) << c.xml;
    else EXPECT_FALSE(result.error.empty());
  }
}

TEST(XmlObjectLoader, DeepNestingIsRefusedNotACrash) {
  // All elements are closed, so the text is well formed and its depth is the only ground for
  // refusing it.
  std::string deep;
  for (int i = 0; i < 200000; ++i) deep += "<d>";
  for (int i = 0; i < 200000; ++i) deep += "</d>";
  const Orin::XmlLoadResult result = XmlObjectLoader::Parse(deep, "deep.xml");
  EXPECT_FALSE(result);
  EXPECT_EQ(result.error, "deep.xml: XML is nested deeper than 1000 levels");

  // Exactly MaxDepth levels must still parse, so the limit itself is allowed.
  std::string fine;
  for (int i = 0; i < XmlObject::MaxDepth; ++i) fine += "<d>";
  for (int i = 0; i < XmlObject::MaxDepth; ++i) fine += "</d>";
  EXPECT_TRUE(XmlObjectLoader::Parse(fine, "fine.xml"));
}

TEST(XmlObjectLoader, RandomBytesAndCutDocumentsNeverCrash) {
  // Holds a declaration, an attribute, a comment, a character data section and an instruction, so
  // that the cuts fall inside each of them. The cuts run from the empty text to the whole
  // document, and the results are ignored because only a crash counts.
  const std::string good = "<?xml version=\"1.0\"?><a k=\"v\"><!--c--><b>t<![CDATA[x]]></b><?p q?></a>";
  for (std::size_t n = 0; n <= good.size(); ++n) (void)XmlObjectLoader::Parse(good.substr(0, n), "cut.xml");
  // The fixed seed gives the same texts on every run, so a failure can be repeated.
  std::mt19937 random(12345);
  // Mostly markup characters, with some bytes outside ASCII, so that short random texts often look
  // enough like XML to get past the first character.
  const std::string alphabet = "<>/=\"'!?[]-&;# \nabxml:\xef\xbb\xbf\xff\xfe";
  for (int round = 0; round < 2000; ++round) {
    std::string text;
    const int length = static_cast<int>(random() % 64);
    for (int i = 0; i < length; ++i) text += alphabet[random() % alphabet.size()];
    (void)XmlObjectLoader::Parse(text, "random.xml");
  }
  SUCCEED();
}

TEST(XmlObjectLoader, LoadsFilesAndServesThemAsAssets) {
  Testing::TempDir dir;
  {
    // Each stream is a temporary that closes at the end of its statement, so the file is complete
    // before it is loaded.
    std::ofstream(dir.path() / "good.xml") << "<menu><item id=\"1\">Tea</item></menu>";
    std::ofstream(dir.path() / "broken.xml") << "<menu>";
  }
  const Orin::XmlLoadResult loaded = XmlObjectLoader::LoadFile(dir.path() / "good.xml");
  ASSERT_TRUE(loaded) << loaded.error;
  EXPECT_EQ(loaded.object->root.nodes.at(0).nodes.at(0).text, "Tea");
  EXPECT_FALSE(XmlObjectLoader::LoadFile(dir.path() / "missing.xml"));

  Engine::ResourceRegistry registry({dir.path()});
  XmlObjectLoader::Register(registry);
  // Assets are asked for without the extension: "good" finds good.xml.
  auto asset = registry.Load<XmlObject>("good");
  ASSERT_TRUE(asset);
  EXPECT_EQ(asset->root.nodes.at(0).name, "menu");

  // Started only now, so that the exact count of one line covers the broken asset alone.
  Engine::LogCapture log;
  EXPECT_FALSE(registry.Load<XmlObject>("broken"));
  ASSERT_EQ(log.Texts().size(), 1u);
  EXPECT_NE(log.Texts()[0].find("broken: malformed XML at line 1, column 6"), std::string::npos) << log.Texts()[0];
}

}  // namespace
