/*
 * Turns XML bytes into XmlObject assets and reports failures as text. LoadFile and the registered
 * asset callback both hand their bytes to Parse, which runs pugixml, checks for a root element and
 * has XmlObject::BuildNode copy the tree. The parser's document lives only inside Parse, so the
 * result owns everything it holds.
 */
#include "orin/files/XmlObjectLoader.h"

#include <algorithm>
#include <exception>
#include <fstream>
#include <sstream>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"

namespace Orin {

namespace {

// The default set covers CDATA, entities and line ends; the added flags keep nodes it would
// discard, including whitespace-only text for BuildNode to sort.
constexpr unsigned kParseOptions = pugi::parse_default | pugi::parse_comments | pugi::parse_pi |
                                   pugi::parse_declaration | pugi::parse_doctype | pugi::parse_ws_pcdata;

// Line and column (both from 1) of a byte offset, for messages a person can act on.
std::string Position(std::string_view xml, std::ptrdiff_t offset) {
  const auto end = static_cast<std::size_t>(std::clamp<std::ptrdiff_t>(offset, 0, static_cast<std::ptrdiff_t>(xml.size())));
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < end; ++i) {
    if (xml[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

XmlLoadResult XmlObjectLoader::Parse(std::string_view xml, std::string_view sourceName,
                                     const XmlObject::Options& options) {
  XmlLoadResult result;
  pugi::xml_document document;
  const pugi::xml_parse_result parsed =
      document.load_buffer(xml.data(), xml.size(), kParseOptions, pugi::encoding_auto);
  if (!parsed) {
    result.error = std::string(sourceName) + ": malformed XML at " + Position(xml, parsed.offset) + ": " +
                   parsed.description();
    return result;
  }
  // BuildNode itself would accept a document that holds only comments.
  if (!document.document_element()) {
    result.error = std::string(sourceName) + ": XML has no root element";
    return result;
  }
  try {
    auto object = std::make_shared<XmlObject>();
    object->root = XmlObject::BuildNode(document, options);
    // Assigned only once the tree is complete, so an exception, such as one for excessive depth,
    // leaves the result false.
    result.object = std::move(object);
  } catch (const std::exception& e) {
    result.error = std::string(sourceName) + ": " + e.what();
  }
  return result;
}

XmlLoadResult XmlObjectLoader::LoadFile(const std::filesystem::path& path, const XmlObject::Options& options) {
  // Binary mode passes the bytes on unchanged, which the encoding detection relies on.
  std::ifstream in(path, std::ios::binary);
  if (!in) return {nullptr, path.string() + ": cannot open the file"};
  std::ostringstream bytes;
  bytes << in.rdbuf();
  // An empty file is not a read error; Parse gets empty text and reports it.
  if (in.bad()) return {nullptr, path.string() + ": cannot read the file"};
  return Parse(bytes.str(), path.string(), options);
}

void XmlObjectLoader::Register(Engine::ResourceRegistry& registry) {
  registry.RegisterFileType<XmlObject>({".xml"}, "XmlObject",
                                       [](const Engine::Bytes& bytes, const std::string& name) -> std::shared_ptr<XmlObject> {
                                         const std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                                                                     bytes.size());
                                         // Uses the default options, so whitespace-only text
                                         // survives only under xml:space="preserve".
                                         XmlLoadResult result = Parse(text, name);
                                         if (!result) Engine::Log::Error(result.error);
                                         return result.object;
                                       });
}

}  // namespace Orin
