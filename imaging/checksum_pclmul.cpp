// The CRC folded sixty-four bytes at a time in registers of sixteen bytes
// (crc_folding.h), of bytes and of four-byte pixels' colour bytes. Buffers
// short of one fold go by table.
#include "imaging/checksum.h"
#include "imaging/crc_folding.h"

uint32_t Crc32Pclmul(uint32_t crc, const uint8_t* bytes, size_t count) {
    if (count < 64) return Crc32Reference(crc, bytes, count);
    return ~CarryByFolding(~crc, bytes, count);
}

uint32_t QuadsCrc32Pclmul(uint32_t crc, const uint8_t* pixels, size_t count) {
    if (count < 64) return QuadsCrc32Reference(crc, pixels, count);
    return ~CarryPixelsByFolding(~crc, pixels, count);
}
