#pragma once
// Makes XmlObject assets from XML text or files. Malformed input is a failed result with a
// message naming the source and the place of the fault, never an exception or a crash.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "orin/files/XmlObject.h"

namespace Engine {
class ResourceRegistry;
}

namespace Orin {

struct XmlLoadResult {
  std::shared_ptr<XmlObject> object;  // null when the load failed
  std::string error;                  // why, when it failed
  explicit operator bool() const { return object != nullptr; }
};

class XmlObjectLoader {
 public:
  // The root of the result is the document node ("#document"), so comments, processing
  // instructions and the document type beside the top element are kept too.
  static XmlLoadResult Parse(std::string_view xml, std::string_view sourceName,
                             const XmlObject::Options& options = {});
  static XmlLoadResult LoadFile(const std::filesystem::path& path, const XmlObject::Options& options = {});

  // Lets the asset loader find .xml files as XmlObject (type name "XmlObject" in bundles).
  // A failed parse logs its error and gives no asset.
  static void Register(Engine::ResourceRegistry& registry);
};

}  // namespace Orin
