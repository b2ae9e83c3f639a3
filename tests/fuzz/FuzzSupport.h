#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// Each fuzz target defines the entry libFuzzer calls with one input; the replay program of the other
// builds calls the same entry with every saved input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

// A broken property is a finding like a crash: the fuzzer keeps the input that broke it.
#define FUZZ_CHECK(condition)                                                                              \
    do {                                                                                                   \
        if (!(condition)) {                                                                                \
            std::fprintf(stderr, "%s:%d: property broken: %s\n", __FILE__, __LINE__, #condition);           \
            std::abort();                                                                                  \
        }                                                                                                  \
    } while (false)

class QString;

// Writes the input as the whole content of the file at `path`, for the targets that read files.
void WriteInputFile(const QString &path, const std::uint8_t *data, std::size_t size);

// The application the widgets and settings need, made once for the whole run and never destroyed:
// fuzzing runs offscreen, without a display.
void EnsureFuzzApplication();
