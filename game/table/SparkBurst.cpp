#include "SparkBurst.h"

#include <cmath>

#include "GameController.h"
#include "cardorin/Node.h"
#include "cardorin/Platform.h"
#include "cardorin/Random.h"
#include "cardorin/Tween.h"

namespace cardorin {
namespace {

constexpr float kTwoPi = 6.28318530717958f;
constexpr float kFlight = 0.6f;  // seconds a spark flies and fades

float Uniform(float lo, float hi) {
  return GetPlatform().random().Range(lo, hi);
}

}  // namespace

Node* SparkBurst::Instantiate(Node* parent) {
  Resources& resources = GetPlatform().resources();
  if (!parent || !resources.HasEffect(kName)) return nullptr;
  std::shared_ptr<Sprite> spark = resources.LoadSprite(kSparkPicture);
  if (!spark) return nullptr;
  Node* effect = Node::Create(kName);
  effect->size = {0, 0};
  effect->SetParent(parent);
  effect->AddComponent<SparkBurst>()->Burst(spark);
  Destroy(effect, kLifetime);
  return effect;
}

// Sparks spread evenly round the centre, each with a little random spin on its direction,
// distance and size, flying out while they fade and shrink.
void SparkBurst::Burst(const std::shared_ptr<Sprite>& spark) {
  for (int i = 0; i < kSparks; ++i) {
    Node* s = GameController::CreateImage("Spark", spark, {0, 0}, ImageType::Simple);
    s->SetParent(node());
    if (Image* img = s->image()) img->raycastTarget = false;  // never in the way of a tap
    const float scale = Uniform(0.4f, 0.9f);
    s->localScale = {scale, scale, scale};
    const float theta = kTwoPi * (static_cast<float>(i) + Uniform(-0.3f, 0.3f)) / kSparks;
    const float reach = Uniform(70, 130);
    s->AddComponent<Tween>()
        ->MoveBy(kFlight, {reach * std::cos(theta), reach * std::sin(theta), 0}, 0)
        ->FadeOut(kFlight, TweenTarget::Image, 0)
        ->ScaleTo(kFlight, 0, 0);
  }
}

}  // namespace cardorin
