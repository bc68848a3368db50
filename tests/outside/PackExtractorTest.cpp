// The pack programs as a user and packinstall meet them: packmake makes a
// pack from a folder, and the pack, started in a folder of its own, unpacks
// there under its "tty" window.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <mutex>
#include <random>
#include <thread>
#include <vector>
#include "framework/Handle.h"
#include "outside/pack/FileBytes.h"
#include "outside/pack/ZipWriter.h"
#include "tests/support/Process.h"
#include "tests/support/TestFiles.h"
#include "tests/support/UiRobot.h"

namespace {

// The generator is seeded with a fixed number, so a call with the same size and seed gives the
// same bytes on every run. Random bytes hardly compress, which keeps a packed member about as
// large as its source.
std::string Noise(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string data(size, '\0');
    for (char& c : data) c = static_cast<char>(random());
    return data;
}

const char kScript[] = "[Install]\r\nNum=1\r\n1=quote.fods,$PWFavoritesDir\\quote.fods\r\n";

// A folder for a test: src holds what is packed, run is where the pack runs.
struct PackFolders {
    // Members are initialised in the order they are declared, and src and run are built from
    // temp.Folder(), so temp has to stay first.
    CTempFile temp{"pack.exe"};
    std::string src = temp.Folder() + "\\src";
    std::string run = temp.Folder() + "\\run";
    // src and run lie side by side: a listing of run shows what the pack left there and none of
    // the sources, and a member named ..\x.txt would land one level up, in temp's folder.
    PackFolders() {
        CreateDirectoryA(src.c_str(), nullptr);
        CreateDirectoryA(run.c_str(), nullptr);
    }
};

// The files below a folder, relative, sorted, folders with a backslash.
std::vector<std::string> ListTree(const std::string& folder, const std::string& prefix = "") {
    std::vector<std::string> names;
    WIN32_FIND_DATAA data;
    const CFindHandle find(FindFirstFileA((folder + "\\*").c_str(), &data));
    // A folder that cannot be searched gives an empty list, the same as one with nothing in it.
    if (!find) return names;
    do {
        const std::string name = data.cFileName;
        // Following these two entries would send the recursion round in the same folder or up out
        // of it.
        if (name == "." || name == "..") continue;
        if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            names.push_back(prefix + name + "\\");
            for (const std::string& below : ListTree(folder + "\\" + name, prefix + name + "\\")) names.push_back(below);
        } else {
            names.push_back(prefix + name);
        }
    } while (FindNextFileA(find.Get(), &data));
    // The search returns names in whatever order the file system keeps them. Sorting makes two
    // trees comparable as plain vectors.
    std::sort(names.begin(), names.end());
    return names;
}

// Returns packmake's exit code, 0 when the pack was made. Both paths are quoted because a pack's
// name may hold a space, as in Office Pack.exe.
int MakePackOf(const std::string& folder, const std::string& output) {
    return RunProgram(BinPath("packmake.exe"), "\"" + folder + "\" \"" + output + "\"");
}

// A pack of chosen members in a chosen order, as another pack maker might
// write it: the extractor followed by the archive.
std::string CraftPack(const std::vector<std::pair<std::string, std::string>>& members) {
    // The checks here are EXPECT and not ASSERT because a fatal assertion can only stand in a
    // function that returns void. After a failure the pack is still returned and the test goes on
    // with it.
    std::string pack;
    EXPECT_TRUE(ReadWholeFile(BinPath("packextract.exe"), pack));
    // The writer appends to the string that already holds the extractor, so the archive follows
    // the program without a separate joining step.
    CZipWriter writer(pack);
    for (const auto& m : members) EXPECT_TRUE(writer.AddFile(m.first, m.second, 0x5A21, 0x6000));
    EXPECT_TRUE(writer.Finish());
    return pack;
}

// The pack started as packinstall starts it: its working folder is the
// folder it sits in.
class CPackProcess {
public:
    // The pack must be given with its folder, since the working folder is cut from the path at the
    // last backslash. If the process cannot be created, m_process stays empty and Started() tells
    // the test so.
    explicit CPackProcess(const std::string& pack) {
        const std::string folder = pack.substr(0, pack.find_last_of('\\'));
        // CreateProcessA takes the command line as a non-const pointer, so it gets a string of its
        // own. The quotes keep a path with spaces in one piece.
        std::string commandLine = "\"" + pack + "\"";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        if (!CreateProcessA(pack.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(),
                            &startup, &started))
            return;
        // The thread handle is not used, but it is ours to close; the wrapper does that when the
        // constructor ends.
        const CKernelHandle thread(started.hThread);
        m_process = CKernelHandle(started.hProcess);
        m_id = started.dwProcessId;
    }
    // A failed ASSERT leaves the test while the pack may still be waiting for its WM_CLOSE. The
    // wait of 0 ms merely asks whether the process is alive, and if so it is ended here, before
    // the folder objects declared earlier in the test are destroyed.
    ~CPackProcess() {
        if (m_process && WaitForSingleObject(m_process.Get(), 0) == WAIT_TIMEOUT) TerminateProcess(m_process.Get(), 99);
    }
    CPackProcess(const CPackProcess&) = delete;
    CPackProcess& operator=(const CPackProcess&) = delete;

    bool Started() const { return static_cast<bool>(m_process); }
    DWORD Id() const { return m_id; }
    // Gives the exit code, or -1 when the process is still running after the timeout. A test can
    // therefore also expect -1 to show that the pack has not ended. Call it after Started()
    // returned true.
    int Wait(DWORD timeoutMs) {
        DWORD code = static_cast<DWORD>(-1);
        if (WaitForSingleObject(m_process.Get(), timeoutMs) != WAIT_OBJECT_0) return -1;
        GetExitCodeProcess(m_process.Get(), &code);
        return static_cast<int>(code);
    }

private:
    CKernelHandle m_process;
    DWORD m_id = 0;
};

// EnumWindows hands its callback a single LPARAM, so the process looked for and the window found
// travel together in this struct.
struct TtySearch {
    DWORD processId;
    HWND found;
};

// TRUE asks for the next window, FALSE ends the enumeration at the first match. EnumWindows itself
// then returns FALSE as well, which is why TtyWindowOf looks at found and not at that result.
BOOL CALLBACK FindTty(HWND window, LPARAM data) {
    auto* search = reinterpret_cast<TtySearch*>(data);
    if (ui::ProcessOf(window) != search->processId || ui::ClassName(window) != "tty") return TRUE;
    search->found = window;
    return FALSE;
}

// The process's top-level window of class "tty", or null.
HWND TtyWindowOf(DWORD processId) {
    TtySearch search{processId, nullptr};
    EnumWindows(FindTty, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::string TitleOf(HWND window) {
    // The zeroed buffer reads as an empty title if no text is delivered. A title longer than 255
    // characters is cut, since the last place is for the terminator.
    wchar_t title[256] = {};
    InternalGetWindowText(window, title, 256);  // never waits for a busy window
    std::string narrow;
    // Each wide character is cut down to one byte, which keeps ASCII titles such as the ones
    // compared here unchanged.
    for (const wchar_t* p = title; *p; ++p) narrow += static_cast<char>(*p);
    return narrow;
}

// Watches the process's "tty" window from a second thread and records each
// title it shows, in order.
class CTitleWatch {
public:
    explicit CTitleWatch(DWORD processId) : m_id(processId), m_thread([this] { Watch(); }) {}
    // The thread works on this object's members, so it has to be told to stop and then joined
    // before they go away.
    ~CTitleWatch() {
        m_stop = true;
        m_thread.join();
    }
    // Returns a copy made under the lock, because the watching thread may be adding a title at the
    // same moment.
    std::vector<std::string> Titles() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_titles;
    }
    HWND Window() const { return m_window.load(); }

private:
    // The title is polled, not notified: one that is shown and replaced between two looks leaves
    // no trace. A test that expects a title must make it last longer than the pause of about a
    // millisecond.
    void Watch() {
        while (!m_stop) {
            const HWND window = TtyWindowOf(m_id);
            if (window) {
                m_window = window;
                const std::string title = TitleOf(window);
                std::lock_guard<std::mutex> lock(m_mutex);
                // Repeated looks at one title count once: A, A, B, B is kept as A, B. A title that
                // comes back after another is recorded again, so A, B, A stays three entries.
                if (m_titles.empty() || m_titles.back() != title) m_titles.push_back(title);
            }
            Sleep(1);
        }
    }

    DWORD m_id;
    std::atomic<bool> m_stop{false};
    std::atomic<HWND> m_window{nullptr};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_titles;
    // Declared last so that it starts last: Watch() uses the flag, the mutex and the list at once,
    // and they must exist by then.
    std::thread m_thread;
};

// Looks at least once, then every 20 ms, for a title equal to the whole text. Null means that the
// time ran out, also when the process ended long before.
HWND WaitForTitle(DWORD processId, const std::string& title, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    do {
        const HWND window = TtyWindowOf(processId);
        if (window && TitleOf(window) == title) return window;
        Sleep(20);
    } while (GetTickCount() - start < timeoutMs);
    return nullptr;
}

// The extractor retitles its window just before setup.ini is renamed into
// place (so that packinstall cannot miss the title): wait for the script.
bool WaitForScript(const std::string& folder) {
    const DWORD start = GetTickCount();
    while (!FileExists(folder + "\\setup.ini")) {
        if (GetTickCount() - start > 5000) return false;
        Sleep(20);
    }
    return true;
}

// A file that is missing leaves the zeroed struct, so its time is 0. Two missing files would then
// look equally old, and a caller needs a further check against a real time.
FILETIME WrittenTime(const std::string& path) {
    WIN32_FILE_ATTRIBUTE_DATA data{};
    GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data);
    return data.ftLastWriteTime;
}

// Joins the two halves into one count of 100 ns steps, 10000000 to the second. The high half is
// widened before the shift, since a 32-bit value cannot be shifted by 32: high 1 and low 5 give
// 4294967301.
ULONGLONG Ticks(const FILETIME& time) { return static_cast<ULONGLONG>(time.dwHighDateTime) << 32 | time.dwLowDateTime; }

TEST(PackExtractor, UnpacksWhatTheMakerPackedWithItsSubFolders) {
    PackFolders f;
    WriteFileText(f.src + "\\setup.ini", kScript);
    WriteFileText(f.src + "\\quote.fods", "<office:document/>");
    // CreateDirectoryA makes just the last folder of a path, so sub has to come before sub\deeper.
    CreateDirectoryA((f.src + "\\sub").c_str(), nullptr);
    CreateDirectoryA((f.src + "\\sub\\deeper").c_str(), nullptr);
    CreateDirectoryA((f.src + "\\empty").c_str(), nullptr);
    WriteFileText(f.src + "\\sub\\notes.txt", "notes\r\n");
    // Besides the nesting, the tree holds the members that are easy to lose or spoil: data that
    // hardly compresses, a file of zero bytes, and a folder with nothing in it.
    WriteFileText(f.src + "\\sub\\deeper\\noise.bin", Noise(50000, 3));
    WriteFileText(f.src + "\\sub\\deeper\\nothing.txt", "");
    const std::string pack = f.run + "\\samplepack.exe";
    ASSERT_EQ(0, MakePackOf(f.src, pack));

    CPackProcess process(pack);
    ASSERT_TRUE(process.Started());
    const HWND window = WaitForTitle(process.Id(), "Finished - samplepack", 20000);
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(WaitForScript(f.run));

    // The pack was started inside run, so the result is the source tree plus the pack itself. The
    // list is sorted again because the added name went to its end.
    std::vector<std::string> expected = ListTree(f.src);
    expected.push_back("samplepack.exe");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, ListTree(f.run));
    for (const std::string& name : ListTree(f.src)) {
        // A folder has no contents to compare; its presence was checked with the list above.
        if (name.back() == '\\') continue;
        SCOPED_TRACE(name);
        EXPECT_EQ(ReadFileText(f.src + "\\" + name), ReadFileText(f.run + "\\" + name));
    }
    // SendMessageA returns after the window has handled the message, so the wait that follows
    // covers just the end of the process.
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, process.Wait(10000));
}

TEST(PackExtractor, ShowsItsNameWhileItWorksThenFinishedAndClosesOnWmClose) {
    PackFolders f;
    WriteFileText(f.src + "\\setup.ini", kScript);
    // Enough to unpack that the window shows its first title for a while.
    WriteFileText(f.src + "\\big.bin", Noise(8 << 20, 5));
    const std::string pack = f.run + "\\Office Pack.exe";
    ASSERT_EQ(0, MakePackOf(f.src, pack));

    CPackProcess process(pack);
    ASSERT_TRUE(process.Started());
    // Started as soon as the process exists: the first title has to be seen while the unpacking
    // still runs.
    CTitleWatch watch(process.Id());
    const HWND window = WaitForTitle(process.Id(), "Finished - Office Pack", 20000);
    ASSERT_NE(nullptr, window);
    // A search by class and title alone, with no process given, has to reach this same window.
    EXPECT_EQ(window, FindWindowA("tty", "Finished - Office Pack"));
    // The title was seen by this thread; the watch needs a moment of its own to record it before
    // the lists are compared.
    Sleep(50);
    EXPECT_EQ((std::vector<std::string>{"Office Pack", "Finished - Office Pack"}), watch.Titles());

    // The window waits for its WM_CLOSE, as packinstall sends it.
    EXPECT_EQ(-1, process.Wait(500));
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, process.Wait(10000));
    EXPECT_FALSE(IsWindow(window));
}

TEST(PackExtractor, FilesKeepThePackedTimeSoTwoUnpackingsAreEqualInAge) {
    PackFolders f;
    WriteFileText(f.src + "\\setup.ini", kScript);
    WriteFileText(f.src + "\\quote.fods", "<office:document/>");
    // An old file, as a template installed long ago would be.
    {
        // The file is opened without sharing, so the handle must be closed before packmake reads
        // it. The enclosing block sees to that.
        const CFileHandle old(CreateFileA((f.src + "\\quote.fods").c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                                          FILE_ATTRIBUTE_NORMAL, nullptr));
        // The third field is the day of the week, which SystemTimeToFileTime ignores; the day of
        // the month is the fourth.
        SYSTEMTIME when{2020, 3, 0, 14, 10, 20, 30, 0};
        FILETIME time{};
        SystemTimeToFileTime(&when, &time);
        SetFileTime(old.Get(), nullptr, nullptr, &time);
    }
    const std::string pack = f.temp.Folder() + "\\timed.exe";
    ASSERT_EQ(0, MakePackOf(f.src, pack));
    ULONGLONG times[2] = {};
    for (ULONGLONG& time : times) {
        // Each round unpacks in a fresh folder from a copy with the same name, so the window title
        // stays the same and no file of the first round is there in the second.
        CTempFile run("timed.exe");
        ASSERT_TRUE(CopyFileA(pack.c_str(), run.c_str(), FALSE));
        CPackProcess process(run.Path());
        ASSERT_TRUE(process.Started());
        const HWND window = WaitForTitle(process.Id(), "Finished - timed", 20000);
        ASSERT_NE(nullptr, window);
        time = Ticks(WrittenTime(run.Folder() + "\\quote.fods"));
        SendMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(0, process.Wait(10000));
    }
    // Equal times alone would also pass if both files were missing, with 0 and 0; the two bounds
    // below rule that out.
    EXPECT_EQ(times[0], times[1]);
    // The zip format keeps even seconds.
    const ULONGLONG original = Ticks(WrittenTime(f.src + "\\quote.fods"));
    // The unpacked time may be earlier than the original by less than two seconds, which is
    // 20000000 steps. An original at second 31 comes back as 30: 10000000 steps earlier, within
    // both bounds.
    EXPECT_LE(times[0], original);
    EXPECT_GT(times[0] + 20000000ULL, original);
}

// The names that appear in a folder tree while the watch runs, in order.
class CFolderWatch {
public:
    // Backup semantics are what lets CreateFileA open a folder, and overlapped mode lets
    // Appeared() wait with a time limit. All sharing is allowed so that the pack can create and
    // rename files meanwhile.
    explicit CFolderWatch(const std::string& folder)
        : m_folder(CreateFileA(folder.c_str(), FILE_LIST_DIRECTORY, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                               nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OVERLAPPED, nullptr)),
          m_event(CreateEventA(nullptr, TRUE, FALSE, nullptr)) {
        // Recording begins here, so the watch has to be built before the process whose files it
        // should see.
        Arm();
    }
    // False when the folder could not be opened or Windows did not accept the request.
    bool Watching() const { return m_armed; }
    // What appeared so far: the changes collected until none came for a
    // moment.
    std::vector<std::string> Appeared() {
        // Each turn takes one finished batch and asks for the next, until a second passes without
        // one. Windows keeps collecting changes for the open folder between two requests, so what
        // happens while a batch is read is delivered with the next.
        std::vector<std::string> names;
        while (m_armed && WaitForSingleObject(m_event.Get(), 1000) == WAIT_OBJECT_0) {
            DWORD bytes = 0;
            if (!GetOverlappedResult(m_folder.Get(), &m_overlapped, &bytes, FALSE)) break;
            // The loop leaves by its break, as bytes does not change. A finished request with zero
            // bytes carries no records, which happens when there were too many changes to hold,
            // and is skipped.
            for (size_t at = 0; bytes;) {
                const auto* info = reinterpret_cast<const FILE_NOTIFY_INFORMATION*>(m_buffer + at);
                // A file written under another name and then renamed into place counts from the
                // moment it has its final name.
                if (info->Action == FILE_ACTION_ADDED || info->Action == FILE_ACTION_RENAMED_NEW_NAME) {
                    std::string name;
                    // FileNameLength counts bytes, two for each character, and the name has no
                    // terminator: quote.fods has 20 bytes and takes 10 turns. Names below a
                    // subfolder come with it, as in sub\notes.txt.
                    for (DWORD i = 0; i < info->FileNameLength / 2; ++i) name += static_cast<char>(info->FileName[i]);
                    names.push_back(name);
                }
                if (!info->NextEntryOffset) break;
                // The offset counts from the current record, not from the start of the buffer, and
                // 0 marks the last record.
                at += info->NextEntryOffset;
            }
            Arm();
        }
        return names;
    }

private:
    // Asks for the next batch. The buffer is used again, so the names of the previous batch must
    // have been copied out before this call.
    void Arm() {
        ResetEvent(m_event.Get());
        m_overlapped = OVERLAPPED{};
        m_overlapped.hEvent = m_event.Get();
        m_armed = m_folder && ReadDirectoryChangesW(m_folder.Get(), m_buffer, sizeof m_buffer, TRUE,
                                                    FILE_NOTIFY_CHANGE_FILE_NAME | FILE_NOTIFY_CHANGE_DIR_NAME,
                                                    nullptr, &m_overlapped, nullptr);
    }

    CFileHandle m_folder;
    CKernelHandle m_event;
    // Windows writes into this and m_buffer while a request is pending, so the object has to stay
    // where it is in memory.
    OVERLAPPED m_overlapped{};
    // The records begin with DWORD fields, and ReadDirectoryChangesW requires a buffer aligned for
    // them.
    alignas(DWORD) char m_buffer[16384];
    bool m_armed = false;
};

TEST(PackExtractor, WritesTheScriptAfterEveryOtherFileWhateverTheArchiveOrder) {
    PackFolders f;
    const std::string pack = f.run + "\\ordered.exe";
    // The script is the first member on purpose: an extractor that simply followed the archive
    // would write it first, and the comparison at the end would fail.
    std::string bytes = CraftPack({{"setup.ini", kScript}, {"quote.fods", "<q/>"}, {"sub\\notes.txt", "n"}});
    WriteFileText(pack, bytes);
    // Set up after the pack was written, so the pack's own file is not among the names, and before
    // it is started.
    CFolderWatch watch(f.run);
    ASSERT_TRUE(watch.Watching());
    CPackProcess process(pack);
    ASSERT_TRUE(process.Started());
    const HWND window = WaitForTitle(process.Id(), "Finished - ordered", 20000);
    ASSERT_NE(nullptr, window);
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, process.Wait(10000));
    // Read after the process has ended, when no further file can appear.
    const std::vector<std::string> appeared = watch.Appeared();
    const auto script = std::find(appeared.begin(), appeared.end(), "setup.ini");
    ASSERT_NE(appeared.end(), script) << ::testing::PrintToString(appeared);
    for (const char* other : {"quote.fods", "sub\\notes.txt"}) {
        SCOPED_TRACE(other);
        const auto it = std::find(appeared.begin(), appeared.end(), other);
        ASSERT_NE(appeared.end(), it) << ::testing::PrintToString(appeared);
        // Positions in the list stand for the order in time. With quote.fods, sub, sub\notes.txt,
        // setup.ini the script is at 3 and the others at 0 and 2.
        EXPECT_LT(it - appeared.begin(), script - appeared.begin()) << ::testing::PrintToString(appeared);
    }
}

TEST(PackExtractor, AFileItCannotWriteLeavesNoScript) {
    PackFolders f;
    const std::string pack = f.run + "\\blocked.exe";
    WriteFileText(pack, CraftPack({{"setup.ini", kScript}, {"quote.fods", "<q/>"}}));
    // Another program holds the file with no sharing.
    const CFileHandle held(CreateFileA((f.run + "\\quote.fods").c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                       FILE_ATTRIBUTE_NORMAL, nullptr));
    ASSERT_TRUE(held);
    CPackProcess process(pack);
    ASSERT_TRUE(process.Started());
    // No window has to be closed here: the pack ends by itself, with 3 for a file it could not
    // write.
    EXPECT_EQ(3, process.Wait(20000));
    EXPECT_EQ((std::vector<std::string>{"blocked.exe", "quote.fods"}), ListTree(f.run));
}

TEST(PackExtractor, ATextFileOrACutPackUnpacksNothing) {
    PackFolders f;
    WriteFileText(f.src + "\\setup.ini", kScript);
    WriteFileText(f.src + "\\quote.fods", "<office:document/>");
    const std::string whole = f.temp.Folder() + "\\whole.exe";
    ASSERT_EQ(0, MakePackOf(f.src, whole));
    const std::string bytes = ReadFileText(whole);
    // A zip ends with a record of at least 22 bytes. Ten bytes less leave that record incomplete,
    // 200 less remove it altogether, and the bare extractor has no archive behind it.
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"cut at the end", bytes.substr(0, bytes.size() - 10)},
        {"cut in the middle of the archive", bytes.substr(0, bytes.size() - 200)},
        {"the extractor alone", ReadFileText(BinPath("packextract.exe"))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CTempFile run("broken.exe");
        WriteFileText(run.Path(), c.bytes);
        CPackProcess process(run.Path());
        ASSERT_TRUE(process.Started());
        // The code 1 stands for a pack without a readable archive, apart from 2 for a refused name
        // and 3 for a failed write in the other tests.
        EXPECT_EQ(1, process.Wait(20000));
        EXPECT_EQ((std::vector<std::string>{"broken.exe"}), ListTree(run.Folder()));
    }
    // A text file does not even start: packinstall then reports that the
    // files could not be extracted.
    CTempFile run("notes.exe");
    WriteFileText(run.Path(), "This is not a pack.\r\n");
    CPackProcess process(run.Path());
    // Either result is accepted: no process at all, or one that ends with a code other than 0. The
    // folder must stay as it was in both.
    if (process.Started()) {
        EXPECT_NE(0, process.Wait(20000));
    }
    EXPECT_EQ((std::vector<std::string>{"notes.exe"}), ListTree(run.Folder()));
}

TEST(PackExtractor, AMemberNamedOutsideTheFolderIsRefusedAndNothingIsWritten) {
    // Steps up with both kinds of slash, a step up hidden behind a subfolder, a drive, and a path
    // from the root of the current drive.
    const char* hostile[] = {"..\\x.txt", "../x.txt", "sub\\..\\..\\x.txt", "C:\\x.txt", "\\x.txt"};
    for (const char* name : hostile) {
        SCOPED_TRACE(name);
        PackFolders f;
        const std::string pack = f.run + "\\hostile.exe";
        // The bad name stands between two good ones. An extractor that checked each name just
        // before writing it would already have left quote.fods, so the listing shows that names
        // are checked before the first write.
        WriteFileText(pack, CraftPack({{"quote.fods", "<q/>"}, {name, "escaped"}, {"setup.ini", kScript}}));
        CPackProcess process(pack);
        ASSERT_TRUE(process.Started());
        EXPECT_EQ(2, process.Wait(20000));
        EXPECT_EQ((std::vector<std::string>{"hostile.exe"}), ListTree(f.run));
        // This is where the names that climb one level out of run would arrive.
        EXPECT_FALSE(FileExists(f.temp.Folder() + "\\x.txt"));
        EXPECT_FALSE(FileExists("C:\\x.txt"));
    }
}

TEST(PackMaker, RefusesAFolderWithoutAScript) {
    PackFolders f;
    WriteFileText(f.src + "\\quote.fods", "<office:document/>");
    const std::string pack = f.temp.Folder() + "\\noscript.exe";
    EXPECT_EQ(1, MakePackOf(f.src, pack));
    EXPECT_FALSE(FileExists(pack));
    // With the output path left out, packmake answers 2, so a wrong call can be told from a folder
    // without a script, which gives 1.
    EXPECT_EQ(2, RunProgram(BinPath("packmake.exe"), "\"" + f.src + "\""));
}

}  // namespace

namespace {

// Where the independent unzip check expects the folder and its pack, when
// it runs this test.
std::string CheckFolder() {
    // The value gets a drive put before it, so it has to be an absolute path without one:
    // /tmp/check becomes Z:/tmp/check. Without the variable the result is empty.
    const char* folder = std::getenv("PACK_CHECK_DIR");
    return folder ? std::string("Z:") + folder : std::string();
}

TEST(PackMaker, PacksAFolderWithSubFoldersForAnyZipTool) {
    PackFolders f;
    // Without the variable the test works in its own temporary folder and still checks the pack's
    // beginning.
    const std::string base = CheckFolder().empty() ? f.temp.Folder() : CheckFolder();
    const std::string src = base + "\\src";
    // The result is not looked at, since src may be there already: PackFolders has made it when
    // base is the temporary folder.
    CreateDirectoryA(src.c_str(), nullptr);
    CreateDirectoryA((src + "\\sub").c_str(), nullptr);
    CreateDirectoryA((src + "\\sub\\deeper").c_str(), nullptr);
    CreateDirectoryA((src + "\\empty").c_str(), nullptr);
    WriteFileText(src + "\\setup.ini", kScript);
    WriteFileText(src + "\\quote.fods", "<office:document/>\r\n");
    // Three kinds of content for the packer: a long run of one letter that shrinks well, noise
    // that does not, and an empty file.
    WriteFileText(src + "\\sub\\notes.txt", std::string(3000, 'n') + "\r\n");
    WriteFileText(src + "\\sub\\deeper\\noise.bin", Noise(40000, 11));
    WriteFileText(src + "\\sub\\deeper\\nothing.txt", "");
    const std::string pack = base + "\\check-pack.exe";
    ASSERT_EQ(0, MakePackOf(src, pack));
    // The pack begins with the extractor program, whole.
    const std::string extractor = ReadFileText(BinPath("packextract.exe"));
    // Just the first extractor.size() bytes are compared. A pack shorter than that gives a shorter
    // string and fails too.
    EXPECT_EQ(extractor, ReadFileText(pack).substr(0, extractor.size()));
}

}  // namespace

namespace {

TEST(PackExtractor, TheBuildsSamplePackUnpacksItsScriptAndTemplates) {
    const std::string maker = BinPath("packmake.exe");
    // The samples folder is found from the programs' folder, one level up and then down, so the
    // test does not depend on the working folder.
    const std::string sample = maker.substr(0, maker.find_last_of('\\')) + "\\..\\samples\\sample-pack.exe";
    ASSERT_TRUE(FileExists(sample)) << sample;
    // The sample is run from a copy in a folder of its own, which leaves the samples folder
    // untouched and makes the exact listing below possible.
    CTempFile run("sample-pack.exe");
    ASSERT_TRUE(CopyFileA(sample.c_str(), run.c_str(), FALSE));
    CPackProcess process(run.Path());
    ASSERT_TRUE(process.Started());
    const HWND window = WaitForTitle(process.Id(), "Finished - sample-pack", 20000);
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(WaitForScript(run.Folder()));
    EXPECT_EQ((std::vector<std::string>{"quote.fods", "readme.txt", "sample-pack.exe", "setup.ini", "timesheet.fods"}),
              ListTree(run.Folder()));
    const std::string script = run.Folder() + "\\setup.ini";
    // One value from each of three sections, to see that the script arrived readable from its
    // start to its later parts.
    EXPECT_EQ("5", IniValue(script, "Install", "Num"));
    EXPECT_EQ("$PWTemplatePack,Penwell 4.0", IniValue(script, "Symbols", "1"));
    EXPECT_EQ("$InstallDir,HKEY_LOCAL_MACHINE,Software\\Tallmark Software\\Penwell\\4.0,InstallDir",
              IniValue(script, "Reg Symbols", "1"));
    SendMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(0, process.Wait(10000));
}

}  // namespace
