// The baseline of the window's start-up: a bare SDL2 program that opens a window of the same
// size, draws one picture and one text, answers on standard output once that frame is on the
// screen, then writes it as PNG (as the game's `screenshot` does) and quits. With --tick it stays
// and draws the frame again once a second with a count in its text, sleeping in between, until
// it is asked to quit: the baseline of the table at rest with its countdown.
//   bare_window RESOURCES WIDTH HEIGHT PNG [--tick]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const bool tick = argc == 6 && std::string(argv[5]) == "--tick";
  if (argc != 5 && !tick) {
    std::fprintf(stderr, "usage: bare_window RESOURCES WIDTH HEIGHT PNG [--tick]\n");
    return 64;
  }
  const std::string root = argv[1];
  const int w = std::atoi(argv[2]), h = std::atoi(argv[3]);
  if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) return 2;
  IMG_Init(IMG_INIT_PNG);
  SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                        h, SDL_WINDOW_SHOWN);
  SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!r) return 2;
  SDL_Texture* picture = IMG_LoadTexture(r, (root + "/Images/common/popup_bg.png").c_str());
  TTF_Font* font = TTF_OpenFont((root + "/Fonts/Asap-Bold.ttf").c_str(), 32);
  SDL_Surface* glyphs =
      font ? TTF_RenderUTF8_Blended(font, "BLACKJACK PAYS 3 TO 2", {255, 255, 255, 255}) : nullptr;
  SDL_Texture* text = glyphs ? SDL_CreateTextureFromSurface(r, glyphs) : nullptr;

  SDL_SetRenderDrawColor(r, 40, 88, 58, 255);
  SDL_RenderClear(r);
  const SDL_Rect box{w / 10, h / 3, w * 8 / 10, h / 3};
  SDL_RenderCopy(r, picture, nullptr, &box);
  if (glyphs) {
    const SDL_Rect at{(w - glyphs->w) / 2, h / 2 - glyphs->h / 2, glyphs->w, glyphs->h};
    SDL_RenderCopy(r, text, nullptr, &at);
  }
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch);
  SDL_RenderPresent(r);
  std::printf("{\"ok\":true}\n");
  std::fflush(stdout);
  IMG_SavePNG(shot, argv[4]);

  for (int count = 1; tick; ++count) {
    const Uint64 next = SDL_GetTicks64() + 1000;
    SDL_Event e;
    bool quit = false;
    for (Uint64 now; !quit && (now = SDL_GetTicks64()) < next;)
      if (SDL_WaitEventTimeout(&e, static_cast<int>(next - now)) && e.type == SDL_QUIT) quit = true;
    if (quit) break;
    SDL_RenderClear(r);
    SDL_RenderCopy(r, picture, nullptr, &box);
    const std::string caption = "00:29:" + std::to_string(60 - count % 60);
    if (SDL_Surface* g =
            font ? TTF_RenderUTF8_Blended(font, caption.c_str(), {255, 255, 255, 255}) : nullptr) {
      SDL_Texture* t = SDL_CreateTextureFromSurface(r, g);
      const SDL_Rect at{(w - g->w) / 2, h / 2 - g->h / 2, g->w, g->h};
      SDL_RenderCopy(r, t, nullptr, &at);
      SDL_DestroyTexture(t);
      SDL_FreeSurface(g);
    }
    SDL_RenderPresent(r);
  }

  SDL_FreeSurface(shot);
  if (glyphs) SDL_FreeSurface(glyphs);
  if (text) SDL_DestroyTexture(text);
  if (picture) SDL_DestroyTexture(picture);
  if (font) TTF_CloseFont(font);
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(window);
  TTF_Quit();
  IMG_Quit();
  SDL_Quit();
  return 0;
}
