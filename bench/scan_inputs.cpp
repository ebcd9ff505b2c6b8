#include "bench/scan_inputs.h"

namespace {

constexpr int32_t kTarget = 0x406080;  // blue 0x40, green 0x60, red 0x80

ScanInput MakeInput(int32_t width, int32_t height, int32_t tolerance, bool lastRowMatch) {
    ScanInput input = {std::to_string(width) + "x" + std::to_string(height) + " t=" +
                           std::to_string(tolerance) + (lastRowMatch ? " last row" : " no match"),
                       TestImage(width, height), kTarget, tolerance};
    input.image.Fill(kTarget + tolerance + 1);  // red one beyond its bound
    if (lastRowMatch) input.image.Set(width / 3, height - 1, kTarget);
    return input;
}

}  // namespace

const ScanOrder kScanOrders[2] = {
    {"TopLeft", ScanTopLeft, ScanTopLeftReference},
    {"Center", ScanCenter, ScanCenterReference},
};

int32_t ScanInput::Low(int channel) const {
    return ((color >> (16 - 8 * channel)) & 0xFF) - tolerance;
}

int32_t ScanInput::High(int channel) const {
    return ((color >> (16 - 8 * channel)) & 0xFF) + tolerance;
}

size_t ScanInput::ByteCount() const {
    const PixelSpan span = image.Span();
    return static_cast<size_t>(span.stride) * span.height;
}

std::vector<ScanInput> MakeScanInputs() {
    std::vector<ScanInput> inputs;
    for (auto [width, height] : {std::pair{1920, 1080}, std::pair{640, 480}})
        for (bool lastRowMatch : {false, true})
            for (int32_t tolerance : {0, 25})
                inputs.push_back(MakeInput(width, height, tolerance, lastRowMatch));
    return inputs;
}

uint8_t AbsentByte(const ScanInput& input) {
    bool seen[256] = {};
    const uint8_t* bytes = input.image.Span().bytes;
    for (size_t i = 0; i < input.ByteCount(); ++i) seen[bytes[i]] = true;
    int value = 0;
    while (value < 255 && seen[value]) ++value;
    return static_cast<uint8_t>(value);
}
