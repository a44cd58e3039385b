#pragma once
// What a draw list puts on the screen, as bytes: equal fingerprints draw equal frames, so a
// frame that would look like the one on the screen need not be drawn again.
#include <cstdint>
#include <string>

#include "cardorin/DrawList.h"

namespace cardorin {

// `pixelsPerUnit` as the labels would be rendered with.
void Fingerprint(const DrawList& list, float pixelsPerUnit, std::string& out);

// What one command of the list draws, hashed: equal keys draw equal pixels (its clip included).
// `scratch` is working space.
uint64_t CommandKey(const DrawList& list, const DrawCommand& command, float pixelsPerUnit,
                    std::string& scratch);

}  // namespace cardorin
