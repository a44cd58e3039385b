#pragma once
#include <string>

#include "Drawing.h"

namespace review {

// Every picture whose path starts with `prefix`, at native size (sliced ones stretched a little
// to show their borders at work), over the felt.
bool WriteSheet(Pictures& pictures, const std::string& prefix, const std::string& file,
                double zoom = 1);

}  // namespace review
