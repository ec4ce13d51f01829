// libFuzzer target: any bytes handed to the verifier as a recording. It must end with a
// status and one short message, whatever the bytes, and never crash, hang or grow without
// bound (the sanitizers watch); the frame limit is lowered so that each input stays quick.
//
//   build-fuzz/fuzz_recording -max_total_time=600 -dict=fuzz/recording.dict CORPUS fuzz/seeds/recording

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "sim/verify.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out, err;
    quorvell::sim::VerifyOptions options;
    options.maxFrames = 3000;
    const int status = quorvell::sim::Verify(in, out, err, options);
    const std::string said = err.str();
    const bool oneLine = said.empty() || said.find('\n') == said.size() - 1;
    if (status < 0 || status > 2 || out.str().empty() || !oneLine || (status != 0) == said.empty()) {
        std::fprintf(stderr, "status %d, out %s, err %s\n", status, out.str().c_str(), said.c_str());
        std::abort();
    }
    return 0;
}
