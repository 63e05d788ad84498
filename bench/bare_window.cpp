// The least a window program can do, to measure the game's start against: a window of the game's size with the
// game's renderer (accelerated, vsync), two presented frames, then the second frame read back and written to a PNG
// file, as `tumblo --screenshot-after 2` does.
//
//     bare_window OUT.png

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>

namespace {

int Fail(const char* what) {
    std::fprintf(stderr, "bare_window: %s: %s\n", what, SDL_GetError());
    return 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bare_window OUT.png\n");
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        return Fail("cannot start the display");
    }
    SDL_Window* window =
        SDL_CreateWindow("bare window", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 414, 896, SDL_WINDOW_RESIZABLE);
    if (window == nullptr) {
        return Fail("cannot open the window");
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        return Fail("cannot draw in the window");
    }
    int width = 0;
    int height = 0;
    for (int frame = 0; frame < 2; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
        }
        SDL_SetRenderDrawColor(renderer, 40, 120, 200, 255);
        SDL_RenderClear(renderer);
        SDL_GetRendererOutputSize(renderer, &width, &height);
        if (frame == 1) {
            SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
            if (shot == nullptr ||
                SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) != 0 ||
                IMG_SavePNG(shot, argv[1]) != 0) {
                return Fail("cannot save the screenshot");
            }
            SDL_FreeSurface(shot);
        }
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
