/*
 * Lays a half-transparent sheet with a question and two buttons over the parent and passes the
 * user's choice to a callback. The buttons and a task started on the scene share one closure, and
 * whichever comes first gives the only answer. The setting decides whether the task answers by
 * itself or waits for a tap.
 */
#include "NotificationPermissionSheet.h"

#include <memory>

#include "SandboxSettings.h"
#include "cardorin/Button.h"
#include "cardorin/Image.h"
#include "cardorin/Node.h"
#include "cardorin/Scene.h"
#include "cardorin/Text.h"

namespace cardorin {
namespace {

constexpr char kSetting[] = "notifications_permission";

Node* Box(const std::string& name, Node* parent, Vec2 position, Vec2 size, Color color) {
  Node* n = Node::Create(name);
  n->SetParent(parent);
  n->localPosition = {position.x, position.y, 0};
  n->size = size;
  n->AddComponent<Image>()->color = color;
  return n;
}

Node* Label(const std::string& name, Node* parent, const std::string& text, int size, Color color,
            Vec2 box) {
  Node* n = Node::Create(name);
  n->SetParent(parent);
  n->size = box;
  Text* t = n->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = color;
  t->alignment = TextAnchor::MiddleCenter;
  return n;
}

// With centres at -130 and 130 and a width of 220, the two buttons leave a gap of 40 between them.
void AddAnswerButton(Node* panel, const std::string& name, const std::string& label, float x,
                     Color color, std::function<void()> onClick) {
  Node* b = Box(name, panel, {x, -90}, {220, 76}, color);
  Button* button = b->AddComponent<Button>();
  button->targetGraphic = b->image();
  button->onClick = std::move(onClick);
  Label(name + " Label", b, label, 30, {1, 1, 1, 1}, {220, 76});
}

}  // namespace

Node* NotificationPermissionSheet::Show(Node* parent, SandboxSettings& settings,
                                        Answered answered) {
  // The closure is copied into both buttons and the task; the shared pointer gives all the copies
  // one callback to use up.
  auto once = std::make_shared<Answered>(std::move(answered));
  Node* sheet = Box("NotificationPermission", parent, {0, 0}, parent->size, {0, 0, 0, 0.5f});
  Node* panel = Box("Permission Panel", sheet, {0, 0}, {560, 330}, {0.96f, 0.96f, 0.97f, 1});
  Label("Permission Text", panel, "Allow this app to send you notifications?", 32,
        {0.1f, 0.1f, 0.12f, 1}, {500, 150})
      ->localPosition = {0, 60, 0};
  Ref<Node> ref(sheet);
  auto answer = [once, ref](bool allowed) {
    if (!*once) return;
    // The callback is taken out and the holder set to null by hand, since a moved-from
    // std::function may still hold something. This comes before the call, so a second tap or an
    // answer from inside the callback finds nothing to run.
    Answered callback = std::move(*once);
    *once = nullptr;
    if (ref) Destroy(ref.get());
    callback(allowed);
  };
  AddAnswerButton(panel, "Deny Button", "Don't allow", -130, {0.45f, 0.45f, 0.5f, 1},
                  [answer] { answer(false); });
  AddAnswerButton(panel, "Allow Button", "Allow", 130, {0.1f, 0.45f, 0.9f, 1},
                  [answer] { answer(true); });
  // A sheet that answers by itself lets taps through, so a script's first taps reach the game.
  if (!settings.Is(kSetting, "ask"))
    for (Image* image : sheet->GetComponentsInChildren<Image>()) image->raycastTarget = false;
  // The task keeps a pointer to the settings and reads them on later frames, so they must outlive
  // it.
  sheet->scene()->Start(sheet, AnswerBySetting(&settings, answer));
  return sheet;
}

Task NotificationPermissionSheet::AnswerBySetting(SandboxSettings* settings, Answered answer) {
  // Waits the fixed time first, then for as long as the setting is "ask". Changing it to "granted"
  // while the sheet is up therefore answers true, and any other value counts as a refusal. After a
  // tap the late answer does nothing.
  co_await Seconds{kAutoAnswerSeconds};
  while (settings->Is(kSetting, "ask")) co_await NextFrame{};
  answer(settings->Is(kSetting, "granted"));
}

}  // namespace cardorin
