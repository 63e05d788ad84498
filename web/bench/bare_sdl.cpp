// The bare SDL2 page the game's start is measured against: a window, a renderer, two frames shown, built with the
// same toolchain and libraries. Marks "first-frame" in the page's performance timeline once they are shown.

#include <SDL.h>
#include <emscripten/emscripten.h>

EM_JS(void, MarkFirstFrame, (), { performance.mark('first-frame'); });

int main() {
    SDL_Init(SDL_INIT_VIDEO);
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 414, 896,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    for (int frame = 0; frame < 2; ++frame) {
        SDL_SetRenderDrawColor(renderer, 58, 42, 122, 255);
        SDL_RenderClear(renderer);
        SDL_RenderPresent(renderer);
    }
    MarkFirstFrame();
    return 0;
}
