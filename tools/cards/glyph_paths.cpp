// Prints the outlines of characters of a font as SVG path data, so that the card generator
// can draw ranks and suits as plain paths (the game's SVG loader draws no <text>).
//
//   glyph_paths FONT FACE_INDEX TEXT   ->  one JSON object: {"A": {"d": ..., "box": [...]}, ...}
// Coordinates are font units with y pointing down, as SVG expects.
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Path {
  std::string d;
};

void Point(std::string& d, const char* op, const FT_Vector* v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%s%ld %ld", op, static_cast<long>(v->x), static_cast<long>(-v->y));
  d += buf;
}

int MoveTo(const FT_Vector* to, void* user) {
  auto* p = static_cast<Path*>(user);
  if (!p->d.empty()) p->d += "Z";
  Point(p->d, "M", to);
  return 0;
}
int LineTo(const FT_Vector* to, void* user) {
  Point(static_cast<Path*>(user)->d, "L", to);
  return 0;
}
int ConicTo(const FT_Vector* c, const FT_Vector* to, void* user) {
  auto& d = static_cast<Path*>(user)->d;
  Point(d, "Q", c);
  Point(d, " ", to);
  return 0;
}
int CubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
  auto& d = static_cast<Path*>(user)->d;
  Point(d, "C", c1);
  Point(d, " ", c2);
  Point(d, " ", to);
  return 0;
}

// UTF-8 to code points; the tool's own input only, so no validation beyond the lead bytes.
std::vector<char32_t> Decode(const std::string& s) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    char32_t cp = n == 1 ? c : c & (0x7F >> n);
    for (int k = 1; k < n && i + static_cast<std::size_t>(k) < s.size(); ++k)
      cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
    out.push_back(cp);
    i += static_cast<std::size_t>(n);
  }
  return out;
}

std::string Encode(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: glyph_paths FONT FACE_INDEX TEXT\n");
    return 2;
  }
  FT_Library library;
  FT_Face face;
  if (FT_Init_FreeType(&library) || FT_New_Face(library, argv[1], std::atol(argv[2]), &face)) {
    std::fprintf(stderr, "cannot open %s\n", argv[1]);
    return 1;
  }
  FT_Outline_Funcs funcs{MoveTo, LineTo, ConicTo, CubicTo, 0, 0};
  std::printf("{");
  bool first = true;
  for (char32_t cp : Decode(argv[3])) {
    if (FT_Load_Char(face, cp, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) || face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
      std::fprintf(stderr, "no outline for U+%04X\n", static_cast<unsigned>(cp));
      return 1;
    }
    Path path;
    FT_Outline_Decompose(&face->glyph->outline, &funcs, &path);
    if (!path.d.empty()) path.d += "Z";
    FT_BBox box;
    FT_Outline_Get_CBox(&face->glyph->outline, &box);
    std::printf("%s\"%s\": {\"d\": \"%s\", \"box\": [%ld, %ld, %ld, %ld]}", first ? "" : ", ", Encode(cp).c_str(),
                path.d.c_str(), static_cast<long>(box.xMin), static_cast<long>(-box.yMax), static_cast<long>(box.xMax),
                static_cast<long>(-box.yMin));
    first = false;
  }
  std::printf("}\n");
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  return 0;
}
