/*
 * Paints mock screens of the game from the generated pictures and saves one as a PNG. Scene turns
 * centre-based, y-up layout units into cairo's top-left, y-down ones, and the functions below it
 * are lists of placements in those units. Later calls cover earlier ones, so their order is the
 * stacking order: background, pictures, then labels. The dialog, shop and options screens first
 * draw the whole betting screen, dim it and put their popup on top.
 */
#include "TableMock.h"

#include <cmath>

#include "Text.h"

namespace review {
namespace {

constexpr double kW = 640, kH = 1136;

struct Tint {
  double r = 1, g = 1, b = 1, a = 1;
};

// Draws in layout units: origin at the screen centre, y up, positions are centres.
class Scene {
 public:
  // Members are initialised in the order they are declared, so surface_ has to stay declared
  // before cr_, which is created from it. The pictures and fonts are held by reference and must
  // outlive the scene.
  Scene(Pictures& pictures, const artgen::FontSet& fonts)
      : pictures_(pictures),
        fonts_(fonts),
        surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, int(kW), int(kH))),
        cr_(cairo_create(surface_)) {}
  ~Scene() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }

  void Rect(double x, double y, double w, double h, Tint t) {
    // Moves from the centre to the top-left corner and flips y: at (0, -434) a box 268 high spans
    // 868 to 1136, ending on the bottom edge.
    cairo_rectangle(cr_, kW / 2 + x - w / 2, kH / 2 - y - h / 2, w, h);
    cairo_set_source_rgba(cr_, t.r, t.g, t.b, t.a);
    cairo_fill(cr_);
  }

  // A picture at (x, y), sized (w, h) or native when both are 0, scaled and tinted.
  void Image(const std::string& path, double x, double y, double w = 0, double h = 0,
             double scale = 1, Tint t = {}) {
    const Entry* e = pictures_.Find(path);
    cairo_surface_t* img = pictures_.Surface(path);
    // Without a manifest row or a readable PNG the picture is skipped and the rest of the scene is
    // still drawn.
    if (!e || !img) return;
    // The native size applies when both are 0; a single 0 would stay 0 and draw nothing.
    if (w == 0 && h == 0) w = e->w, h = e->h;
    w *= scale, h *= scale;
    const double left = kW / 2 + x - w / 2, top = kH / 2 - y - h / 2;
    // The picture is composed on a temporary layer, so that the tint and its operators act on this
    // picture and not on what is already on the table.
    cairo_push_group(cr_);
    Draw(*e, img, left, top, w, h, scale);
    if (t.r != 1 || t.g != 1 || t.b != 1) {
      // Multiply by the tint inside the picture's rectangle, then restore its alpha.
      cairo_save(cr_);
      cairo_rectangle(cr_, left, top, w, h);
      cairo_clip(cr_);
      // An opaque colour also fills the transparent pixels of the layer, which turns the rectangle
      // solid until the next step trims it.
      cairo_set_operator(cr_, CAIRO_OPERATOR_MULTIPLY);
      cairo_set_source_rgb(cr_, t.r, t.g, t.b);
      cairo_paint(cr_);
      cairo_set_operator(cr_, CAIRO_OPERATOR_DEST_IN);
      // Draws the same shape again, this time using just its alpha to cut the layer. Blit clips to
      // its own target, so one slice does not erase its neighbours.
      Draw(*e, img, left, top, w, h, scale);
      cairo_restore(cr_);
    }
    cairo_pop_group_to_source(cr_);
    // The alpha is applied to the finished layer, so the slices of a picture fade as one.
    cairo_paint_with_alpha(cr_, t.a);
  }

  void Label(const std::string& text, double x, double y, double size, Tint colour = {},
             double boxWidth = 0, bool bold = true, Tint outline = {0, 0, 0, 0}) {
    artgen::TextStyle style{.face = bold ? fonts_.bold() : fonts_.regular(), .size = size};
    style.fill = {colour.r, colour.g, colour.b, colour.a};
    if (outline.a > 0) {
      style.outline = {outline.r, outline.g, outline.b, outline.a};
      // Half of the stroke lies under the fill, which leaves 1.5 units showing around the letters.
      style.outlineWidth = 3;
    }
    // A boxWidth of 0 means no limit; otherwise the text shrinks to fit the box.
    artgen::CentredText(cr_, style, text, kW / 2 + x, kH / 2 - y, boxWidth);
  }

  bool Save(const std::string& file) {
    return cairo_surface_write_to_png(surface_, file.c_str()) == CAIRO_STATUS_SUCCESS;
  }

 private:
  void Draw(const Entry& e, cairo_surface_t* img, double left, double top, double w, double h,
            double scale) {
    if (e.sliced()) {
      cairo_save(cr_);
      cairo_translate(cr_, left, top);
      cairo_scale(cr_, scale, scale);
      // The slices are laid out at unscaled size and shrunk together, so borders scale too: at
      // 0.5, a target 100 wide is laid out 200 wide and a 10 unit border shows as 5.
      NineSlice(cr_, img, e, 0, 0, w / scale, h / scale);
      cairo_restore(cr_);
    } else {
      Blit(cr_, img, 0, 0, e.w, e.h, left, top, w, h);
    }
  }

  Pictures& pictures_;
  const artgen::FontSet& fonts_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Betting shows the first eight, 1 to 1000.
const int kChips[12] = {1, 5, 10, 25, 50, 100, 500, 1000, 2000, 5000, 10000, 25000};
const Tint kNavyOutline{0, 0, 0.25, 1};

// The table in its first colour (green felt, rule print 01) or its second (blue, 02).
void Table(Scene& s, int colour = 1) {
  // Covers the whole surface, so it has to come before everything else.
  s.Rect(0, 0, kW, kH,
         colour == 1 ? Tint{40 / 255.0, 88 / 255.0, 58 / 255.0, 1}
                     : Tint{38 / 255.0, 69 / 255.0, 86 / 255.0, 1});
  s.Image("Images/common/frame_02", 0, -434, kW, 268);
  s.Image("Images/common/frame_01", 0, -280);
  s.Image(colour == 1 ? "Images/common/tt_01" : "Images/common/tt_02", 0, 235);
  s.Image("Images/common/carddeck", 270, 538, 0, 0, 0.5);
  s.Image("Images/common/bt_option", -275, 520);
  s.Image("Images/common/bt_rank", -275, 450);
  s.Image("Images/common/bt_free", -275, 380);
  s.Label("03:59:12", -275, 345, 25, {}, 200, true, {0, 0, 0, 0.5});
  s.Image("Images/common/coin", 0, -430);
  // The centre comes to 106, so the 160 wide box spans 26 to 186.
  s.Label("$1,000.00", 56 + 130 - 80, -430, 35, {}, 160, false);
  s.Image("Images/common/coin_bg", 225, -435, 45, 45);
  s.Label("+", 225, -430, 40);
}

void Card(Scene& s, const std::string& face, double x, double y) {
  s.Image(face, x, y, 0, 0, 1.1);
}

void Seat(Scene& s, double x, double y, bool lit, const char* score, const char* bet) {
  // The default tint leaves the picture as it is; an unlit seat gets it in black at a quarter of
  // its strength.
  s.Image("Images/common/hand_bg", x, y, 250, 180, 1, lit ? Tint{} : Tint{0, 0, 0, 0.25});
  Card(s, "Images/cards/01_1", x - 15, y);
  // Drawn second, 30 units to the right, so it overlaps the first card and leaves that one's left
  // edge showing.
  Card(s, "Images/cards/13_2", x + 15, y);
  s.Image("Images/common/score_bg", x, y + 110, 0, 0, 1, {0.75, 0.75, 0.75, 0.75});
  s.Label(score, x - 3, y + 118, 30, {}, 100, true, {0, 0, 0, 0.5});
  s.Label(bet, x, y - 120, 30, {}, 190, false);
  s.Image("Images/chips/25", x, y - 170, 0, 0, 0.7);
  s.Image("Images/chips/1", x + 8, y - 166, 0, 0, 0.7);
}

void Betting(Scene& s) {
  Table(s);
  s.Image("Images/common/bet_bg", 0, -210);
  s.Image("Images/common/coin_bg", 0, -120, 190, 50);
  s.Label("$160", 0, -120, 30, {}, 190, false);
  s.Image("Images/chips/100", -12, -200, 0, 0, 0.7);
  s.Image("Images/chips/50", 14, -218, 0, 0, 0.7);
  s.Image("Images/chips/10", 4, -196, 0, 0, 0.7);
  // Steps of 80 from -280 to 280 keep the row centred on the screen.
  for (int i = 0; i < 8; ++i)
    s.Image("Images/chips/" + std::to_string(kChips[i]), -280 + 80 * i, -315);
  s.Image("Images/common/bt_circle_red", 240, -160, 120, 120);
  s.Label("DEAL", 238, -157, 24, {}, 100, true, kNavyOutline);
}

void Playing(Scene& s) {
  Table(s, 2);
  s.Image("Images/common/hand_bg", 0, 400, 250, 180, 1, {0, 0, 0, 0.25});
  Card(s, "Images/cards/10_3", -15, 400);
  Card(s, "Images/cards/back", 15, 400);
  s.Image("Images/common/score_bg_up", 0, 290, 0, 0, 1, {0.75, 0.75, 0.75, 0.75});
  s.Label("10", -3, 288, 30, {}, 100, true, {0, 0, 0, 0.5});
  Seat(s, -150, 0, false, "21", "$25.00");
  Seat(s, 150, 0, true, "21", "$25.00");
  // Comes after both seats so that it lies over the cards.
  s.Image("Images/common/t_blackjack", -150, 0);
  s.Image("Images/effects/spark", -60, 20, 0, 0, 0.6);
  s.Image("Images/effects/spark", -210, -25, 0, 0, 0.4);
  struct Button {
    const char* caption;
    double x, w;
  };
  // Widths and centres leave gaps of 15 units: STAND starts at 180 and HIT ends at 165. Only
  // DOUBLE and HIT are further apart, with -25 to 65 between them.
  for (const Button& b : {Button{"STAND", 245, 130}, Button{"HIT", 115, 100},
                          Button{"DOUBLE", -100, 150}, Button{"SPLIT", -250, 120}}) {
    s.Image("Images/common/bt_blue", b.x, -315, b.w, 70);
    // The caption box is 10 narrower than its button, so a long caption shrinks before it reaches
    // the edge.
    s.Label(b.caption, b.x, -315, 32, {}, b.w - 10, true, kNavyOutline);
  }
}

void Dialog(Scene& s) {
  Betting(s);
  // A translucent veil over the finished screen; it must follow Betting and precede the popup, or
  // it would miss the table or dim the dialog.
  s.Rect(0, 0, kW, kH, {0, 0, 0, 0.25});
  const double py = 50;
  // At 656 it is wider than the 640 screen, so 8 units are cut off on either side.
  s.Image("Images/common/popup_bg", 0, py, 656, 536);
  s.Label("DAILY BONUS!", 0, py + 120, 42, {1, 1, 0.5, 1}, 440, true, {0, 0.25, 0, 1});
  s.Image("Images/chips/50", 0, py + 30);
  s.Label("$50 is ready to collect.", 0, py - 30, 35, {}, 400, true, {0, 0.5, 0, 1});
  s.Image("Images/common/bt_blue", 0, py - 120, 240, 80);
  s.Label("COLLECT", 0, py - 120, 35, {}, 220, true, kNavyOutline);
}

void Shop(Scene& s) {
  Betting(s);
  s.Rect(0, 0, kW, kH, {0, 0, 0, 0.5});
  const double py = 50;
  s.Image("Images/common/popup_bg", 0, py, 716, 956);
  s.Image("Images/common/bt_close", 260, py + 380);
  s.Label("COINS", 0, py + 340, 50, {1, 1, 0.5, 1}, 440, true, {0, 0.25, 0, 1});
  const char* coins[] = {"$1,000", "$5,500", "$12,000", "$32,500", "$70,000", "$150,000"};
  const char* prices[] = {"$0.99", "$4.99", "$9.99", "$24.99", "$49.99", "$99.99"};
  for (int i = 0; i < 6; ++i) {
    // Rows climb from -135 to 290, with the smallest offer at the bottom; a step of 85 leaves 13
    // units between panels 72 high.
    const double y = py - 185 + 85 * i;
    s.Image("Images/common/info_bg", 0, y, 500, 72);
    s.Image("Images/common/coin_stack", -210, y, 0, 0, 0.9);
    s.Label(coins[i], -120 - 60, y, 30, {1, 235 / 255.0, 4 / 255.0, 1}, 120, true, {0, 0.5, 0, 1});
    // The first offer carries no percentage; the others run from 10% to 50%.
    if (i > 0)
      s.Label(std::to_string(i * 10) + "%", -5, y + 8, 27, {0, 1, 0, 1}, 100, true, {0, 0.5, 0, 1});
    s.Label(prices[i], 105, y, 28, {}, 90, true, {0, 0.5, 0, 1});
    s.Image("Images/common/bt_blue", 200, y - 1, 90, 60);
    s.Label("BUY", 200, y - 1, 32, {}, 80, true, kNavyOutline);
  }
  // The sign of x picks the content: negative is the video button, positive the bonus one. The
  // buttons span -240 to -10 and 10 to 240.
  for (double x : {-125.0, 125.0}) {
    s.Image("Images/common/bt_blue", x, py - 300, 230, 120);
    s.Image(x < 0 ? "Images/common/video" : "Images/common/coin_stack", x - 60, py - 300, 0, 0,
            x < 0 ? 1.4 : 1);
    s.Label(x < 0 ? "$25" : "$50", x - 60, py - 317, 30, {}, 140, true, kNavyOutline);
    s.Label(x < 0 ? "VIDEO" : "BONUS", x + 40, py - 300, 27, {}, 100, true, kNavyOutline);
  }
}

void Options(Scene& s) {
  Betting(s);
  s.Rect(0, 0, kW, kH, {0, 0, 0, 0.5});
  const double py = 50;
  s.Image("Images/common/popup_bg", 0, py, 636, 756);
  s.Image("Images/common/bt_close", 220, py + 280);
  s.Label("OPTIONS", 0, py + 240, 50, {1, 1, 0.5, 1}, 440, true, {0, 0.25, 0, 1});
  // With alpha 0 this leaves no mark; the next picture fills the same rectangle.
  s.Image("Images/common/bt_off_", 0, py + 140, 300, 100, 1, {0, 0, 0, 0});
  s.Image("Images/common/bt_on_", 0, py + 140, 300, 100);
  s.Label("MUSIC ON", 0, py + 150, 35, {92 / 255.0, 0, 0, 1}, 300);
  s.Image("Images/common/bt_off_", 0, py + 50, 300, 100);
  s.Label("SOUND OFF", 0, py + 60, 35, {64 / 255.0, 0, 0, 0.5}, 300);
  s.Label("Please rate 'Cardorin'!", 0, py - 60, 30, {}, 440, true, {0, 0.5, 0, 1});
  for (int i = -2; i <= 2; ++i) s.Image("Images/common/star", 50 * i, py - 140);
  s.Image("Images/common/bt_blue", 0, py - 220, 240, 80);
  s.Label("RATE NOW", 0, py - 220, 35, {}, 220, true, kNavyOutline);
  s.Image("Images/common/bt_gray", 140, py - 330, 180, 50);
  s.Label("Privacy Options", 140, py - 330, 22, {}, 170, true, kNavyOutline);
}

}  // namespace

bool WriteTableMock(Pictures& pictures, const artgen::FontSet& fonts, Moment moment,
                    const std::string& file) {
  // Each call starts from a new, transparent surface, so nothing carries over between screens.
  Scene s(pictures, fonts);
  switch (moment) {
    case Moment::Betting:
      Betting(s);
      break;
    case Moment::Playing:
      Playing(s);
      break;
    case Moment::Dialog:
      Dialog(s);
      break;
    case Moment::Shop:
      Shop(s);
      break;
    case Moment::Options:
      Options(s);
      break;
  }
  return s.Save(file);
}

}  // namespace review
