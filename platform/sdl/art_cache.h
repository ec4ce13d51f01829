#pragma once
// Rasterized pictures kept between runs, in the compositor's form (pixel_image.h). The
// pictures a launch draws first (the logo's flip-book, the scenery's layers) take a tenth of a
// second to rasterize at every start; read back from files they take a read.
//
// A file holds one picture at one pixel size, named and checked by a key made from
// everything that decides its pixels: the picture's shapes, the size, and for text the font
// files. Files belong to one build of the program and of the libraries it runs with
// (`stamp`): the first file written by a build removes every other build's files. A file
// of another build, or one damaged, cut short, emptied or not ours, is not used, and the
// picture is rasterized again and its file written anew. Files are written whole under a
// temporary name and renamed into place (safe_files.h), so two games starting at once never
// read half a file; a directory that cannot be written only means rasterizing every time.
// The sweep removes only regular files of the cache's own name pattern that start with its
// header; links, folders and anything else in the folder are left alone, and a folder that is
// itself a link is never used. The folder holds at most kMaxBytes; deleting it is always safe.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "platform/picture.h"
#include "platform/safe_files.h"
#include "platform/sdl/pixel_image.h"

namespace quorvell {

class FontCache;

// Where a picture's image (its painted part) lies in its whole raster of fullW x fullH
// pixels, and its largest opaque rectangle (image coordinates), as the renderer caches them.
struct ArtPlace {
    PixelRect content, opaque;
    int fullW = 0, fullH = 0;
};

class ArtCache {
  public:
    static constexpr size_t kMaxBytes = size_t(24) << 20;

    // Files go in `directory`, which is made when first needed.
    ArtCache(std::string directory, std::string stamp);

    // The image stored under `key` by this build, and its place; null when there is none
    // to use.
    std::unique_ptr<PixelImage> Load(uint64_t key, ArtPlace& place) const;
    // Keeps the image under `key` for later runs; false when it was not written (the folder
    // is full or cannot be written).
    bool Store(uint64_t key, const PixelImage& image, const ArtPlace& place);

    // The file the art of `key` is kept in.
    std::string PathFor(uint64_t key) const;

  private:
    // What a file of this build says it holds: the key and the build together.
    uint64_t FileKey(uint64_t key) const;
    std::string FileName(uint64_t key) const;
    // The folder, opened once (made when `create`); null when it cannot be used.
    Folder* OpenFolder(bool create) const;
    // Once a run, before its first write: removes other builds' files, totals this build's.
    void Sweep();
    bool OtherBuildsFile(const Folder::Entry& entry) const;

    std::string directory_;
    mutable std::unique_ptr<Folder> folder_;
    std::string prefix_;  // of this build's file names
    uint64_t stampHash_;
    bool swept_ = false;
    size_t bytes_ = 0;  // of this build's files
};

// What decides the pixels of `picture` rasterized at w x h, as a key for ArtCache.
// `fontIdentity` names the font files text is drawn with (FontIdentity); a picture with text
// has no key (0) when it is empty.
uint64_t ArtKey(const Picture& picture, int w, int h, const std::string& fontIdentity);

// The font files of `fonts` (path, size and modification time of each weight); empty when
// they cannot be found.
std::string FontIdentity(FontCache& fonts);

// The program's build stamp joined with one of the shared libraries that take part in making
// pixels (text and SDL: their paths, sizes and modification times), so that an updated text
// library makes the art again; empty when the program's build cannot be told.
std::string ArtBuildStamp(const std::string& programStamp);

}  // namespace quorvell
