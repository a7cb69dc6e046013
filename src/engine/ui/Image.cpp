/*
 * Holds the picture settings of an image and turns them into a mesh. The setters return early when
 * the value is unchanged and otherwise only mark the vertices dirty, so the geometry is made
 * later, when OnPopulateMesh runs. DrawingRect decides the area covered; the mesh and the texture
 * request both use it, so the raster asked for matches what is drawn. SetSprite and the destructor
 * together keep the sprite's viewer count balanced.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/render/Sprite.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Image::~Image() {
  if (sprite_) sprite_->RemoveViewer();
}

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
  if (sprite == sprite_) return;
  // Either side may be null. Each AddViewer is paired with one RemoveViewer, made when the sprite
  // is replaced or the image is destroyed.
  if (sprite) sprite->AddViewer();
  if (sprite_) sprite_->RemoveViewer();
  sprite_ = std::move(sprite);
  SetVerticesDirty();
}
void Image::SetType(Type type) {
  if (type == type_) return;
  type_ = type;
  SetVerticesDirty();
}
void Image::SetFillMethod(FillMethod method) {
  if (method == fillMethod_) return;
  fillMethod_ = method;
  SetVerticesDirty();
}
void Image::SetFillAmount(float amount) {
  // Clamped before the comparison, so setting 1.5 on a full image counts as no change.
  amount = std::clamp(amount, 0.0f, 1.0f);
  if (amount == fillAmount_) return;
  fillAmount_ = amount;
  SetVerticesDirty();
}
void Image::SetFillOrigin(int origin) {
  if (origin == fillOrigin_) return;
  // Stored as given. Horizontal and vertical fills treat any value but 1 as 0, and the radial fill
  // clamps it to 0..3.
  fillOrigin_ = origin;
  SetVerticesDirty();
}
void Image::SetFillClockwise(bool clockwise) {
  if (clockwise == fillClockwise_) return;
  fillClockwise_ = clockwise;
  SetVerticesDirty();
}
void Image::SetPreserveAspect(bool on) {
  if (on == preserveAspect_) return;
  preserveAspect_ = on;
  SetVerticesDirty();
}

// A sprite 200 pixels wide at 50 pixels per unit gives 400.
float Image::preferredWidth() const { return sprite_ ? sprite_->size().x * 100 / sprite_->pixelsPerUnit() : 0; }
float Image::preferredHeight() const { return sprite_ ? sprite_->size().y * 100 / sprite_->pixelsPerUnit() : 0; }

void Image::SetNativeSize() {
  if (!sprite_) return;
  auto& rt = rectTransform();
  // With both anchors at one point the parent's size adds nothing, so the size delta is the size
  // itself.
  rt.SetAnchorMax(rt.anchorMin());
  rt.SetSizeDelta({preferredWidth(), preferredHeight()});
  SetVerticesDirty();
}

std::shared_ptr<Texture2D> Image::mainTexture() const { return sprite_ ? sprite_->texture() : nullptr; }

std::shared_ptr<Texture2D> Image::TextureForDraw(Vector2 screenPixels) {
  if (!sprite_) return nullptr;
  Rect full = rectTransform().rect(), drawn = DrawingRect();
  // The sprite covers the drawing rectangle, which preserveAspect may make smaller.
  if (full.width > 0 && full.height > 0)
    screenPixels = {screenPixels.x * drawn.width / full.width, screenPixels.y * drawn.height / full.height};
  return sprite_->TextureFor(screenPixels);
}

Rect Image::DrawingRect() const {
  Rect r = rectTransform().rect();
  // Without a usable ratio the whole rectangle is used, which also avoids dividing by zero below.
  if (!preserveAspect_ || !sprite_ || sprite_->size().x <= 0 || sprite_->size().y <= 0 || r.width <= 0 || r.height <= 0)
    return r;
  float spriteRatio = sprite_->size().x / sprite_->size().y;
  float rectRatio = r.width / r.height;
  Vector2 pivot = rectTransform().pivot();
  if (spriteRatio > rectRatio) {
    float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    // A square sprite in a 200 × 100 rectangle gets w = 100; the spare 100 is split by the pivot,
    // so 0.5 moves x by 50 and 0 keeps the left edge.
    float w = r.height * spriteRatio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

namespace {
// The point where a ray from the centre at `angle` (radians, 0 = right, counter-clockwise)
// leaves the rectangle.
Vector2 RayToEdge(Rect r, float angle) {
  Vector2 c = r.center();
  float dx = std::cos(angle), dy = std::sin(angle);
  float hx = r.width / 2, hy = r.height / 2;
  // A ray almost parallel to a pair of edges never reaches them; the huge distance lets the other
  // pair win the min.
  float tx = std::abs(dx) > 1e-6f ? hx / std::abs(dx) : 1e30f;
  float ty = std::abs(dy) > 1e-6f ? hy / std::abs(dy) : 1e30f;
  float t = std::min(tx, ty);
  return {c.x + dx * t, c.y + dy * t};
}
}  // namespace

void Image::OnPopulateMesh(VertexHelper& vh) {
  Rect r = DrawingRect();
  Rect uv = sprite_ ? sprite_->uvRect() : Rect{0, 0, 1, 1};
  Color32 c = Color32::From(color());
  // Texture coordinates follow the position within the full drawing rectangle, so a partial fill
  // crops the sprite instead of squeezing it.
  auto vertex = [&](float x, float y) {
    float u = r.width > 0 ? (x - r.x) / r.width : 0, v = r.height > 0 ? (y - r.y) / r.height : 0;
    return UIVertex{{x, y, 0}, c, {uv.x + u * uv.width, uv.y + v * uv.height}};
  };
  auto quad = [&](float x0, float y0, float x1, float y1) {
    UIVertex q[4] = {vertex(x0, y0), vertex(x0, y1), vertex(x1, y1), vertex(x1, y0)};
    vh.AddUIVertexQuad(q);
  };
  // Simple images ignore the fill amount, and a full one needs just this quad whatever its method.
  if (type_ == Type::Simple || fillAmount_ >= 1) {
    quad(r.xMin(), r.yMin(), r.xMax(), r.yMax());
    return;
  }
  if (fillAmount_ <= 0) return;
  if (fillMethod_ == FillMethod::Horizontal) {
    float w = r.width * fillAmount_;
    if (fillOrigin_ == 1) quad(r.xMax() - w, r.yMin(), r.xMax(), r.yMax());
    else quad(r.xMin(), r.yMin(), r.xMin() + w, r.yMax());
    return;
  }
  if (fillMethod_ == FillMethod::Vertical) {
    float h = r.height * fillAmount_;
    if (fillOrigin_ == 1) quad(r.xMin(), r.yMax() - h, r.xMax(), r.yMax());
    else quad(r.xMin(), r.yMin(), r.xMax(), r.yMin() + h);
    return;
  }
  // Radial: a fan from the centre, starting at the origin's edge and sweeping fillAmount of
  // a turn, clockwise or not; the rectangle's corners inside the sweep keep it a rectangle.
  static const float startAngles[4] = {-Mathf::PI / 2, 0, Mathf::PI / 2, Mathf::PI};
  float start = startAngles[std::clamp(fillOrigin_, 0, 3)];
  // Angles grow counter-clockwise, so a clockwise sweep is negative.
  float sweep = 2 * Mathf::PI * fillAmount_ * (fillClockwise_ ? -1.0f : 1.0f);
  Vector2 center = r.center();
  std::vector<Vector2> rim{RayToEdge(r, start)};
  float cornerAngles[4] = {std::atan2(r.height, r.width), std::atan2(r.height, -r.width),
                           std::atan2(-r.height, -r.width), std::atan2(-r.height, r.width)};
  // Walk the corners in the sweep's direction, in order of their distance from the start.
  std::vector<std::pair<float, Vector2>> corners;
  for (int k = 0; k < 4; ++k) {
    // The corner's distance from the start along the sweep, wrapped to 0..2π. For a square filled
    // by half, clockwise from the bottom (-90°), the corners lie at 225°, 135°, 45° and 315°;
    // those below 180° stay, bottom left and top left. A corner at the start itself is dropped, as
    // the rim already has that point.
    float d = cornerAngles[k] - start;
    if (fillClockwise_) d = -d;
    d = std::fmod(d, 2 * Mathf::PI);
    if (d < 0) d += 2 * Mathf::PI;
    if (d > 1e-5f && d < std::abs(sweep)) {
      Vector2 corner = RayToEdge(r, cornerAngles[k]);
      corners.emplace_back(d, corner);
    }
  }
  // The corners were gathered counter-clockwise from the top right; the fan needs them in sweep
  // order.
  std::sort(corners.begin(), corners.end(), [](auto& a, auto& b) { return a.first < b.first; });
  for (auto& [d, p] : corners) rim.push_back(p);
  rim.push_back(RayToEdge(r, start + sweep));
  // The helper may already hold vertices, so indices count from here: the centre first, then the
  // rim in order.
  int centerIndex = vh.currentVertCount();
  vh.AddVert(vertex(center.x, center.y));
  for (auto& p : rim) vh.AddVert(vertex(p.x, p.y));
  // Neighbouring rim points share a triangle with the centre. The last is not joined to the first,
  // which leaves the unfilled part open.
  for (int k = 0; k + 1 < static_cast<int>(rim.size()); ++k) vh.AddTriangle(centerIndex, centerIndex + 1 + k, centerIndex + 2 + k);
}

}  // namespace Engine
