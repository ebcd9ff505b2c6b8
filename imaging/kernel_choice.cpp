/*
 * Picks one table of kernel functions from the processor's features and sends the public scans,
 * counts, image searches and checksums through it. Pixel work goes by the span's layout, four-byte
 * pixels to one set and the rest to another, while the checksum kernels are shared by both.
 */
#include "imaging/kernel_choice.h"

namespace {

// Chosen as the module starts, before anything can call a kernel: the
// processor does not change while the module is loaded. (A local static's
// guard would bring in the runtime's exceptions.)
const KernelChoice kChosen = ChooseKernels(ThisCpu());

const LayoutKernels& KernelsFor(const PixelSpan& span) {
    return span.pixelBytes == 4 ? ChosenKernels().quads : ChosenKernels().triples;
}

}  // namespace

// Starts from the plain kernels and overwrites them step by step, so a later step wins and
// whatever it leaves alone keeps the earlier choice.
KernelChoice ChooseKernels(const CpuFeatures& f) {
    LayoutKernels plain = {ScanTopLeftReference,
                           ScanCenterReference,
                           CountColorReference,
                           {PlacesPassingReference, RowsWithinReference, CountColorReference,
                            ScanTopLeftReference, ScanCenterReference}};
    if (f.sse2) {
        plain = {
            ScanTopLeftSse2,
            ScanCenterSse2,
            CountColorSse2,
            {PlacesPassingSse2, RowsWithinSse2, CountColorSse2, ScanTopLeftSse2, ScanCenterSse2}};
    }
    KernelChoice choice = {plain, plain, Crc32Reference, QuadsCrc32Reference};
    // Only the four-byte layout changes: PlacesPassingAvx2 steps four bytes a pixel whatever the
    // tests' pixelBytes. The rows kernel stays the one chosen above.
    if (f.avx2) {
        choice.quads.scanTopLeft = ScanTopLeftAvx2;
        choice.quads.scanCenter = ScanCenterAvx2;
        choice.quads.count = CountColorAvx2;
        choice.quads.imageSearch.places = PlacesPassingAvx2;
        // The image search calls its own copies of these, the count to choose telling pixels and
        // the scans for a template of one compared pixel, so they are set here as well.
        choice.quads.imageSearch.count = CountColorAvx2;
        choice.quads.imageSearch.scanTopLeft = ScanTopLeftAvx2;
        choice.quads.imageSearch.scanCenter = ScanCenterAvx2;
    }
    if (f.sse2 && f.ssse3 && f.pclmul) {
        choice.crc = Crc32Pclmul;
        choice.quadsCrc = QuadsCrc32Pclmul;
    }
    // Comes after the narrower checksum step because a processor may meet both conditions, and the
    // last assignment stands. Both pointers change together.
    if (f.avx2 && f.pclmul && f.vpclmulqdq) {
        choice.crc = Crc32Vpclmul;
        choice.quadsCrc = QuadsCrc32Vpclmul;
    }
    return choice;
}

const KernelChoice& ChosenKernels() { return kChosen; }

ScanResult ScanTopLeft(const PixelSpan& span, const ChannelWindow& window) {
    return KernelsFor(span).scanTopLeft(span, window);
}

ScanResult ScanCenter(const PixelSpan& span, const ChannelWindow& window, CenterPoint center) {
    return KernelsFor(span).scanCenter(span, window, center);
}

int64_t CountSpanColor(const PixelSpan& span, int32_t color, int32_t tolerance) {
    return KernelsFor(span).count(span, color, tolerance);
}

ScanResult FindImageTopLeft(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance) {
    return FindImageTopLeftWith(KernelsFor(span).imageSearch, span, image, tolerance);
}

ScanResult FindImageCenter(const PixelSpan& span, const ImageTemplate& image, int32_t tolerance,
                           CenterPoint center) {
    return FindImageCenterWith(KernelsFor(span).imageSearch, span, image, tolerance, center);
}

uint32_t Crc32(uint32_t crc, const uint8_t* bytes, size_t count) {
    return ChosenKernels().crc(crc, bytes, count);
}

uint32_t PixelChecksum(const PixelSpan& span) {
    return ChecksumWith(span, ChosenKernels().crc, ChosenKernels().quadsCrc);
}
