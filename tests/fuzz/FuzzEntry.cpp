// libFuzzer's entry for one target; the build names the target with VARNOCLE_FUZZ_TARGET.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return fuzz::VARNOCLE_FUZZ_TARGET(data, size);
}
