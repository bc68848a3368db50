/*
 * Appends a local header and the packed data as members are added, and remembers the entries so
 * that Finish can repeat them in the central directory. Finish comes once, after the last member.
 * Offsets are simply the output's length at that moment, so nothing else may change the string in
 * between. After a false result the output may hold part of an archive and is not to be used.
 */
#include "outside/pack/ZipWriter.h"

#include <zlib.h>

namespace {

void Put16(std::string& out, uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>(value >> 8 & 0xFF);
}

// Low half first, each half low byte first: 0x04034b50 goes out as 50 4B 03 04.
void Put32(std::string& out, uint32_t value) {
    Put16(out, value & 0xFFFF);
    Put16(out, value >> 16);
}

// The fields the local and the central header share, in their order:
// flags through the name's length.
void PutEntryFields(std::string& out, const ZipEntry& entry) {
    Put16(out, entry.flags);
    Put16(out, entry.method);
    Put16(out, entry.dosTime);
    Put16(out, entry.dosDate);
    Put32(out, entry.crc);
    Put32(out, entry.packedSize);
    Put32(out, entry.size);
    // Just the length is written here; the name follows later, since the two headers put different
    // fields between them.
    Put16(out, static_cast<uint32_t>(entry.name.size()));
}

// A raw deflate stream, ended on every path.
class CDeflater {
public:
    CDeflater() {
        // Negative window bits leave out the zlib header and trailer, which a zip member must not
        // have.
        m_ok = deflateInit2(&m_stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    }
    ~CDeflater() {
        if (m_ok) deflateEnd(&m_stream);
    }
    CDeflater(const CDeflater&) = delete;
    CDeflater& operator=(const CDeflater&) = delete;

    bool Deflate(const std::string& data, std::string& packed) {
        if (!m_ok) return false;
        // deflateBound gives the worst-case size for this stream, so a single call with Z_FINISH
        // can complete. It is above zero even for empty data, which still packs to a short stream.
        packed.assign(deflateBound(&m_stream, static_cast<uLong>(data.size())), '\0');
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
        m_stream.avail_in = static_cast<uInt>(data.size());
        m_stream.next_out = reinterpret_cast<Bytef*>(&packed[0]);
        m_stream.avail_out = static_cast<uInt>(packed.size());
        if (deflate(&m_stream, Z_FINISH) != Z_STREAM_END) return false;
        // total_out counts from the stream's start, so one object serves for one member.
        packed.resize(m_stream.total_out);
        return true;
    }

private:
    z_stream m_stream{};
    bool m_ok = false;
};

}  // namespace

void CZipWriter::AddFolder(const std::string& name, uint16_t dosDate, uint16_t dosTime) {
    ZipEntry entry;
    entry.name = name;
    entry.method = zip::kStored;
    entry.dosDate = dosDate;
    entry.dosTime = dosTime;
    // The checksum and sizes stay 0, which matches the empty contents. The name must end in "/"
    // for Finish to mark the entry as a folder.
    AddEntry(entry, std::string());
}

bool CZipWriter::AddFile(const std::string& name, const std::string& data, uint16_t dosDate, uint16_t dosTime) {
    // Zip keeps 0xFFFFFFFF as the mark for a 64-bit size, so the largest size taken is one less;
    // the casts below then lose nothing.
    if (data.size() >= 0xFFFFFFFFu) return false;
    std::string packed;
    if (!CDeflater().Deflate(data, packed)) return false;
    ZipEntry entry;
    entry.name = name;
    entry.method = zip::kDeflated;
    entry.dosDate = dosDate;
    entry.dosTime = dosTime;
    entry.crc = crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    entry.packedSize = static_cast<uint32_t>(packed.size());
    entry.size = static_cast<uint32_t>(data.size());
    AddEntry(entry, packed);
    // Tested after the append, because the next member's offset has to fit in 32 bits too.
    return m_out.size() < 0xFFFFFFFFu;
}

void CZipWriter::AddEntry(ZipEntry entry, const std::string& packed) {
    // Taken before the header is appended, so it points at the signature. The entry is a copy, and
    // the one remembered below carries this offset.
    entry.localOffset = static_cast<uint32_t>(m_out.size());
    Put32(m_out, zip::kLocalSignature);
    Put16(m_out, zip::kVersion);
    PutEntryFields(m_out, entry);
    Put16(m_out, 0);  // no extra field
    m_out += entry.name;
    m_out += packed;
    m_entries.push_back(entry);
}

bool CZipWriter::Finish() {
    // The end record holds the count in 16 bits; the test comes before the directory is written.
    if (m_entries.size() > 0xFFFF) return false;
    const size_t directoryStart = m_out.size();
    for (const ZipEntry& entry : m_entries) {
        Put32(m_out, zip::kCentralSignature);
        Put16(m_out, zip::kVersion);  // made by: MS-DOS attributes, 2.0
        Put16(m_out, zip::kVersion);
        PutEntryFields(m_out, entry);
        Put16(m_out, 0);  // extra field
        Put16(m_out, 0);  // comment
        Put16(m_out, 0);  // disk
        Put16(m_out, 0);  // internal attributes
        Put32(m_out, entry.IsFolder() ? 0x10 : 0x20);  // FILE_ATTRIBUTE_DIRECTORY or _ARCHIVE
        Put32(m_out, entry.localOffset);
        m_out += entry.name;
    }
    // Measured before the end record is appended, as the size covers the central headers alone. A
    // directory from 1500 to 1600 is recorded as size 100, offset 1500.
    const size_t directorySize = m_out.size() - directoryStart;
    if (m_out.size() >= 0xFFFFFFFFu) return false;
    Put32(m_out, zip::kEndSignature);
    Put16(m_out, 0);  // this disk
    Put16(m_out, 0);  // the directory's disk
    // The count on this disk and the count in total, equal in an archive of one part.
    Put16(m_out, static_cast<uint32_t>(m_entries.size()));
    Put16(m_out, static_cast<uint32_t>(m_entries.size()));
    Put32(m_out, static_cast<uint32_t>(directorySize));
    Put32(m_out, static_cast<uint32_t>(directoryStart));
    Put16(m_out, 0);  // no comment
    return true;
}
