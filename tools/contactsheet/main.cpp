// Review pictures of the generated art, for a person to look at:
//   cardorin_contact_sheet RESOURCES_DIR sheet OUTPUT.png [PREFIX [ZOOM]]  every picture on a sheet
//   cardorin_contact_sheet RESOURCES_DIR table OUTPUT_PREFIX          the table mocked up three
//   ways
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include "FontSet.h"
#include "Sheet.h"
#include "TableMock.h"

int main(int argc, char** argv) {
  const std::string mode = argc > 2 ? argv[2] : "";
  if (argc < 4 || (mode != "sheet" && mode != "table")) {
    std::fprintf(stderr, "usage: %s RESOURCES_DIR sheet|table OUTPUT [PREFIX]\n", argv[0]);
    return 2;
  }
  review::Pictures pictures(argv[1]);
  if (mode == "sheet")
    return review::WriteSheet(pictures, argc > 4 ? argv[4] : "", argv[3],
                              argc > 5 ? std::atof(argv[5]) : 1)
               ? 0
               : 1;
  artgen::FontSet fonts;
  std::string error;
  const std::string dir = std::string(argv[1]) + "/Fonts/";
  if (!fonts.Load({dir + "Asap-Bold.ttf", dir + "AsapCondensed-Bold.ttf", dir + "Asap-Regular.ttf"},
                  error)) {
    std::fprintf(stderr, "contact sheet: %s\n", error.c_str());
    return 1;
  }
  const std::string prefix = argv[3];
  const std::pair<review::Moment, const char*> moments[] = {
      {review::Moment::Betting, "-betting.png"},
      {review::Moment::Playing, "-playing.png"},
      {review::Moment::Dialog, "-dialog.png"},
      {review::Moment::Shop, "-shop.png"},
      {review::Moment::Options, "-options.png"}};
  bool ok = true;
  for (const auto& [moment, suffix] : moments)
    ok = review::WriteTableMock(pictures, fonts, moment, prefix + suffix) && ok;
  return ok ? 0 : 1;
}
