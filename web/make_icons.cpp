// Writes the site's home-screen icons into a folder, all made from the game's own icon
// (app/desktop_icon.h): the build (scripts/web) runs this under node after linking the game.
//
//   node icons.js DIR
#include <cstdio>
#include <string>

#include "app/desktop_icon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: node icons.js DIR\n");
        return 2;
    }
    struct Icon {
        const char* file;
        int size;
        bool fullBleed;
    };
    // The manifest's icons, the maskable one for launchers that cut their own shape, and
    // iOS's home-screen icon (which iOS rounds itself).
    const Icon icons[] = {{"icon-192.png", 192, false},
                          {"icon-512.png", 512, false},
                          {"icon-maskable-512.png", 512, true},
                          {"apple-touch-icon.png", 180, true}};
    for (const Icon& icon : icons) {
        const std::string path = std::string(argv[1]) + "/" + icon.file;
        std::string error;
        if (!quorvell::WriteAppIcon(path, icon.size, error, icon.fullBleed)) {
            std::fprintf(stderr, "icons: %s: %s\n", path.c_str(), error.c_str());
            return 1;
        }
    }
    return 0;
}
