/*
 * Turns the argument list into an Options value in one pass from left to right, starting from the
 * defaults of the struct. Small parsers check the whole text of a number, size or rectangle, and
 * the first bad argument ends the pass with nullopt and a message in `error`. A later option
 * overwrites what an earlier one set, so `--device ipad --screen 800x600` keeps the ipad's dpi and
 * safe area but takes the new pixels. The --sandbox pairs add up instead.
 */
#include "Options.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace cardorin {
namespace {

// `safe` is x, y, width, height in the device's own pixels. The iphone14 starts at y 102 and is
// 2289 high, so it ends at 2391 and leaves 141 of the 2532 rows beyond it.
struct Device {
  const char* name;
  int w, h;
  PixelRect safe;
  float dpi;
};

// A few common phones; the notched one keeps its cut-out and home bar out of the safe area.
const Device kDevices[] = {
    {"pixel7", 1080, 2400, {0, 0, 1080, 2400}, 416},
    {"iphone14", 1170, 2532, {0, 102, 1170, 2289}, 460},
    {"galaxys8", 1440, 2960, {0, 0, 1440, 2960}, 570},
    {"iphonese", 750, 1334, {0, 0, 750, 1334}, 326},
    {"ipad", 1536, 2048, {0, 0, 1536, 2048}, 264},
};

bool ParseInt(const std::string& s, long long& out) {
  // strtoll stops at once on an empty string, where *end is already '\0', so without this check ""
  // would pass as 0.
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtoll(s.c_str(), &end, 10);
  // The number has to reach the end of the text, so "12px" fails. A value too big for long long
  // comes back clamped to the limit, which ParseSize then refuses by its bounds.
  return end && *end == '\0';
}

bool ParseFloat(const std::string& s, float& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtof(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out);  // no nan, inf or number past a float
}

bool ParseSize(const std::string& s, int& w, int& h) {
  const size_t x = s.find('x');
  long long a, b;
  // "1080x1920" splits at index 4. The tests run in order, so a and b are read only once both have
  // parsed, and "10x20x30" fails because "20x30" is not a whole number. The bounds come before the
  // casts to int, and w and h stay untouched on failure.
  if (x == std::string::npos || !ParseInt(s.substr(0, x), a) || !ParseInt(s.substr(x + 1), b) ||
      a <= 0 || b <= 0 || a > 20000 || b > 20000)
    return false;
  w = static_cast<int>(a);
  h = static_cast<int>(b);
  return true;
}

bool ParseRect(const std::string& s, PixelRect& r) {
  float v[4];
  size_t start = 0;
  for (int i = 0; i < 4; ++i) {
    const size_t comma = s.find(',', start);
    // The first three numbers need a comma after them and the fourth must have none: "0,0,10"
    // fails at i = 2 and "0,0,10,20,5" at i = 3.
    if ((i < 3) == (comma == std::string::npos)) return false;
    // For the last number comma is npos, and substr cuts the oversized count to the rest of the
    // text.
    if (!ParseFloat(s.substr(start, comma - start), v[i])) return false;
    start = comma + 1;
  }
  r = {v[0], v[1], v[2], v[3]};
  // r is already overwritten when an empty rectangle is refused, so a caller should pass a local,
  // as --safe-area does. Negative x and y are accepted.
  return r.width > 0 && r.height > 0;
}

}  // namespace

// The device line is written by hand and has to change together with kDevices.
std::string UsageText() {
  return "usage: cardorin [--headless | --script FILE] [--data-dir DIR] [--cache-dir DIR]\n"
         "  [--screen WxH] [--safe-area X,Y,W,H] [--dpi N] [--device NAME] [--window-scale F]\n"
         "  [--seed N] [--clock TIME] [--tz ZONE] [--lang CODE] [--platform android|ios]\n"
         "  [--promo-url URL] [--http-timeout S] [--sandbox KEY=VALUE]... [--resources DIR]\n"
         "devices: pixel7, iphone14 (notch and home bar), galaxys8, iphonese, ipad\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, so `--script --headless` names a script
    // called "--headless". Moving i here makes the loop skip the value, while `a` still refers to
    // the option itself.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = a + " needs a value";
        return false;
      }
      out = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.mode = RunMode::Headless;
    } else if (a == "--script") {
      if (!value(o.script)) return std::nullopt;
      // The last mode given wins: `--headless --script f` runs the script.
      o.mode = RunMode::Script;
    } else if (a == "--data-dir") {
      if (!value(o.dataDir)) return std::nullopt;
    } else if (a == "--cache-dir") {
      if (!value(o.cacheDir)) return std::nullopt;
    } else if (a == "--resources") {
      if (!value(o.resources)) return std::nullopt;
    } else if (a == "--screen") {
      if (!value(v)) return std::nullopt;
      if (!ParseSize(v, o.screenWidth, o.screenHeight)) {
        error = "--screen takes WxH in pixels";
        return std::nullopt;
      }
    } else if (a == "--safe-area") {
      if (!value(v)) return std::nullopt;
      PixelRect r;
      if (!ParseRect(v, r)) {
        error = "--safe-area takes X,Y,W,H in pixels";
        return std::nullopt;
      }
      o.safeArea = r;
    } else if (a == "--dpi") {
      if (!value(v)) return std::nullopt;
      // ParseFloat has already refused nan and infinity, so comparing with 0 is enough here and
      // for --window-scale.
      if (!ParseFloat(v, o.dpi) || o.dpi <= 0) {
        error = "--dpi takes a positive number";
        return std::nullopt;
      }
    } else if (a == "--window-scale") {
      if (!value(v)) return std::nullopt;
      // Fitting the monitor is asked for by leaving the option out, since an explicit 0 is
      // refused.
      if (!ParseFloat(v, o.windowScale) || o.windowScale <= 0) {
        error = "--window-scale takes a positive number";
        return std::nullopt;
      }
    } else if (a == "--device") {
      if (!value(o.device)) return std::nullopt;
      const Device* found = nullptr;
      for (const Device& d : kDevices)
        if (o.device == d.name) found = &d;
      if (!found) {
        error = "unknown device " + o.device;
        return std::nullopt;
      }
      // All four values are replaced, the safe area too when it is the full screen, so a
      // --safe-area given before --device has no effect.
      o.screenWidth = found->w;
      o.screenHeight = found->h;
      o.safeArea = found->safe;
      o.dpi = found->dpi;
    } else if (a == "--seed") {
      long long s;
      if (!value(v)) return std::nullopt;
      if (!ParseInt(v, s)) {
        error = "--seed takes an integer";
        return std::nullopt;
      }
      // A negative seed wraps round to the unsigned range: -1 becomes 18446744073709551615.
      o.seed = static_cast<uint64_t>(s);
    } else if (a == "--clock") {
      if (!value(v)) return std::nullopt;
      o.clock = ParseIso(v);
      if (!o.clock) {
        error = "--clock takes an ISO 8601 UTC time such as 2026-01-01T00:00:00Z";
        return std::nullopt;
      }
    } else if (a == "--tz") {
      if (!value(o.tz)) return std::nullopt;
    } else if (a == "--lang") {
      if (!value(o.lang)) return std::nullopt;
    } else if (a == "--platform") {
      if (!value(v)) return std::nullopt;
      if (v == "android") {
        o.platform = RuntimePlatform::Android;
      } else if (v == "ios") {
        o.platform = RuntimePlatform::IPhone;
      } else {
        error = "--platform takes android or ios";
        return std::nullopt;
      }
    } else if (a == "--promo-url") {
      if (!value(o.promoUrl)) return std::nullopt;
    } else if (a == "--http-timeout") {
      float seconds = 0;
      if (!value(v)) return std::nullopt;
      // Accepts anything above 0 up to and including 3600.
      if (!ParseFloat(v, seconds) || !(seconds > 0) || seconds > 3600) {
        error = "--http-timeout takes seconds above 0";
        return std::nullopt;
      }
      o.httpTimeout = seconds;
    } else if (a == "--sandbox") {
      if (!value(v)) return std::nullopt;
      // Only the first '=' splits, so "a=b=c" gives the key "a" and the value "b=c", and "a="
      // gives an empty value. Repeated keys are all kept, in the order given.
      const size_t eq = v.find('=');
      if (eq == std::string::npos || eq == 0) {
        error = "--sandbox takes KEY=VALUE";
        return std::nullopt;
      }
      o.sandbox.emplace_back(v.substr(0, eq), v.substr(eq + 1));
    } else if (a == "--help" || a == "-h") {
      // Help travels as an error: main compares the text with "help" and prints the usage to
      // stdout with exit code 0 instead of 64, so the word must stay the same in both places.
      error = "help";
      return std::nullopt;
    } else {
      error = "unknown option " + a;
      return std::nullopt;
    }
  }
  return o;
}

}  // namespace cardorin
