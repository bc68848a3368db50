/*
 * Checks that Windows metafiles load from bytes in memory and from the program's own resources,
 * with or without a placeable header in front. Hand-made variations of one small rectangle
 * metafile fix the status, extents and handle expected for sound and damaged input. Separate tests
 * compare the bits held by the handle, reload into a handle already in use, and look at drawn
 * pixels. A seeded loop then damages real metafiles at random and asks that status and handle
 * agree, and that whatever loads also plays.
 */
#include <gtest/gtest.h>

#include <random>
#include "graphics/MetafileResource.h"
#include "tests/graphics/Canvas.h"
#include "tests/graphics/MetafileFixtures.h"
#include "tests/graphics/MetafileIds.h"

namespace {

// Neither the black of the default pen nor the white of the default brush, so a pixel still of
// this colour was not drawn on.
const COLORREF kMarker = RGB(1, 2, 3);

// Rectangle(100, 100, 200, 150) with the default black pen and white brush.
Bytes PlainRectangle() { return MetafileOf({MetaRecord(META_RECTANGLE, {150, 200, 100, 100})}); }

// Keeps the first size bytes and leaves the header's own size field alone, so the header then
// claims more than is there.
Bytes Cut(Bytes bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

// Offset 6 is the metafile header's total size, counted in 16-bit words. The bytes must start with
// that header, so a placeable header has to be added after this call, not before.
Bytes WithSize(Bytes bytes, DWORD words) {
    PutDword(bytes, 6, words);
    return bytes;
}

Bytes WithWord(Bytes bytes, size_t at, WORD value) {
    PutWord(bytes, at, value);
    return bytes;
}

// The filler is not zero, so bytes read by mistake could not pass for zeroed data.
Bytes WithTail(Bytes bytes, size_t extra) {
    bytes.resize(bytes.size() + extra, 0xEE);
    return bytes;
}

// One input and all that loading it must give. Failing cases carry a zero rectangle, because the
// extents are checked on failure too.
struct BytesCase {
    const char* name;
    Bytes data;
    PictureStatus status;
    RECT extents;
};

std::vector<BytesCase> Cases() {
    const Bytes plain = PlainRectangle();
    const DWORD words = static_cast<DWORD>(plain.size() / 2);  // 19
    const Bytes placeable = WithPlaceableHeader(plain, -10, -20, 300, 400);
    const RECT none{};
    // The plain metafile is 38 bytes: an 18-byte header, a 14-byte rectangle record and a 6-byte
    // end record. So 32 bytes, or 16 words, stop exactly after the rectangle, while 12 words stop
    // inside it. Doubled in 32 bits, 2^31 words would wrap to 0 bytes, which a careless length
    // check would accept. The record's size is a double word at byte 18: zeroing both halves gives
    // a record that a walk could never step past, and 60 words reach far beyond the 19 present.
    return {
        {"plain", plain, kPictureOk, none},
        {"placeable, its rectangle signed", placeable, kPictureOk, {-10, -20, 300, 400}},
        {"bytes after the size are not read", WithTail(plain, 10), kPictureOk, none},
        {"size ending on a record, no end record", WithSize(Cut(plain, 32), 16), kPictureOk, none},
        {"empty", {}, kPictureNoPicture, none},
        {"header cut short", Cut(plain, 17), kPictureNoPicture, none},
        {"placeable header alone", Cut(placeable, 22), kPictureNoPicture, none},
        {"placeable header cut short", Cut(placeable, 12), kPictureNoPicture, none},
        {"placeable, metafile header cut short", Cut(placeable, 30), kPictureNoPicture, none},
        {"size one word too big", WithSize(plain, words + 1), kPictureNoPicture, none},
        {"size far too big", WithSize(plain, 0xFFFFFFFF), kPictureNoPicture, none},
        {"size of 2^31 words", WithSize(plain, 0x80000000), kPictureNoPicture, none},
        {"size zero", WithSize(plain, 0), kPictureNoPicture, none},
        {"size smaller than the header", WithSize(plain, 8), kPictureNoPicture, none},
        {"size cutting a record", WithSize(plain, 12), kPictureNoPicture, none},
        {"short resource: all of it claimed, part there", Cut(plain, 24), kPictureNoPicture, none},
        {"placeable, size too big", WithPlaceableHeader(WithSize(plain, words + 1), 0, 0, 1, 1),
         kPictureNoPicture, none},
        {"record of size zero", WithWord(WithWord(plain, 18, 0), 20, 0), kPictureNoPicture, none},
        {"record running past the end", WithWord(plain, 18, 60), kPictureNoPicture, none},
        {"header size not nine words", WithWord(plain, 2, 8), kPictureNoPicture, none},
        {"unknown metafile type", WithWord(plain, 0, 3), kPictureNoPicture, none},
    };
}

// Plays into a canvas; true when the player reported success.
bool Plays(HMETAFILE metafile) {
    // A new canvas for each play keeps one metafile's drawing state from affecting the next.
    CCanvas canvas(300, 300, kMarker);
    return PlayMetaFile(canvas.Dc(), metafile) != FALSE;
}

TEST(MetafileFromBytes, TableOfMadeBytes) {
    for (const BytesCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        const CGuardedBytes data(c.data);
        CMetafile metafile;
        // Starts as neither zero nor a listed result, so a load that left the extents unwritten
        // would fail the comparison below.
        RECT extents{1, 1, 1, 1};
        EXPECT_EQ(MetafileFromBytes(data.Data(), data.Size(), metafile, extents), c.status);
        EXPECT_EQ(Describe(extents), Describe(c.extents));
        EXPECT_EQ(static_cast<bool>(metafile), c.status == kPictureOk);
        if (metafile) {
            EXPECT_TRUE(Plays(metafile.Get()));
        }
    }
}

TEST(MetafileFromBytes, HandleHoldsTheMetafileAfterThePlaceableHeader) {
    const Bytes plain = PlainRectangle();
    const Bytes placeable = WithPlaceableHeader(plain, 0, 0, 10, 10);
    CMetafile metafile;
    RECT extents;
    ASSERT_EQ(MetafileFromBytes(placeable.data(), placeable.size(), metafile, extents), kPictureOk);
    // With no buffer the call only returns the size in bytes; the second call copies the bits.
    // Equality with the plain bytes shows that the 22 bytes of placeable header are not part of
    // what the handle holds.
    Bytes held(GetMetaFileBitsEx(metafile.Get(), 0, nullptr));
    ASSERT_EQ(held.size(), plain.size());
    GetMetaFileBitsEx(metafile.Get(), static_cast<UINT>(held.size()), held.data());
    EXPECT_EQ(held, plain);
}

TEST(MetafileFromBytes, NoDataNoPicture) {
    CMetafile metafile;
    RECT extents;
    EXPECT_EQ(MetafileFromBytes(nullptr, 100, metafile, extents), kPictureNoPicture);
    EXPECT_FALSE(metafile);
}

TEST(MetafileFromBytes, AFailedLoadLeavesNoOldHandle) {
    const Bytes plain = PlainRectangle();
    CMetafile metafile;
    RECT extents;
    ASSERT_EQ(MetafileFromBytes(plain.data(), plain.size(), metafile, extents), kPictureOk);
    // Ten bytes are fewer than the 18 of the header, so this load fails, and the handle from the
    // successful load above must be gone.
    EXPECT_EQ(MetafileFromBytes(plain.data(), 10, metafile, extents), kPictureNoPicture);
    EXPECT_FALSE(metafile);
}

struct ResourceCase {
    const char* name;
    HMODULE module;
    UINT id;
    PictureStatus status;
    RECT extents;
};

TEST(LoadMetafileResource, StatusAndExtentsPerResource) {
    const HMODULE self = GetModuleHandleA(nullptr);
    // The null module uses an ID that does exist in the program, so its status can come only from
    // the module. A resource that is found but damaged gives a different status from one that is
    // not there.
    const ResourceCase cases[] = {
        {"plain", self, IDM_PLAIN, kPictureOk, {}},
        {"placeable", self, IDM_PLACEABLE, kPictureOk, {-10, -20, 300, 400}},
        {"truncated", self, IDM_TRUNCATED, kPictureNoPicture, {}},
        {"missing", self, IDM_MISSING, kPictureResourceNotFound, {}},
        {"no module", nullptr, IDM_PLAIN, kPictureBadSource, {}},
    };
    for (const ResourceCase& c : cases) {
        SCOPED_TRACE(c.name);
        CMetafile metafile;
        RECT extents{1, 1, 1, 1};
        EXPECT_EQ(LoadMetafileResource(c.module, c.id, metafile, extents), c.status);
        EXPECT_EQ(Describe(extents), Describe(c.extents));
        EXPECT_EQ(static_cast<bool>(metafile), c.status == kPictureOk);
    }
}

TEST(LoadMetafileResource, ThePictureDraws) {
    CMetafile metafile;
    RECT extents;
    ASSERT_EQ(LoadMetafileResource(GetModuleHandleA(nullptr), IDM_PLACEABLE, metafile, extents), kPictureOk);
    CCanvas canvas(300, 300, kMarker);
    ASSERT_TRUE(PlayMetaFile(canvas.Dc(), metafile.Get()));
    EXPECT_EQ(canvas.Pixel(100, 100), RGB(0, 0, 0));        // the pen's corner
    EXPECT_EQ(canvas.Pixel(150, 125), RGB(255, 255, 255));  // the brush inside
    EXPECT_EQ(canvas.Pixel(250, 125), kMarker);             // outside, untouched
}

// Real metafiles, truncated, with bytes flipped, or lying about their own
// size or a record's: never a crash, never a read past the data, a status
// of 0 or 7, and a handle that plays whenever it is 0.
TEST(MetafileFromBytes, SeededMutationsOfRealMetafiles) {
    // The generator's sequence is fixed by the C++ standard, and plain remainders are used instead
    // of library distributions, so a round number from a failure leads back to the same mutation
    // as long as the samples and the order of the draws stay the same.
    const unsigned seed = 20261221;
    std::mt19937 random(seed);
    std::vector<Bytes> samples = SampleMetafiles();
    // The count is taken before the loop because the vector grows inside it; testing
    // samples.size() would never end. Each sample ends up present both plain and placeable.
    for (size_t i = 0, n = samples.size(); i < n; ++i) samples.push_back(WithPlaceableHeader(samples[i], 0, 0, 300, 300));
    for (int round = 0; round < 12000; ++round) {
        const size_t sample = random() % samples.size();
        Bytes data = samples[sample];
        // A placeable header starts with the byte 0xD7 and is 22 bytes long. Offsets into the
        // metafile proper are counted from start.
        const size_t start = data.size() > 22 && data[0] == 0xD7 ? 22 : 0;
        std::string how;
        switch (random() % 5) {
        case 0:
            // The remainder is below the old size, so at least one byte goes, and the result may
            // be empty.
            data.resize(random() % data.size());
            how = "truncated to " + std::to_string(data.size());
            break;
        case 1:
            for (int flips = 1 + random() % 3; flips > 0; --flips) {
                const size_t at = random() % data.size();
                // The mask is 1 to 255, never 0, so each flip really changes its byte.
                data[at] ^= static_cast<BYTE>(1 + random() % 255);
                how += "flip@" + std::to_string(at) + " ";
            }
            break;
        case 2: {
            // Half the sizes span all 32 bits. The rest stay below the byte count, near the true
            // word count: for 38 bytes they run from 0 to 37, around the real 19.
            const DWORD words = random() % 2 ? static_cast<DWORD>(random()) : static_cast<DWORD>(random() % (data.size()));
            PutDword(data, start + 6, words);
            how = "size " + std::to_string(words);
            break;
        }
        // Takes both 3 and 4, so record sizes are damaged in two rounds of five. The offsets are
        // found in the undamaged metafile without its placeable header, hence start is added back.
        default: {
            std::vector<size_t> offsets(RecordOffsets(Bytes(data.begin() + start, data.end())));
            const size_t at = start + offsets[random() % offsets.size()];
            // Two times in three the size is under 64 words, which often lands inside the data and
            // makes the next record start at the wrong place.
            const DWORD words = random() % 3 ? random() % 64 : static_cast<DWORD>(random());
            PutDword(data, at, words);
            how = "record@" + std::to_string(at) + " size " + std::to_string(words);
            break;
        }
        }
        SCOPED_TRACE("seed " + std::to_string(seed) + " round " + std::to_string(round) + " sample " +
                     std::to_string(sample) + ": " + how);
        const CGuardedBytes guarded(data);
        CMetafile metafile;
        RECT extents;
        const PictureStatus status = MetafileFromBytes(guarded.Data(), guarded.Size(), metafile, extents);
        ASSERT_TRUE(status == kPictureOk || status == kPictureNoPicture) << status;
        ASSERT_EQ(static_cast<bool>(metafile), status == kPictureOk);
        if (metafile) {
            ASSERT_TRUE(Plays(metafile.Get()));
        }
    }
}

}  // namespace
