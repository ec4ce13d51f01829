#pragma once
// Synthesised clips kept between runs. Making a long clip (the ambient loop) costs tens of
// milliseconds and megabytes of working buffers at every start; read back from a file it
// costs a read. A file belongs to one build of the program (`stamp`): any other build, a
// different clip of the same name, or a damaged or cut file is not used, and the clip is
// made again and its file written anew. Files are written whole under a temporary name and
// renamed into place (safe_files.h), so two games starting at once never read half a file; a
// folder reached through a link, or a file that is a link or anything but a regular file, is
// neither read nor written through (the clip is made each time). Nothing is ever removed.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio_clip.h"

namespace quorvell {

class ClipCache {
  public:
    // Files go in `directory`, which is made when first needed.
    ClipCache(std::string directory, std::string stamp);

    // The clip's samples: the cached ones when this build stored them, otherwise the clip's
    // own (made now), stored for the next run. A silent clip gives no samples.
    std::vector<int16_t> Samples(const AudioClip& clip) const;

    // The file a clip is kept in.
    std::string PathFor(const AudioClip& clip) const;

  private:
    bool Load(const AudioClip& clip, std::vector<int16_t>& samples) const;
    void Store(const AudioClip& clip, const std::vector<int16_t>& samples) const;
    uint64_t KeyFor(const AudioClip& clip) const;
    static std::string FileName(const AudioClip& clip);

    std::string directory_;
    std::string stamp_;
};

// A stamp that changes whenever the running program is rebuilt (its size and modification
// time); empty when the program's file cannot be found.
std::string ProgramBuildStamp();

}  // namespace quorvell
