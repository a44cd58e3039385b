// What the renderer is asked to draw: image meshes by draw type, the scene walk's order,
// clipping, outlines, button feedback and transforms, and the label markup.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "cardorin/Button.h"
#include "cardorin/DrawListBuilder.h"
#include "cardorin/Image.h"
#include "cardorin/ImageMesh.h"
#include "cardorin/Mask.h"
#include "cardorin/Outline.h"
#include "cardorin/Scene.h"
#include "cardorin/Text.h"
#include "cardorin/TextMarkup.h"

using namespace cardorin;

namespace {

// Takes each three points in a row as a triangle and adds up half the cross product of two sides.
// The absolute value makes the winding irrelevant, and overlapping triangles count twice, so a
// mesh that covers some part twice comes out too large.
float Area(const std::vector<MeshPoint>& m) {
  float a = 0;
  // Written as i + 2 < size because size - 2 would wrap around for an empty mesh.
  for (size_t i = 0; i + 2 < m.size(); i += 3) {
    const Vec2 p = m[i].position, q = m[i + 1].position, r = m[i + 2].position;
    a += std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) * 0.5f;
  }
  return a;
}

// The texture coordinate at a mesh corner position, searched among the vertices.
const MeshPoint* At(const std::vector<MeshPoint>& m, Vec2 p) {
  // Triangles share corners, so several vertices can match; the first one is returned. The pointer
  // goes into the caller's vector and holds only until that vector changes. Null means no vertex
  // is there.
  for (const MeshPoint& v : m)
    if (std::fabs(v.position.x - p.x) < 1e-3f && std::fabs(v.position.y - p.y) < 1e-3f) return &v;
  return nullptr;
}

// The border is in picture pixels and the same on all four sides: 10 of 40 pixels puts its inner
// edge at texture coordinate 0.25.
std::shared_ptr<Sprite> Framed(int w, int h, int border) {
  auto s = std::make_shared<Sprite>();
  s->path = "Images/test/frame";
  s->width = w;
  s->height = h;
  s->borderLeft = s->borderRight = s->borderTop = s->borderBottom = border;
  return s;
}

TEST(ImageMeshTest, SlicedKeepsCornersAtTheirSizeAndShrinksThemWhenTheyDoNotFit) {
  struct Case {
    Vec2 size;
    float corner;  // expected inner edge of the left border, from the left side
  };
  const auto sprite = Framed(40, 40, 10);
  // In the last case two borders of 10 do not fit into a width of 12, so each shrinks to 6 and
  // they meet in the middle. The height of 100 has room, so there they stay at 10.
  for (const Case& c : {Case{{300, 80}, 10}, Case{{40, 40}, 10}, Case{{12, 100}, 6}}) {
    std::vector<MeshPoint> m;
    AppendImageMesh(sprite.get(), ImageType::Sliced, 1, c.size, m);
    const float left = -c.size.x / 2, bottom = -c.size.y / 2;
    // The inner corner of the bottom-left piece: for 300 x 80 it is (-150 + 10, -40 + 10) = (-140,
    // -30).
    const MeshPoint* inner = At(m, {left + c.corner, bottom + std::min(10.0f, c.size.y / 2)});
    ASSERT_NE(inner, nullptr) << c.size.x;
    EXPECT_FLOAT_EQ(inner->uv.x, 0.25f);  // the border's edge in the picture stays put
    // The pieces must add up to the full rectangle, with the middle stretched to take up what the
    // corners leave.
    EXPECT_NEAR(Area(m), c.size.x * c.size.y, 0.01f);
  }
}

TEST(ImageMeshTest, SlicedWithoutBordersAndSimpleAreOneStretchedQuad) {
  auto plain = std::make_shared<Sprite>();
  plain->width = plain->height = 8;
  for (ImageType t : {ImageType::Simple, ImageType::Sliced}) {
    std::vector<MeshPoint> m;
    AppendImageMesh(plain.get(), t, 1, {100, 50}, m);
    // Two triangles of three vertices each, with no shared index list.
    ASSERT_EQ(m.size(), 6u);
    EXPECT_FLOAT_EQ(At(m, {-50, 25})->uv.y, 0);  // the top-left shows the picture's top row
    EXPECT_FLOAT_EQ(At(m, {50, -25})->uv.x, 1);
  }
}

TEST(ImageMeshTest, FilledCoversItsShareOfTheTurnClockwiseFromTheTop) {
  struct Case {
    float fill;
    float area;  // of a 100 x 100 square
    Vec2 inside, outside;
  };
  // A quarter turn covers the top-right quadrant, 50 x 50 = 2500; half a turn covers the right
  // side; three quarters leave only the top left free. Empty and full have no point worth probing,
  // so theirs are left blank and skipped below.
  for (const Case& c : {Case{0, 0, {}, {}}, Case{0.25f, 2500, {20, 20}, {-20, 20}},
                        Case{0.5f, 5000, {20, -20}, {-20, -20}},
                        Case{0.75f, 7500, {-20, -20}, {-20, 20}}, Case{1, 10000, {}, {}}}) {
    std::vector<MeshPoint> m;
    // A fill needs no sprite: with null the mesh still has its full shape.
    AppendImageMesh(nullptr, ImageType::Filled, c.fill, {100, 100}, m);
    EXPECT_NEAR(Area(m), c.area, 0.5f) << c.fill;
    if (c.fill == 0 || c.fill == 1) continue;
    // A point is in a triangle when it lies on the same side of all three edges, whichever way the
    // triangle winds. Zero counts as inside, since (20, 20) is on the diagonal from the centre to
    // a corner, where two triangles may meet.
    auto covers = [&](Vec2 p) {
      for (size_t i = 0; i + 2 < m.size(); i += 3) {
        const Vec2 a = m[i].position, b = m[i + 1].position, d = m[i + 2].position;
        auto side = [](Vec2 o, Vec2 u, Vec2 v) {
          return (u.x - o.x) * (v.y - o.y) - (v.x - o.x) * (u.y - o.y);
        };
        const float s1 = side(a, b, p), s2 = side(b, d, p), s3 = side(d, a, p);
        if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) return true;
      }
      return false;
    };
    EXPECT_TRUE(covers(c.inside)) << c.fill;
    EXPECT_FALSE(covers(c.outside)) << c.fill;
  }
}

TEST(ImageMeshTest, TiledRepeatsAtNativeSizeAndCutsTheLastTile) {
  auto tile = std::make_shared<Sprite>();
  tile->width = 40;
  tile->height = 30;
  std::vector<MeshPoint> m;
  AppendImageMesh(tile.get(), ImageType::Tiled, 1, {100, 30}, m);
  EXPECT_EQ(m.size(), 3u * 6);  // 40 + 40 + 20
  // The top-right corner belongs to the last tile alone. That tile shows 20 of its 40 units, so
  // its texture coordinate ends at 0.5 rather than being squeezed to 1.
  const MeshPoint* cutEnd = At(m, {50, 15});
  ASSERT_NE(cutEnd, nullptr);
  EXPECT_FLOAT_EQ(cutEnd->uv.x, 0.5f);
  EXPECT_NEAR(Area(m), 3000, 0.01f);
}

// Gives each test its own scene with one container the size of the target. The scene is made
// current before any node is created, and the destructor's body clears it before the members are
// destroyed, so no pointer to a dead scene stays behind.
class DrawListBuilderTest : public ::testing::Test {
 protected:
  DrawListBuilderTest() {
    Scene::SetCurrent(&scene);
    base = scene.CreateContainer("BasePanel", {640, 1136});
  }
  ~DrawListBuilderTest() override { Scene::SetCurrent(nullptr); }

  // Nodes are attached as they are created, so the order of the calls in a test is the order among
  // siblings, and with it the drawing order the tests expect.
  Node* ImageNode(const std::string& name, Node* parent, Vec2 size, Color color = {}) {
    Node* n = Node::Create(name);
    n->size = size;
    n->SetParent(parent);
    n->AddComponent<Image>()->color = color;
    return n;
  }
  // Target pixels = layout units, y down, origin at the top-left of a 640 x 1136 target.
  const DrawList& Build() {
    // The transform maps (x, y) to (320 + x, 568 - y), so (100, 50) lands on pixel (420, 518). The
    // same list is filled on every call: a reference from an earlier build shows the newest
    // contents.
    builder.Build(scene, Affine{1, 0, 0, -1, 320, 568}, list);
    return list;
  }
  // The bounding box of a command's vertices.
  ClipRect Bounds(const DrawCommand& c) const {
    // Starts inside out, so the first vertex sets all four edges. A command without vertices would
    // keep these values.
    ClipRect r{1e9f, 1e9f, -1e9f, -1e9f};
    for (size_t i = 0; i < c.vertexCount; ++i) {
      const Vec2 p = list.vertices[c.firstVertex + i].position;
      r = {std::min(r.x0, p.x), std::min(r.y0, p.y), std::max(r.x1, p.x), std::max(r.y1, p.y)};
    }
    return r;
  }
  // Reads the first vertex only, which is enough while a command has one colour throughout, and
  // needs a command that has vertices.
  Color ColorOf(const DrawCommand& c) const { return list.vertices[c.firstVertex].color; }

  Scene scene;
  Node* base;
  DrawListBuilder builder;
  DrawList list;
};

TEST_F(DrawListBuilderTest, DrawsContainersInOrderParentsFirstAndSkipsInactiveSubtrees) {
  // This container is made after the base panel and so is drawn after it, even though its image is
  // created before the others.
  Node* banner = scene.CreateContainer("BannerPanel", {640, 1136});
  ImageNode("Over", banner, {10, 10}, {0, 0, 1, 1});
  Node* a = ImageNode("A", base, {10, 10}, {1, 0, 0, 1});
  ImageNode("A child", a, {10, 10}, {0, 1, 0, 1});
  Node* hidden = ImageNode("Hidden", base, {10, 10});
  ImageNode("Under hidden", hidden, {10, 10});
  // Takes the node and its child out of the list: six images are made, four are drawn.
  hidden->SetActive(false);
  ImageNode("B", base, {10, 10}, {1, 1, 0, 1});
  const DrawList& l = Build();
  ASSERT_EQ(l.commands.size(), 4u);
  EXPECT_EQ(ColorOf(l.commands[0]).r, 1);  // A
  EXPECT_EQ(ColorOf(l.commands[1]).g, 1);  // A's child
  EXPECT_EQ(ColorOf(l.commands[2]), (Color{1, 1, 0, 1}));
  EXPECT_EQ(ColorOf(l.commands[3]).b, 1);  // the banner panel's, on top of everything
}

TEST_F(DrawListBuilderTest, TransformsPlaceRotateAndNarrowOnOneAxis) {
  Node* parent = Node::Create("Parent");
  parent->SetParent(base);
  parent->localPosition = {100, 50, 0};
  parent->localScale = {2, 2, 1};
  Node* card = ImageNode("Card", parent, {40, 60});
  card->localScale = {0.5f, 1, 1};  // a card halfway through its flip
  Node* turned = ImageNode("Turned", base, {40, 60});
  // A quarter turn swaps the sides, so 40 x 60 covers 60 x 40. Sine and cosine are not exact here,
  // hence the tolerance in the checks.
  turned->rotation = 90;
  const DrawList& l = Build();
  // The parent has no graphic and adds no command, so the card comes first.
  const ClipRect c = Bounds(l.commands[0]);
  EXPECT_FLOAT_EQ(c.x1 - c.x0, 40);   // 40 x 0.5 x 2
  EXPECT_FLOAT_EQ(c.y1 - c.y0, 120);  // only x narrows
  EXPECT_FLOAT_EQ((c.x0 + c.x1) / 2, 320 + 100);
  EXPECT_FLOAT_EQ((c.y0 + c.y1) / 2, 568 - 50);  // y up in layout, down in pixels
  const ClipRect t = Bounds(l.commands[1]);
  EXPECT_NEAR(t.x1 - t.x0, 60, 1e-3);
  EXPECT_NEAR(t.y1 - t.y0, 40, 1e-3);
}

TEST_F(DrawListBuilderTest, MasksClipTheirDescendantsAndNestedMasksIntersect) {
  Node* tray = ImageNode("Tray", base, {200, 100});
  // This mask clips its children without being drawn; the inner one keeps the default and draws
  // its own picture too.
  tray->AddComponent<Mask>()->showMaskGraphic = false;
  Node* inner = ImageNode("Inner", tray, {100, 300});
  inner->localPosition = {100, 0, 0};
  inner->AddComponent<Mask>();
  ImageNode("Deep", inner, {10, 10});
  Node* gone = ImageNode("Outside", tray, {10, 10});
  // Far outside the tray, yet it still gets a command: hiding it is left to the clip rectangle.
  gone->localPosition = {500, 0, 0};
  Node* free = ImageNode("Free", base, {10, 10});
  (void)free;
  const DrawList& l = Build();
  // The tray draws nothing itself; inner, deep and the outside one are clipped; free is not.
  ASSERT_EQ(l.commands.size(), 4u);
  // The inner node's own picture is clipped by the tray alone, at 320 - 100 = 220 and 320 + 100 =
  // 420. Its own mask applies only to what is below it.
  const ClipRect tc = l.clips[l.commands[0].clip];
  EXPECT_FLOAT_EQ(tc.x0, 220);
  EXPECT_FLOAT_EQ(tc.x1, 420);
  const ClipRect deep = l.clips[l.commands[1].clip];
  EXPECT_FLOAT_EQ(deep.x0, 370);  // inner spans 370..470, cut at the tray's 420
  EXPECT_FLOAT_EQ(deep.x1, 420);
  EXPECT_FLOAT_EQ(deep.y0, 518);  // the tray's height, not the inner's 300
  // An index of -1 means no clipping, so the masks' effect has to end with their subtree.
  EXPECT_EQ(l.commands[3].clip, -1);
}

TEST_F(DrawListBuilderTest, OutlineDrawsFourOffsetCopiesUnderTheGraphicFadingWithIt) {
  Node* n = ImageNode("Badge", base, {20, 20}, {1, 1, 1, 0.5f});
  auto* o = n->AddComponent<Outline>();
  o->effectColor = {0, 0, 0.25f, 1};
  o->effectDistance = {2, -2};
  Node* label = Node::Create("Label");
  label->SetParent(base);
  label->AddComponent<Text>()->text = "DEAL";
  label->AddComponent<Outline>();
  const DrawList& l = Build();
  // Each graphic takes four outline copies and itself, five commands: the badge has 0 to 4 and the
  // label 5 to 9.
  ASSERT_EQ(l.commands.size(), 10u);
  std::vector<float> xs;
  for (int i = 0; i < 4; ++i) {
    // The outline's alpha is multiplied by the graphic's, 1 x 0.5, so both fade together.
    EXPECT_EQ(ColorOf(l.commands[i]), (Color{0, 0, 0.25f, 0.5f}));
    xs.push_back((Bounds(l.commands[i]).x0 + Bounds(l.commands[i]).x1) / 2 - 320);
  }
  std::sort(xs.begin(), xs.end());
  // Sorted because only the set of offsets matters: two copies go left by 2 and two go right by 2.
  EXPECT_EQ(xs, (std::vector<float>{-2, -2, 2, 2}));
  EXPECT_EQ(ColorOf(l.commands[4]), (Color{1, 1, 1, 0.5f}));  // the badge itself, last
  // Text commands refer to their entry in texts by index, so the index is checked before it is
  // used.
  ASSERT_GE(l.commands[9].text, 0);
  EXPECT_EQ(l.texts[l.commands[9].text].offset, (Vec2{0, 0}));
  EXPECT_EQ(l.texts[l.commands[5].text].offset, (Vec2{1, -1}));
}

TEST_F(DrawListBuilderTest, ButtonsTintOrSwapTheirPictureWhilePressedOrDisabled) {
  Node* tinted = ImageNode("Tinted", base, {10, 10}, {1, 0.5f, 1, 1});
  auto* tb = tinted->AddComponent<Button>();
  Node* swapped = ImageNode("Swapped", base, {10, 10});
  auto* sb = swapped->AddComponent<Button>();
  sb->transition = ButtonTransition::SpriteSwap;
  sb->pressedSprite = Framed(10, 10, 0);
  // The three sprites differ only in their path, which is how the checks below tell them apart.
  sb->pressedSprite->path = "pressed";
  sb->disabledSprite = Framed(10, 10, 0);
  sb->disabledSprite->path = "disabled";
  swapped->image()->sprite = Framed(10, 10, 0);

  Build();
  EXPECT_EQ(ColorOf(list.commands[0]), (Color{1, 0.5f, 1, 1}));
  EXPECT_EQ(list.commands[1].sprite->path, "Images/test/frame");
  tb->pressed = sb->pressed = true;
  Build();
  // The pressed tint multiplies the image's own colour, 1 x 0.784 and 0.5 x 0.784 = 0.392, instead
  // of replacing it.
  EXPECT_FLOAT_EQ(ColorOf(list.commands[0]).r, 0.784f);
  EXPECT_FLOAT_EQ(ColorOf(list.commands[0]).g, 0.392f);
  EXPECT_EQ(list.commands[1].sprite->path, "pressed");
  // Both buttons stay pressed, so this build shows which state takes precedence.
  tb->interactable = sb->interactable = false;  // disabled wins over pressed
  Build();
  EXPECT_FLOAT_EQ(ColorOf(list.commands[0]).a, 0.5f);
  EXPECT_EQ(list.commands[1].sprite->path, "disabled");
}

TEST(TextMarkupTest, SplitsItalicAndSizeSpansAndKeepsUnknownTagsAsText) {
  struct Case {
    std::string markup;
    std::vector<TextSpan> spans;
  };
  // A size of 0 means that no size tag applies. Closing the inner tag of a nested pair brings back
  // the outer state, so the c after the size span is italic again at size 0. An unclosed tag runs
  // to the end. Unknown, stray or malformed tags stay in the text without splitting it, and empty
  // markup gives no spans at all.
  const std::vector<Case> cases = {
      {"FREE<i>!</i>", {{"FREE", false, 0}, {"!", true, 0}}},
      {"<size=65>\xE2\x99\xA0</size> OPTIONS <size=65>\xE2\x99\xA0</size>",
       {{"\xE2\x99\xA0", false, 65}, {" OPTIONS ", false, 0}, {"\xE2\x99\xA0", false, 65}}},
      {"<i>a<size=20>b</size>c</i>", {{"a", true, 0}, {"b", true, 20}, {"c", true, 0}}},
      {"<b>x</b> 1 < 2", {{"<b>x</b> 1 < 2", false, 0}}},
      {"stray</i> <size=abc>", {{"stray</i> <size=abc>", false, 0}}},
      {"<i>open", {{"open", true, 0}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    const auto spans = ParseMarkup(c.markup);
    // Fatal, because the loop indexes both lists by the same position.
    ASSERT_EQ(spans.size(), c.spans.size()) << c.markup;
    for (size_t i = 0; i < spans.size(); ++i) {
      EXPECT_EQ(spans[i].text, c.spans[i].text) << c.markup;
      EXPECT_EQ(spans[i].italic, c.spans[i].italic) << c.markup;
      EXPECT_EQ(spans[i].size, c.spans[i].size) << c.markup;
    }
  }
}

}  // namespace
