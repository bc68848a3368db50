/*
 * Finds the zip end record by searching backwards, lists the central directory in front of it, and
 * unpacks single members on request. ReadDirectory must succeed before ReadData is called, because
 * it sets the directory's start and the shift that turn a stored offset into a position in the
 * bytes.
 */
#include "outside/pack/ZipReader.h"

#include <zlib.h>

namespace {

// Little-endian: the bytes 50 4B give 0x4B50. Going through unsigned char keeps a byte of 0x80 or
// more from spreading sign bits over the result. The caller must know that both bytes exist.
uint16_t U16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1]) << 8);
}

uint32_t U32(const std::string& b, size_t at) { return U16(b, at) | static_cast<uint32_t>(U16(b, at + 2)) << 16; }

// A raw deflate stream, ended on every path.
class CInflater {
public:
    // Negative window bits ask zlib for raw deflate data, as zip members hold it, without the zlib
    // header and trailer.
    CInflater() { m_ok = inflateInit2(&m_stream, -MAX_WBITS) == Z_OK; }
    ~CInflater() {
        if (m_ok) inflateEnd(&m_stream);
    }
    CInflater(const CInflater&) = delete;
    CInflater& operator=(const CInflater&) = delete;

    bool Inflate(const char* packed, size_t packedSize, std::string& out, size_t size) {
        if (!m_ok) return false;
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed));
        m_stream.avail_in = static_cast<uInt>(packedSize);
        // One byte more than expected, so a longer stream shows as an error.
        std::string spare(size + 1, '\0');
        m_stream.next_out = reinterpret_cast<Bytef*>(&spare[0]);
        m_stream.avail_out = static_cast<uInt>(spare.size());
        // The whole input and output are given at once, so anything but a finished stream of
        // exactly the expected size is a failure; out is then left as it was.
        if (inflate(&m_stream, Z_FINISH) != Z_STREAM_END || m_stream.total_out != size) return false;
        out = spare.substr(0, size);
        return true;
    }

private:
    z_stream m_stream{};
    bool m_ok = false;
};

}  // namespace

bool CZipReader::ReadDirectory() {
    m_entries.clear();
    const size_t total = m_bytes.size();
    if (total < zip::kEndSize) return false;
    // The end record is the last thing in the file, after at most a 64 KB
    // comment; its comment length must reach exactly to the end.
    size_t end = total - zip::kEndSize;
    const size_t lowest = end > 0xFFFF ? end - 0xFFFF : 0;
    for (;; --end) {
        if (U32(m_bytes, end) == zip::kEndSignature && end + zip::kEndSize + U16(m_bytes, end + 20) == total) break;
        if (end == lowest) return false;
    }
    const uint16_t count = U16(m_bytes, end + 10);
    const uint32_t directorySize = U32(m_bytes, end + 12);
    const uint32_t directoryOffset = U32(m_bytes, end + 16);
    // An archive split over several disks is refused: both disk numbers must be 0 and the two
    // member counts equal.
    if (U16(m_bytes, end + 4) != 0 || U16(m_bytes, end + 6) != 0 || U16(m_bytes, end + 8) != count) return false;
    // The first test keeps the subtraction from wrapping, the second keeps the shift from going
    // below zero.
    if (directorySize > end || end - directorySize < directoryOffset) return false;
    m_directoryStart = end - directorySize;
    // With a directory found at 1500 but recorded at 500, the archive's offsets count from its own
    // start and the shift is 1000. Offsets counted from the start of the file give 0.
    m_shift = m_directoryStart - directoryOffset;

    size_t at = m_directoryStart;
    for (uint16_t i = 0; i < count; ++i) {
        if (end - at < zip::kCentralHeaderSize || U32(m_bytes, at) != zip::kCentralSignature) return false;
        ZipEntry entry;
        entry.flags = U16(m_bytes, at + 8);
        entry.method = U16(m_bytes, at + 10);
        entry.dosTime = U16(m_bytes, at + 12);
        entry.dosDate = U16(m_bytes, at + 14);
        entry.crc = U32(m_bytes, at + 16);
        entry.packedSize = U32(m_bytes, at + 20);
        entry.size = U32(m_bytes, at + 24);
        const size_t nameLength = U16(m_bytes, at + 28);
        const size_t rest = nameLength + U16(m_bytes, at + 30) + U16(m_bytes, at + 32);
        entry.localOffset = U32(m_bytes, at + 42);
        // Checked before the name is taken and the position moves on, so the position stays at or
        // below the end record and the unsigned subtraction in the next round cannot wrap.
        if (end - at - zip::kCentralHeaderSize < rest) return false;
        entry.name = m_bytes.substr(at + zip::kCentralHeaderSize, nameLength);
        m_entries.push_back(entry);
        at += zip::kCentralHeaderSize + rest;
    }
    return true;
}

bool CZipReader::ReadData(const ZipEntry& entry, std::string& data) const {
    data.clear();
    if (entry.flags & zip::kEncrypted) return false;
    // A member's header and data must both lie before the central directory, which bounds the
    // reads below.
    const size_t local = entry.localOffset + m_shift;
    if (local > m_directoryStart || m_directoryStart - local < zip::kLocalHeaderSize ||
        U32(m_bytes, local) != zip::kLocalSignature)
        return false;
    // The name and extra lengths come from the local header, as its extra field can differ from
    // the central one. The sizes come from the central entry.
    const size_t start = local + zip::kLocalHeaderSize + U16(m_bytes, local + 26) + U16(m_bytes, local + 28);
    if (start > m_directoryStart || m_directoryStart - start < entry.packedSize) return false;
    const char* packed = m_bytes.data() + start;
    if (entry.method == zip::kStored) {
        if (entry.packedSize != entry.size) return false;
        data.assign(packed, entry.size);
    } else if (entry.method == zip::kDeflated) {
        if (!CInflater().Inflate(packed, entry.packedSize, data, entry.size)) return false;
    } else {
        return false;
    }
    // The data is already filled in when the checksum fails, so a caller may use it only after
    // true.
    return crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())) == entry.crc;
}
