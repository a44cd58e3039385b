/*
 * Writes draw lists as bytes so that frames can be compared without drawing them. Fingerprint
 * covers a whole list, while CommandKey hashes one command independently of its place in the list;
 * both describe pictures and labels through the same helpers. The bytes contain memory addresses,
 * so they mean something only within the running process.
 */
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

void Picture(std::string& out, const DrawCommand& c) {
  // A picture by what it is, not where it lives: a run-time one by its pixels.
  if (c.sprite) {
    out += c.sprite->path;
    // This appends the buffer's address, so two buffers with equal content still compare as
    // different.
    Raw(out, c.sprite->pixels.get());
  }
}

void Label(std::string& out, const TextDraw& t, float pixelsPerUnit) {
  Raw(out, t.toTarget);
  Raw(out, t.offset);
  Raw(out, t.color);
  out += TextRequest::Of(*t.text, t.box, pixelsPerUnit).Key();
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
    Picture(out, c);
    out += '\n';
  }
  for (const TextDraw& t : list.texts) {
    Label(out, t, pixelsPerUnit);
    out += '\n';
  }
}

uint64_t CommandKey(const DrawList& list, const DrawCommand& command, float pixelsPerUnit,
                    std::string& scratch) {
  scratch.clear();
  scratch.append(reinterpret_cast<const char*>(list.vertices.data() + command.firstVertex),
                 command.vertexCount * sizeof(DrawVertex));
  // The clip's values go in, not its index, and firstVertex is left out: a command keeps its key
  // when others added before it shift its vertices.
  if (command.clip >= 0) Raw(scratch, list.clips[command.clip]);
  Picture(scratch, command);
  if (command.text >= 0) Label(scratch, list.texts[command.text], pixelsPerUnit);
  uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (const char c : scratch) {
    // Where char is signed, a byte such as 0xE9 would widen to a negative number and flip the
    // upper bits as well; the cast prevents that.
    h ^= static_cast<uint8_t>(c);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace cardorin
