#include "FrameFingerprint.h"

#include <type_traits>

#include "TextLayout.h"

namespace cardorin {
namespace {

template <class T>
void Raw(std::string& out, const T& v) {
  static_assert(std::is_trivially_copyable_v<T>);
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

}  // namespace

void Fingerprint(const DrawList& list, float pixelsPerUnit, std::string& out) {
  out.clear();
  out.append(reinterpret_cast<const char*>(list.vertices.data()),
             list.vertices.size() * sizeof(DrawVertex));
  for (const ClipRect& c : list.clips) Raw(out, c);
  for (const DrawCommand& c : list.commands) {
    Raw(out, c.firstVertex);
    Raw(out, c.vertexCount);
    Raw(out, c.clip);
    Raw(out, c.text);
    // A picture by what it is, not where it lives: a run-time one by its pixels.
    if (c.sprite) {
      out += c.sprite->path;
      Raw(out, c.sprite->pixels.get());
    }
    out += '\n';
  }
  for (const TextDraw& t : list.texts) {
    Raw(out, t.toTarget);
    Raw(out, t.offset);
    Raw(out, t.color);
    out += TextRequest::Of(*t.text, t.box, pixelsPerUnit).Key();
    out += '\n';
  }
}

}  // namespace cardorin
