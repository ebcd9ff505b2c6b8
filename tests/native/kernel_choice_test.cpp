// The kernel choice: the features read from the processor's words, each
// family's kernel for given features, and on this processor the widest
// kernels it runs (a choice that fell back to the plain kernels everywhere
// would pass every test of the answers, only 20 to 80 times slower).
#include "imaging/kernel_choice.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "tests/support/kernel_levels.h"

namespace {

constexpr uint32_t kSse2 = 1u << 26, kSsse3 = 1u << 9, kPclmul = 1u << 1;
constexpr uint32_t kOsXsave = 1u << 27, kAvx = 1u << 28, kAvx2 = 1u << 5, kVpclmulqdq = 1u << 10;
constexpr uint32_t kLeaf1Wide = kSsse3 | kPclmul | kOsXsave | kAvx;

bool Same(const CpuFeatures& a, const CpuFeatures& b) {
    return a.sse2 == b.sse2 && a.ssse3 == b.ssse3 && a.pclmul == b.pclmul && a.avx2 == b.avx2 &&
           a.vpclmulqdq == b.vpclmulqdq;
}

TEST(KernelChoice, FeaturesFromTheProcessorsWords) {
    const struct {
        const char* what;
        CpuidWords words;
        CpuFeatures features;
    } cases[] = {
        {"nothing", {0, 0, 0, 0, 0}, {false, false, false, false, false}},
        {"SSE2 alone", {0, kSse2, 0, 0, 0}, {true, false, false, false, false}},
        {"everything",
         {kLeaf1Wide, kSse2, kAvx2, kVpclmulqdq, 0x7},
         {true, true, true, true, true}},
        // The system must save the 256-bit registers, and say that it can be asked.
        {"YMM not saved",
         {kLeaf1Wide, kSse2, kAvx2, kVpclmulqdq, 0x3},
         {true, true, true, false, false}},
        {"XMM not saved",
         {kLeaf1Wide, kSse2, kAvx2, kVpclmulqdq, 0x4},
         {true, true, true, false, false}},
        {"no OSXSAVE",
         {kLeaf1Wide & ~kOsXsave, kSse2, kAvx2, kVpclmulqdq, 0x7},
         {true, true, true, false, false}},
        {"no AVX",
         {kLeaf1Wide & ~kAvx, kSse2, kAvx2, kVpclmulqdq, 0x7},
         {true, true, true, false, false}},
        {"VPCLMULQDQ without AVX2",
         {kLeaf1Wide, kSse2, 0, kVpclmulqdq, 0x7},
         {true, true, true, false, false}},
        {"AVX2 without VPCLMULQDQ",
         {kLeaf1Wide, kSse2, kAvx2, 0, 0x7},
         {true, true, true, true, false}},
    };
    for (const auto& c : cases) EXPECT_TRUE(Same(FeaturesOf(c.words), c.features)) << c.what;
}

TEST(KernelChoice, EachFamilyTakesTheWidestKernelTheFeaturesAllow) {
    const CpuFeatures none = {false, false, false, false, false};
    const CpuFeatures sse2 = {true, false, false, false, false};
    const CpuFeatures pclmul = {true, true, true, false, false};
    const CpuFeatures avx2 = {true, true, true, true, false};
    const CpuFeatures all = {true, true, true, true, true};

    const KernelChoice plain = ChooseKernels(none);
    for (const LayoutKernels* k : {&plain.triples, &plain.quads}) {
        EXPECT_EQ(k->scanTopLeft, ScanTopLeftReference);
        EXPECT_EQ(k->scanCenter, ScanCenterReference);
        EXPECT_EQ(k->count, CountColorReference);
        EXPECT_EQ(k->imageSearch.places, PlacesPassingReference);
        EXPECT_EQ(k->imageSearch.rows, RowsWithinReference);
    }
    EXPECT_EQ(plain.crc, Crc32Reference);
    EXPECT_EQ(plain.quadsCrc, QuadsCrc32Reference);

    for (const CpuFeatures& f : {sse2, pclmul, avx2, all}) {
        const KernelChoice k = ChooseKernels(f);
        EXPECT_EQ(k.triples.scanTopLeft, ScanTopLeftSse2);
        EXPECT_EQ(k.triples.scanCenter, ScanCenterSse2);
        EXPECT_EQ(k.triples.count, CountColorSse2);
        EXPECT_EQ(k.triples.imageSearch.places, PlacesPassingSse2);
        EXPECT_EQ(k.triples.imageSearch.rows, RowsWithinSse2);
        EXPECT_EQ(k.quads.imageSearch.rows, RowsWithinSse2);
        EXPECT_EQ(k.quads.scanTopLeft, f.avx2 ? ScanTopLeftAvx2 : ScanTopLeftSse2);
        EXPECT_EQ(k.quads.scanCenter, f.avx2 ? ScanCenterAvx2 : ScanCenterSse2);
        EXPECT_EQ(k.quads.count, f.avx2 ? CountColorAvx2 : CountColorSse2);
        EXPECT_EQ(k.quads.imageSearch.places, f.avx2 ? PlacesPassingAvx2 : PlacesPassingSse2);
        for (const LayoutKernels* layout : {&k.triples, &k.quads}) {
            EXPECT_EQ(layout->imageSearch.count, layout->count);
            EXPECT_EQ(layout->imageSearch.scanTopLeft, layout->scanTopLeft);
            EXPECT_EQ(layout->imageSearch.scanCenter, layout->scanCenter);
        }
    }
    EXPECT_EQ(ChooseKernels(sse2).crc, Crc32Reference);
    EXPECT_EQ(ChooseKernels(pclmul).crc, Crc32Pclmul);
    EXPECT_EQ(ChooseKernels(pclmul).quadsCrc, QuadsCrc32Pclmul);
    EXPECT_EQ(ChooseKernels(avx2).crc, Crc32Pclmul);
    EXPECT_EQ(ChooseKernels(all).crc, Crc32Vpclmul);
    EXPECT_EQ(ChooseKernels(all).quadsCrc, QuadsCrc32Vpclmul);
}

// The processor's features as the compiler's own run-time support reads
// them, which asks the system about the wider registers too.
TEST(KernelChoice, ThisProcessorGetsItsWidestKernels) {
    __builtin_cpu_init();
    const CpuFeatures seen = {
        __builtin_cpu_supports("sse2") != 0, __builtin_cpu_supports("ssse3") != 0,
        __builtin_cpu_supports("pclmul") != 0, __builtin_cpu_supports("avx2") != 0,
        __builtin_cpu_supports("avx2") && __builtin_cpu_supports("vpclmulqdq")};
    EXPECT_TRUE(Same(ThisCpu(), seen));
    const KernelChoice chosen = ChosenKernels();
    const KernelChoice widest = ChooseKernels(seen);
    EXPECT_EQ(chosen.quads.scanTopLeft, widest.quads.scanTopLeft);
    EXPECT_EQ(chosen.quads.scanCenter, widest.quads.scanCenter);
    EXPECT_EQ(chosen.quads.count, widest.quads.count);
    EXPECT_EQ(chosen.quads.imageSearch.places, widest.quads.imageSearch.places);
    EXPECT_EQ(chosen.triples.imageSearch.places, widest.triples.imageSearch.places);
    EXPECT_EQ(chosen.crc, widest.crc);
    EXPECT_EQ(chosen.quadsCrc, widest.quadsCrc);
    // The test machines have SSE2 at least; a choice of the plain kernels
    // there is the fault this test is for.
    EXPECT_NE(chosen.quads.scanTopLeft, ScanTopLeftReference);
    EXPECT_NE(chosen.quads.imageSearch.places, PlacesPassingReference);
}

}  // namespace
