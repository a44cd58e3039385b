#include "GameEntry.h"

#include "Scene.h"

namespace cardorin {

void InstallGame(Scene&) {
  // The table arrives with the game controller; until then the scene is its two containers.
}

}  // namespace cardorin
