/* The baseline for the desktop figures: a program linked with the same libraries as the
   game's window (SDL2, FreeType, zlib) that opens a window of the given size the way the game
   does (no compose table, no GL texture behind the window surface), fills it once, presents
   and waits. */
#include <SDL.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include <stdio.h>
#include <stdlib.h>
#include <zlib.h>

int main(int argc, char** argv) {
    int w = argc > 1 ? atoi(argv[1]) : 540, h = argc > 2 ? atoi(argv[2]) : 960;
    FT_Library fonts;
    setenv("XCOMPOSEFILE", "/dev/null", 0);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    if (FT_Init_FreeType(&fonts) != 0) return 1;
    (void)zlibVersion();
    SDL_Window* window = SDL_CreateWindow("empty", SDL_WINDOWPOS_UNDEFINED,
                                          SDL_WINDOWPOS_UNDEFINED, w, h, 0);
    if (!window) return 1;
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 20, 60, 40));
    SDL_UpdateWindowSurface(window);
    fprintf(stderr, "first-picture\n");
    SDL_Event e;
    while (SDL_WaitEvent(&e))
        if (e.type == SDL_QUIT) break;
    SDL_DestroyWindow(window);
    FT_Done_FreeType(fonts);
    SDL_Quit();
    return 0;
}
