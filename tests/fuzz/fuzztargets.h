#pragma once

// The fuzz targets: each takes one input, checks what must hold for it and aborts when it
// does not. The libFuzzer programs call them, and so does the test that replays the kept
// inputs.

#include <cstddef>
#include <cstdint>

// The listing of an archive file that holds the bytes.
int fuzzListing(const uint8_t *data, size_t size);
// The detection of the names' charset on raw bytes, and the decoding of names without one:
// the first byte picks the user's language, the rest are two names split at the first zero
// byte.
int fuzzNameCharset(const uint8_t *data, size_t size);
// The command-line parser on UTF-16 code units (little-endian), and the split of a joined
// command line.
int fuzzCommandLine(const uint8_t *data, size_t size);
// One pipe message as the server reads it.
int fuzzPipeRequest(const uint8_t *data, size_t size);
