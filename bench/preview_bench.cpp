// What the picture preview costs over the conversions it cannot avoid:
// 200 previews through CPicturePreview::LoadFile against the same filter's
// ImportGr and PlayMetaFile called directly on the same files, in one run;
// first files of one type (the filter stays loaded), then two types in
// turn (each preview loads the other filter). The filters are copies in a
// temp folder, registered for ".bmp" and ".wmf" while the run lasts.
#include <windows.h>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include "bench/BenchSupport.h"
#include "framework/Button.h"
#include "framework/Handle.h"
#include "graphics/ImportFilter.h"
#include "graphics/PicturePreview.h"

namespace {

// In the one-type case each of the ten bitmaps comes up 20 times; in the alternating case each of
// the twenty files comes up 10 times.
constexpr int kPreviews = 200;
// Also the range of the seeds, 0 to 9, from which the file contents are computed.
constexpr int kFilesPerType = 10;
// The control id that ties the button made in main to the Attach call on the preview.
constexpr UINT kItem = 100;
constexpr int kSide = 200;
// Ends in a backslash because CRegistration appends the extension directly, giving a subkey such
// as ".bmp".
const char kFiltersKey[] = "SOFTWARE\\Tallmark Software\\Graphic Import Filters\\";

// The string is built from an iterator range, so zero bytes inside the data are kept.
void WriteBytes(const std::string& path, const std::vector<BYTE>& bytes) {
    WriteWholeFile(path, std::string(bytes.begin(), bytes.end()));
}

// Writes the low bytes of value in little-endian order: 300 (0x012C) with size 2 becomes 2C 01.
// The vector must already reach at + size, since nothing is grown here.
void Put(std::vector<BYTE>& bytes, size_t at, DWORD value, size_t size) {
    for (size_t i = 0; i < size; ++i) bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
}

// A 64 x 64 true-colour bitmap file, its colours set by the seed.
std::vector<BYTE> BitmapFile(int seed) {
    // Bitmap rows are padded to a multiple of four bytes. 64 * 3 = 192 already is one, so no
    // padding is needed; another side may need it.
    const int side = 64, stride = side * 3;
    // The vector starts out zeroed, so header fields not set below, compression among them, stay
    // 0. The file is 54 + 192 * 64 = 12342 bytes.
    std::vector<BYTE> bytes(54 + stride * side);
    bytes[0] = 'B';
    bytes[1] = 'M';
    Put(bytes, 2, static_cast<DWORD>(bytes.size()), 4);
    Put(bytes, 10, 54, 4);
    Put(bytes, 14, 40, 4);
    Put(bytes, 18, side, 4);
    Put(bytes, 22, side, 4);
    Put(bytes, 26, 1, 2);
    Put(bytes, 28, 24, 2);
    // Adding 3 keeps the factor above zero for seed 0, which would otherwise give an all-black
    // picture.
    for (size_t i = 54; i < bytes.size(); ++i) bytes[i] = static_cast<BYTE>(i * (seed + 3));
    return bytes;
}

// A placeable metafile of a few shapes, placed by the seed.
std::vector<BYTE> MetafileFile(int seed) {
    HDC dc = CreateMetaFileA(nullptr);
    const CGdiObject brush(CreateSolidBrush(RGB(seed * 20, 100, 200)));
    SelectObject(dc, brush.Get());
    // With seeds up to 9 the last ellipse spans 199 to 250 across and 95 to 135 down, inside the
    // 300 x 150 box written to the header below.
    for (int i = 0; i < 20; ++i) Ellipse(dc, i * 10 + seed, i * 5, i * 10 + 60, i * 5 + 40);
    const CMetafile metafile(CloseMetaFile(dc));
    // The first call only asks for the size of the metafile bits; the second copies them in behind
    // the 22 bytes kept for the placeable header.
    std::vector<BYTE> bytes(22 + GetMetaFileBitsEx(metafile.Get(), 0, nullptr));
    GetMetaFileBitsEx(metafile.Get(), static_cast<UINT>(bytes.size() - 22), bytes.data() + 22);
    Put(bytes, 0, 0x9AC6CDD7, 4);
    Put(bytes, 10, 300, 2);
    Put(bytes, 12, 150, 2);
    Put(bytes, 14, 1440, 2);
    WORD checksum = 0;
    // The checksum is the exclusive-or of the header's first ten words, bytes 0 to 19. It has to
    // be computed after the other fields are set and is stored right behind them.
    for (size_t at = 0; at < 20; at += 2) checksum ^= static_cast<WORD>(bytes[at] | bytes[at + 1] << 8);
    Put(bytes, 20, checksum, 2);
    return bytes;
}

// An owner-drawn button asks its parent to paint it. Passing the request back to the control's
// object lets the preview draw itself; whatever is not taken there gets the default handling.
LRESULT CALLBACK ParentProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_DRAWITEM && AfxReflectDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam))) return TRUE;
    return DefWindowProcA(window, message, wParam, lParam);
}

// A filter's "Path" registered for an extension while it lives; what was
// there before comes back.
class CRegistration {
public:
    CRegistration(const std::string& extension, const std::string& library) : m_key(kFiltersKey + extension) {
        // Has to be found out before Set runs, because Set creates the key and it would then
        // always seem to have existed.
        m_existed = static_cast<bool>(AfxRegOpenKey(HKEY_LOCAL_MACHINE, m_key, KEY_READ));
        char old[MAX_PATH] = {};
        if (m_existed && AfxRegQueryString(AfxRegOpenKey(HKEY_LOCAL_MACHINE, m_key, KEY_READ).Get(), "Path", old, MAX_PATH))
            m_old = old;
        Set(library);
    }
    ~CRegistration() {
        // A key that was there before stays and gets its Path written again; a key made by this
        // object is deleted whole.
        if (m_existed)
            Set(m_old);
        else
            RegDeleteKeyA(HKEY_LOCAL_MACHINE, m_key.c_str());
    }
    // A copy would undo the registration a second time, and too early, when the first of the two
    // is destroyed.
    CRegistration(const CRegistration&) = delete;
    CRegistration& operator=(const CRegistration&) = delete;

private:
    void Set(const std::string& value) const {
        const CRegKey key = AfxRegCreateKey(HKEY_LOCAL_MACHINE, m_key, KEY_SET_VALUE);
        // The length counts the terminating null, which belongs to the data of a REG_SZ value.
        RegSetValueExA(key.Get(), "Path", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                       static_cast<DWORD>(value.size() + 1));
    }
    std::string m_key;
    bool m_existed = false;
    std::string m_old;
};

// One filter loaded by hand, converting and playing as the preview does.
class CDirectFilter {
public:
    explicit CDirectFilter(const std::string& library) : m_module(AfxLoadModule(library)) {
        using GetFilterInfoFn = int(WINAPI*)(short, char*, HGLOBAL*, DWORD);
        const auto getInfo = AfxGetProc<GetFilterInfoFn>(m_module.Get(), "GetFilterInfo");
        m_import = AfxGetProc<CImportFilter::ImportGrFn>(m_module.Get(), "ImportGr");
        // GetFilterInfo is optional here: without it the preference handle stays as constructed,
        // and Ready asks only for ImportGr.
        if (getInfo) getInfo(0, nullptr, m_preference.Out(), 0);
    }
    bool Ready() const { return m_import != nullptr; }

    // Converts and plays into a memory context as big as the preview's area.
    bool Show(const std::string& path, HDC screen) const {
        // The path begins at offset 10, which leaves 130 bytes, so callers must keep it to 129
        // characters plus the terminator.
        BYTE fileBlock[140] = {};
        std::memcpy(fileBlock + 10, path.c_str(), path.size() + 1);
        BYTE pictureBlock[24] = {};
        const CCreatedDC memory(CreateCompatibleDC(screen));
        // The result of the call is not looked at. Success is judged by the metafile handle in
        // pictureBlock, which stays null if the filter writes nothing there.
        m_import(memory.Get(), fileBlock, pictureBlock, m_preference.Get());
        HMETAFILE handle;
        std::memcpy(&handle, pictureBlock, sizeof handle);
        // Wrapped before anything else can return, so that the handle has an owner on every path
        // out.
        const CMetafile metafile(handle);
        if (!metafile) return false;
        LONG rect[4];
        // The rectangle follows directly on a four-byte handle, so this layout holds for a 32-bit
        // build; a wider handle would overlap it.
        std::memcpy(rect, pictureBlock + 4, sizeof rect);
        // Made compatible with the screen and not with the memory context, whose initial bitmap is
        // monochrome and would yield a monochrome one.
        const CGdiObject bitmap(CreateCompatibleBitmap(screen, kSide, kSide));
        // Declared after the bitmap and the context so that it is destroyed first; a bitmap should
        // be out of its context before it is deleted.
        const CSelection selected = AfxSelect(memory.Get(), bitmap.Get());
        // The mapping mode comes first because the extent calls have no effect in a fixed mode
        // such as the default MM_TEXT. The picture's rectangle is then stretched over the whole
        // area: for (0, 0, 300, 150) the point (150, 75) lands on pixel (100, 100).
        SetMapMode(memory.Get(), MM_ANISOTROPIC);
        SetWindowOrgEx(memory.Get(), rect[0], rect[1], nullptr);
        SetWindowExtEx(memory.Get(), rect[2] - rect[0], rect[3] - rect[1], nullptr);
        SetViewportExtEx(memory.Get(), kSide, kSide, nullptr);
        return PlayMetaFile(memory.Get(), metafile.Get()) != FALSE;
    }

private:
    // Declared first and so destroyed last: m_import points into this module, and the preference
    // block obtained from it goes before it does.
    CModule m_module;
    CGlobalMemory m_preference;
    CImportFilter::ImportGrFn m_import = nullptr;
};

// The time and the failed calls of one side over all kPreviews calls.
struct Run {
    double seconds = 0;
    int failures = 0;
};

}  // namespace

int main() {
    const std::string folder = TempPath("pwbench_preview");
    // The result is ignored, since the folder may be left from an earlier run; the copies below
    // overwrite as well.
    CreateDirectoryA(folder.c_str(), nullptr);
    const std::string raster = folder + "\\rasterimport.flt", meta = folder + "\\metaimport.flt";
    if (!CopyFileA((BinFolder() + "rasterimport.flt").c_str(), raster.c_str(), FALSE) ||
        !CopyFileA((BinFolder() + "metaimport.flt").c_str(), meta.c_str(), FALSE)) {
        std::fprintf(stderr, "the filters were not found in the build's bin folder\n");
        return 1;
    }
    std::vector<std::string> bitmaps, metafiles, files;
    for (int i = 0; i < kFilesPerType; ++i) {
        bitmaps.push_back(folder + "\\picture" + std::to_string(i) + ".bmp");
        metafiles.push_back(folder + "\\drawing" + std::to_string(i) + ".wmf");
        WriteBytes(bitmaps.back(), BitmapFile(i));
        WriteBytes(metafiles.back(), MetafileFile(i));
    }
    // Bitmaps take positions 0 to 9 and metafiles 10 to 19; the file lambda below computes its
    // index from this order.
    files = bitmaps;
    files.insert(files.end(), metafiles.begin(), metafiles.end());

    std::printf("%-28s %12s %12s %8s\n", "previews", "preview s", "direct s", "ratio");
    {
        // The enclosing block ends before the clean-up at the bottom, so the registry is restored
        // before the filter copies are deleted. The early returns inside the block restore it too.
        const CRegistration bmp(".bmp", raster), wmf(".wmf", meta);
        WNDCLASSA windowClass{};
        windowClass.lpfnWndProc = ParentProc;
        windowClass.hInstance = GetModuleHandleA(nullptr);
        windowClass.lpszClassName = "PreviewBenchParent";
        RegisterClassA(&windowClass);
        const CWindowHandle parent(CreateWindowA("PreviewBenchParent", "preview", WS_POPUP | WS_VISIBLE, 0, 0,
                                                 kSide + 40, kSide + 40, nullptr, nullptr, nullptr, nullptr));
        // For a child window the menu parameter carries the control id. The button needs no owner
        // here because it is destroyed along with its parent.
        CreateWindowA("BUTTON", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, kSide + 20, kSide + 20, parent.Get(),
                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kItem)), nullptr, nullptr);
        CPicturePreview preview;
        if (!preview.Attach(kItem, parent.Get())) {
            std::fprintf(stderr, "no preview window\n");
            return 1;
        }
        const CWindowDC screen = AfxGetDC(parent.Get());
        // The first conversion of each filter pays for its start; keep it out.
        preview.LoadFile(bitmaps[0]);
        preview.LoadFile(metafiles[0]);

        struct Case {
            const char* name;
            bool alternate;
        };
        for (const Case& c : {Case{"one type (bmp)", false}, Case{"two types in turn", true}}) {
            // The i-th file of a run, and its type (0 bitmap, 1 metafile).
            auto type = [&c](int i) { return c.alternate ? i % 2 : 0; };
            // When alternating, i = 5 gives type 1 and 10 + 5 / 2 % 10 = 12, the third metafile; i
            // = 20 starts again at the first bitmap. A reference is returned so that no string
            // copy enters the timing.
            auto file = [&](int i) -> const std::string& {
                return c.alternate ? files[type(i) * kFilesPerType + i / 2 % kFilesPerType] : bitmaps[i % kFilesPerType];
            };
            Run viaPreview, viaDirect;
            LARGE_INTEGER t0, t1;
            QueryPerformanceCounter(&t0);
            for (int i = 0; i < kPreviews; ++i)
                if (!preview.LoadFile(file(i))) ++viaPreview.failures;
            QueryPerformanceCounter(&t1);
            viaPreview.seconds = Seconds(t0, t1);
            {
                // Loaded only now: a module held here would make the
                // preview's loads of it cheap.
                const CDirectFilter direct[2] = {CDirectFilter(raster), CDirectFilter(meta)};
                if (!direct[0].Ready() || !direct[1].Ready()) {
                    std::fprintf(stderr, "the filters did not load\n");
                    return 1;
                }
                // One untimed conversion each, matching the start-up calls made through the
                // preview before the cases.
                direct[0].Show(bitmaps[0], screen.Get());
                direct[1].Show(metafiles[0], screen.Get());
                QueryPerformanceCounter(&t0);
                for (int i = 0; i < kPreviews; ++i)
                    if (!direct[type(i)].Show(file(i), screen.Get())) ++viaDirect.failures;
                QueryPerformanceCounter(&t1);
                viaDirect.seconds = Seconds(t0, t1);
            }
            // A ratio above 1 is the preview's extra cost: 0.5 s against 0.4 s prints 1.250.
            std::printf("%-28s %12.4f %12.4f %8.3f", c.name, viaPreview.seconds, viaDirect.seconds,
                        viaPreview.seconds / viaDirect.seconds);
            // Failed calls are timed like the others, so a line showing failures does not compare
            // equal work.
            if (viaPreview.failures || viaDirect.failures)
                std::printf("  (%d preview and %d direct failures)", viaPreview.failures, viaDirect.failures);
            std::printf("\n");
        }
    }
    for (const std::string& file : files) DeleteFileA(file.c_str());
    // Everything in the folder has to go, because RemoveDirectoryA removes only an empty one. For
    // a name that does not exist DeleteFileA merely fails.
    for (const char* name : {"rasterimport", "metaimport"}) {
        for (const char* extension : {".flt", ".log", ".ini"}) DeleteFileA((folder + "\\" + name + extension).c_str());
    }
    RemoveDirectoryA(folder.c_str());
    return 0;
}
