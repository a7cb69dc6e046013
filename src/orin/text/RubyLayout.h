#pragma once
// Where ruby goes: the reading glyphs of each ruby moved over the body characters of its base,
// shared by the plain and the distance-field ruby effects. Body characters are given as
// (left, right, y) in the body label's local space, one per body character; a character that
// draws nothing has left == right and is ignored.
//
// Each reading is centred over a one-glyph reading's base, spread from the base's left edge to
// its right edge when the base is wider, centred and overhanging when the reading is wider, and
// split evenly (the remainder on the last line) when the base wraps onto several lines. Glyphs
// are only moved, never scaled.
#include <algorithm>
#include <span>

#include "engine/base/Math.h"
#include "orin/text/QuadMesh.h"
#include "orin/text/StringWithRuby.h"

namespace Orin {

struct CharacterPosition {
  float left = 0, right = 0, y = 0;
  friend constexpr bool operator==(const CharacterPosition&, const CharacterPosition&) = default;
};

namespace RubyLayout {

// (min left, max right, max y) over count positions from startIndex.
CharacterPosition GetBounds(std::span<const CharacterPosition> characters, int startIndex, int count);

// Moves reading glyphs rubyIndex .. rubyIndex + rubyLength - 1 (quads of the ruby label) to
// sit over bounds, their vertical middles positionY above bounds.y. Quads beyond the mesh are
// skipped.
template <class Mesh>
void ModifyRubyPosition(Mesh& mesh, int rubyIndex, int rubyLength, CharacterPosition bounds, float positionY) {
  const int vertexCount = mesh.VertexCount();
  auto exists = [&](int quad) { return quad >= 0 && quad * VertexCountPerQuad + VertexCountPerQuad <= vertexCount; };
  auto extent = [&](int quad, float& minX, float& maxX, float& meanY) {
    const int v = quad * VertexCountPerQuad;
    minX = maxX = mesh.Position(v).x;
    meanY = 0;
    for (int k = 0; k < VertexCountPerQuad; ++k) {
      const Engine::Vector3 p = mesh.Position(v + k);
      minX = std::min(minX, p.x);
      maxX = std::max(maxX, p.x);
      meanY += p.y;
    }
    meanY /= VertexCountPerQuad;
  };

  float sum = 0, lastWidth = 0;
  for (int i = 0; i < rubyLength; ++i) {
    if (!exists(rubyIndex + i)) continue;
    float minX, maxX, meanY;
    extent(rubyIndex + i, minX, maxX, meanY);
    sum += maxX - minX;
    if (i == rubyLength - 1) lastWidth = maxX - minX;
  }
  float left = bounds.left, right = bounds.right;
  if (rubyLength == 1 || sum > right - left) {
    const float c = (left + right) / 2;
    left = c - sum / 2;
    right = c + sum / 2;
  }
  const float step = sum == lastWidth ? 0 : (right - left - lastWidth) / (sum - lastWidth);
  for (int i = 0; i < rubyLength && exists(rubyIndex + i); ++i) {
    float minX, maxX, meanY;
    extent(rubyIndex + i, minX, maxX, meanY);
    const Engine::Vector3 d{left - minX, bounds.y + positionY - meanY, 0};
    const int v = (rubyIndex + i) * VertexCountPerQuad;
    for (int k = 0; k < VertexCountPerQuad; ++k) mesh.Move(v + k, d);
    left += step * (maxX - minX);
  }
}

// Shrinks the quads of reading glyphs first .. first + count - 1 to a point.
template <class Mesh>
void Collapse(Mesh& mesh, int first, int count) {
  const int vertexCount = mesh.VertexCount();
  for (int q = std::max(0, first); q < first + count && (q + 1) * VertexCountPerQuad <= vertexCount; ++q) {
    const Engine::Vector3 p = mesh.Position(q * VertexCountPerQuad);
    for (int k = 1; k < VertexCountPerQuad; ++k) mesh.SetPosition(q * VertexCountPerQuad + k, p);
  }
}

// Places every ruby of text over its base. `scratch` is reused between calls.
template <class Mesh>
void PlaceRubies(Mesh& mesh, const StringWithRuby& text, std::span<const CharacterPosition> body, float positionY,
                 float boundsWidthDelta, std::vector<CharacterPosition>& scratch) {
  const int bodyLength = static_cast<int>(body.size());
  for (const Ruby& ruby : text.rubies()) {
    // The base's drawn characters, then its line segments: a segment starts wherever the
    // base wrapped back to the left.
    scratch.clear();
    for (int k = ruby.bodyStringRange.start; k < ruby.bodyStringRange.End(); ++k) {
      if (k < 0 || k >= bodyLength) continue;
      const CharacterPosition& c = body[static_cast<std::size_t>(k)];
      if (c.left != c.right) scratch.push_back(c);
    }
    if (scratch.empty()) {
      // Its base draws nothing (a line cut off below the label, only spaces): left where the
      // ruby label laid it out, the reading would stray over other text, so it draws nothing.
      Collapse(mesh, ruby.textPosition, ruby.textLength);
      continue;
    }
    int segments = 1;
    for (std::size_t k = 1; k < scratch.size(); ++k) segments += scratch[k].left < scratch[k - 1].left ? 1 : 0;
    const int perSegment = ruby.textLength / segments;
    int glyph = ruby.textPosition;
    int segment = 0;
    std::size_t from = 0;
    for (std::size_t k = 1; k <= scratch.size(); ++k) {
      if (k < scratch.size() && !(scratch[k].left < scratch[k - 1].left)) continue;
      CharacterPosition bounds = GetBounds(scratch, static_cast<int>(from), static_cast<int>(k - from));
      bounds.left -= boundsWidthDelta;
      bounds.right += boundsWidthDelta;
      const bool last = ++segment == segments;
      ModifyRubyPosition(mesh, glyph, last ? perSegment + ruby.textLength % segments : perSegment, bounds, positionY);
      glyph += perSegment;
      from = k;
    }
  }
}

}  // namespace RubyLayout
}  // namespace Orin
