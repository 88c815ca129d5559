// Fuzzes the TGA importer with arbitrary bytes.
#include "engine/image/ImageImporterTGA.h"
#include "fuzz/ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Quor::Image::ImageImporterTGA importer;
    ImageFuzz::importOnce(importer, data, size);
    return 0;
}
