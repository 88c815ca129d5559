// Fuzzes the BMP importer with arbitrary bytes.
#include "engine/image/ImageImporterBMP.h"
#include "fuzz/ImageFuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Quor::Image::ImageImporterBMP importer;
    ImageFuzz::importOnce(importer, data, size);
    return 0;
}
