// How many pixels of a span lie near a colour. No Windows types.
#pragma once

#include <cstdint>

#include "imaging/color_scan.h"

// The pixels whose blue, green and red each lie within `tolerance` of the
// 0xBBGGRR `color`'s (bits 24 and up ignored), as MakeChannelWindow's bounds
// say: 255 or more counts every pixel, a negative tolerance none.
typedef int64_t (*CountKernel)(const PixelSpan& span, int32_t color, int32_t tolerance);

// One pixel at a time: the fallback, and the measure of the other.
int64_t CountColorReference(const PixelSpan& span, int32_t color, int32_t tolerance);

// The same count sixteen bytes at a time. Only for a processor with SSE2.
int64_t CountColorSse2(const PixelSpan& span, int32_t color, int32_t tolerance);

// The same 32 bytes at a time (three-byte pixels: the reference). Only for a
// processor with AVX2.
int64_t CountColorAvx2(const PixelSpan& span, int32_t color, int32_t tolerance);

// The count the commands use: the kernel kernel_choice.h chose for this
// processor.
int64_t CountSpanColor(const PixelSpan& span, int32_t color, int32_t tolerance);
