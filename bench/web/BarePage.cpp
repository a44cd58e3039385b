// The baseline of the page's start-up: a bare SDL2 page built by the same toolchain, which fills
// the viewport, draws one picture and one text, and marks that first frame as the game does
// (globalThis.cardorin.ready, firstFrameMs).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <emscripten.h>

// bare-library.js
extern "C" {
void bare_first_frame();
int bare_css_width();
int bare_css_height();
}

namespace {

SDL_Renderer* renderer = nullptr;
SDL_Texture* picture = nullptr;
SDL_Texture* text = nullptr;
int textW = 0, textH = 0;
bool marked = false;

void Frame() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_SetRenderDrawColor(renderer, 40, 88, 58, 255);
  SDL_RenderClear(renderer);
  const SDL_Rect box{w / 10, h / 3, w * 8 / 10, h / 3};
  SDL_RenderCopy(renderer, picture, nullptr, &box);
  const SDL_Rect at{(w - textW) / 2, h / 2 - textH / 2, textW, textH};
  SDL_RenderCopy(renderer, text, nullptr, &at);
  SDL_RenderPresent(renderer);
  if (!marked) {
    marked = true;
    bare_first_frame();
  }
}

}  // namespace

int main() {
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 2;
  IMG_Init(IMG_INIT_PNG);
  SDL_Window* window =
      SDL_CreateWindow("bare", 0, 0, bare_css_width(), bare_css_height(), SDL_WINDOW_ALLOW_HIGHDPI);
  renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!renderer) return 2;
  picture = IMG_LoadTexture(renderer, "/res/popup_bg.png");
  TTF_Font* font = TTF_OpenFont("/res/Asap-Bold.ttf", 64);
  SDL_Surface* glyphs =
      font ? TTF_RenderUTF8_Blended(font, "BLACKJACK PAYS 3 TO 2", {255, 255, 255, 255}) : nullptr;
  if (glyphs) {
    text = SDL_CreateTextureFromSurface(renderer, glyphs);
    textW = glyphs->w;
    textH = glyphs->h;
    SDL_FreeSurface(glyphs);
  }
  emscripten_set_main_loop(Frame, 0, 0);
  return 0;
}
