#pragma once
// What the scene provides at load: the game's controller and the service wrappers.
namespace cardorin {

class Scene;

// Builds the game into a scene whose containers exist; runs the controller's first start-up
// step (the second runs before the first frame).
void InstallGame(Scene& scene);

}  // namespace cardorin
