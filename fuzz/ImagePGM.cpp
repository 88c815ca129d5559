// Fuzzes the PGM importer with arbitrary bytes.
#include "engine/image/ImageImporterPGM.h"
#include "fuzz/ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Quor::Image::ImageImporterPGM importer;
    ImageFuzz::importOnce(importer, data, size);
    return 0;
}
