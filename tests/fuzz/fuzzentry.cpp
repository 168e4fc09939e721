// The libFuzzer program of one target, named by ARCPANE_FUZZ_TARGET.

#include "fuzztargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return ARCPANE_FUZZ_TARGET(data, size);
}
