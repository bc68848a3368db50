// The browser control's page reader: a table of pages and what it reads
// of them, links resolved against file: addresses and plain paths, the
// addresses it can reach, pages loaded from files (missing, huge, binary),
// and seeded random pages that must never crash or hang it.
#include <windows.h>
#include <gtest/gtest.h>
#include <iostream>
#include <random>
#include <string>
#include <vector>
#include "outside/webctl/Address.h"
#include "outside/webctl/PageReader.h"
#include "outside/webctl/PageSource.h"
#include "framework/Text.h"
#include "tests/support/TestFiles.h"

namespace {

// A page as lines: "title: ...", one line per block ("h1: ", "p: ",
// "li: "), then "link: text -> address" and "img: alt".
std::vector<std::wstring> Describe(const Page& page) {
    std::vector<std::wstring> lines;
    // A page without a title gives no title line, so a title wrongly found shows up as an extra
    // line.
    if (!page.title.empty()) lines.push_back(L"title: " + page.title);
    for (const PageBlock& block : page.blocks) {
        std::wstring kind = block.kind == BlockKind::Heading ? L"h" + std::to_wstring(block.level)
                            : block.kind == BlockKind::ListItem ? L"li"
                                                                : L"p";
        lines.push_back(kind + L": " + block.Text());
    }
    // Links and pictures come after the blocks, so the lines show their order among themselves but
    // not their place in the text. A picture without alternative text still gives an "img: " line.
    for (const PageLink& link : page.links) lines.push_back(L"link: " + link.text + L" -> " + link.address);
    for (const std::wstring& alt : page.images) lines.push_back(L"img: " + alt);
    return lines;
}

// Makes one string of the lines, so that a failure prints both pages in full and a missing or
// extra line is seen in its place.
std::wstring Joined(const std::vector<std::wstring>& lines) {
    std::wstring text;
    for (const auto& line : lines) text += line + L"\n";
    return text;
}

const wchar_t kBase[] = L"file:///C:/news/index.html";

// The page's bytes are a plain C string and so can't hold a zero byte; the random test below
// covers those.
struct PageCase {
    const char* name;
    const char* html;
    std::vector<std::wstring> expected;
};

// Pages with their expected lines, good markup beside bad. A numeric entity works without its
// semicolon, so "&#X42 " gives B, but a name must end there: "&amp " gives an ampersand while
// "&ampx" stays as written. A "<" that starts no tag is text, as in "1 < 2" and "<3", whereas "</
// p>" is dropped. An h7 is no heading and reads as a paragraph. The split literal in the control
// character row stops the hex escape from taking in the letter after it.
const PageCase kPages[] = {
    {"a whole page",
     "<html><head><title>Tallmark News</title></head><body><h1>Hello</h1><p>First <b>bold</b> words.</p>"
     "<ul><li>One</li><li>Two</li></ul></body></html>",
     {L"title: Tallmark News", L"h1: Hello", L"p: First bold words.", L"li: One", L"li: Two"}},
    {"entities",
     "<p>a &amp; b &lt;c&gt; &#233; &#x41; &#X42 &copy; &amp &unknown; &#; &ampx &quot;q&quot;</p>",
     {L"p: a & b <c> \u00e9 A B \u00a9 & &unknown; &#; &ampx \"q\""}},
    {"numbers out of range", "<p>&#0;&#xD800;&#99999999;&#x1F600;</p>", {L"p: \ufffd\ufffd\ufffd\U0001F600"}},
    {"script and style skipped",
     "<p>a<script>document.write('<p>x</p>')</script>b</p><style>p { color: red }</style><p>c</p>",
     {L"p: ab", L"p: c"}},
    {"unclosed script hides the rest", "<p>shown</p><script>var x = '<p>not</p>';", {L"p: shown"}},
    {"comments", "<p>a<!-- hidden <p>text</p> -->b</p><!-- never closed <p>gone</p>", {L"p: ab"}},
    {"declarations", "<!DOCTYPE html><?xml version='1.0'?><p>x</p>", {L"p: x"}},
    {"unclosed tags", "<h2>Head<p>para<li>item", {L"h2: Head", L"p: para", L"li: item"}},
    {"stray end tags", "</b></p></li><p>x</b></a>y</p></div>", {L"p: xy"}},
    {"whitespace collapsed", "<p>  a \r\n\t b  </p>\n\n<p>\n</p>", {L"p: a b"}},
    {"line breaks", "<p>a<br>b<br/>c</p>", {L"p: a\nb\nc"}},
    {"pre keeps its lines", "<pre>a  b\nc</pre>", {L"p: a  b\nc"}},
    {"headings of each level", "<h1>1</h1><h3>3</h3><h6>6</h6><h7>7</h7>",
     {L"h1: 1", L"h3: 3", L"h6: 6", L"p: 7"}},
    {"a list item holding a paragraph", "<ul><li><p>Item</p></li></ul>", {L"li: Item"}},
    {"a table, a row a line", "<table><tr><td>a</td><td>b</td></tr><tr><th>c</th></tr></table>",
     {L"p: a | b", L"p: c"}},
    {"lone brackets and ampersands", "<p>1 < 2 & 3 > 0 <3 </ p></p>", {L"p: 1 < 2 & 3 > 0 <3"}},
    {"an end tag without a name is not shown", "<p>a</>b</ 1>c</", {L"p: abc"}},
    {"title with entities and blanks", "<title>\n A &amp;\n B </title><p>x</p>", {L"title: A & B", L"p: x"}},
    {"unclosed title", "<title>Only a title", {L"title: Only a title"}},
    {"the first title counts", "<title>One</title><title>Two</title>", {L"title: One"}},
    {"links beside their page",
     "<p><a href=\"page2.html\">Next</a> <a href='../up.html'>Up</a> <a href=#top>Top</a> "
     "<a href=\"http://www.tallmark.com/\">Site</a> <a name=\"here\">not a link</a></p>",
     {L"p: Next Up Top Site not a link", L"link: Next -> file:///C:/news/page2.html",
      L"link: Up -> file:///C:/up.html", L"link: Top -> file:///C:/news/index.html#top",
      L"link: Site -> http://www.tallmark.com/"}},
    {"link text across tags", "<a href=\"a.html\">  Big <b>news</b>\n today </a>",
     {L"p: Big news today", L"link: Big news today -> file:///C:/news/a.html"}},
    {"an unclosed link ends at the next", "<a href=a.html>one<a href=b.html>two",
     {L"p: onetwo", L"link: one -> file:///C:/news/a.html", L"link: two -> file:///C:/news/b.html"}},
    {"entities in an address", "<a href=\"a.html?x=1&amp;y=2\">q</a>",
     {L"p: q", L"link: q -> file:///C:/news/a.html?x=1&y=2"}},
    {"an unclosed quote ends at the tag's end", "<p>x<a href=\"b.html>link</a></p><p>after</p>",
     {L"p: xlink", L"p: after", L"link: link -> file:///C:/news/b.html"}},
    {"pictures by their alternative text",
     "<p><img src=\"logo.png\" alt=\"Tallmark logo\"> text <img src=x.png></p><a href=b.html><img alt=Pic></a>",
     {L"p: [Tallmark logo] text", L"p: [Pic]", L"link: [Pic] -> file:///C:/news/b.html", L"img: Tallmark logo",
      L"img: ", L"img: Pic"}},
    {"upper-case tags and attributes", "<H1>Big</H1><P><A HREF=\"X.HTML\">Go</A></P>",
     {L"h1: Big", L"p: Go", L"link: Go -> file:///C:/news/X.HTML"}},
    {"UTF-8 text", "<p>caf\xC3\xA9 \xE2\x80\x94 ok</p>", {L"p: caf\u00e9 \u2014 ok"}},
    {"UTF-8 with its byte order mark", "\xEF\xBB\xBF<p>\xC3\xA9</p>", {L"p: \u00e9"}},
    {"Latin text", "<p>caf\xE9 \x93quoted\x94</p>", {L"p: caf\u00e9 \u201cquoted\u201d"}},
    {"control characters shown as blanks", "<p>a\x01\x02" "b\x7f" "c</p>", {L"p: a b c"}},
    {"no-break spaces kept", "<p>a&nbsp;&nbsp;b</p>", {L"p: a\u00a0\u00a0b"}},
    {"nothing", "", {}},
    {"only markup", "<html><body><p></p><div> </div></body></html>", {}},
};

TEST(WebPageReader, ReadsTitleHeadingsParagraphsListsLinksAndPictures) {
    for (const PageCase& c : kPages) {
        // The html is read as raw bytes, so the reader has to work out the encoding by itself: the
        // rows hold the same accented letter as UTF-8 and as a single Latin byte.
        const Page page = ReadPage(std::string(c.html), kBase);
        EXPECT_EQ(Joined(Describe(page)), Joined(c.expected)) << c.name;
        EXPECT_FALSE(page.error) << c.name;
    }
}

TEST(WebPageReader, MarksBoldRunsAndLinkRuns) {
    const Page page = ReadPage("<p>plain <b>bold <a href=x.html>link</a></b> <strong>strong</strong></p>", kBase);
    ASSERT_EQ(page.blocks.size(), 1u);
    // One expected run; link is an index into the page's links, with -1 for a run outside any
    // link.
    struct Expected {
        const wchar_t* text;
        bool bold;
        int link;
    };
    // A run ends wherever boldness or link changes. The blank after "bold" lies inside the b tag
    // and belongs to its run, while the blank between the two bold parts is a plain run of its
    // own. "link" is bold because its a tag stands inside the b tag.
    const Expected runs[] = {{L"plain ", false, -1}, {L"bold ", true, -1}, {L"link", true, 0}, {L" ", false, -1},
                             {L"strong", true, -1}};
    // Stops here on a different count, since the loop indexes the runs by the expected number.
    ASSERT_EQ(page.blocks[0].runs.size(), std::size(runs));
    for (size_t i = 0; i < std::size(runs); ++i) {
        EXPECT_EQ(page.blocks[0].runs[i].text, runs[i].text) << i;
        EXPECT_EQ(page.blocks[0].runs[i].bold, runs[i].bold) << i;
        EXPECT_EQ(page.blocks[0].runs[i].link, runs[i].link) << i;
    }
}

// The address of the page, the link as written in it, and the full address that must come out.
struct LinkCase {
    const wchar_t* base;
    const wchar_t* href;
    const wchar_t* resolved;
};

// The form of the base decides the form of the result: below a file: address backslashes become
// slashes, below a plain path slashes become backslashes. Each ".." drops a folder but stops at
// the root, so "../../../x.html" from C:/news gives C:/x.html, and on a network path the server
// and share stay. The base's query and fragment are dropped before joining: "#new" on a page at
// "#old" gives just "#new". "D:\other\x.html" must not be taken for an address with the scheme
// "D".
const LinkCase kLinks[] = {
    {L"file:///C:/news/index.html", L"page2.html", L"file:///C:/news/page2.html"},
    {L"file:///C:/news/index.html", L"./a/b.html", L"file:///C:/news/a/b.html"},
    {L"file:///C:/news/index.html", L"../up.html", L"file:///C:/up.html"},
    {L"file:///C:/news/index.html", L"../../../x.html", L"file:///C:/x.html"},
    {L"file:///C:/news/index.html", L"/root.html", L"file:///C:/root.html"},
    {L"file:///C:/news/index.html", L"sub\\x.html", L"file:///C:/news/sub/x.html"},
    {L"file:///C:/news/index.html", L"#top", L"file:///C:/news/index.html#top"},
    {L"file:///C:/news/index.html#old", L"#new", L"file:///C:/news/index.html#new"},
    {L"file:///C:/news/index.html?a=1", L"b.html#sec", L"file:///C:/news/b.html#sec"},
    {L"file:///C:/news/index.html", L"  spaced.html ", L"file:///C:/news/spaced.html"},
    {L"file:///C:/news/index.html", L"", L"file:///C:/news/index.html"},
    {L"file:///C:/news/index.html", L"http://www.tallmark.com/", L"http://www.tallmark.com/"},
    {L"file:///C:/news/index.html", L"mailto:news@tallmark.com", L"mailto:news@tallmark.com"},
    {L"file:///C:/news/index.html", L"D:\\other\\x.html", L"D:\\other\\x.html"},
    {L"C:\\news\\index.html", L"page2.html", L"C:\\news\\page2.html"},
    {L"C:\\news\\index.html", L"../up.html", L"C:\\up.html"},
    {L"C:\\news\\index.html", L"img/a.png", L"C:\\news\\img\\a.png"},
    {L"C:\\news\\index.html", L"/x.html", L"C:\\x.html"},
    {L"C:\\news\\index.html", L"..\\..\\x.html", L"C:\\x.html"},
    {L"C:\\news\\index.html", L"b.html#part", L"C:\\news\\b.html#part"},
    {L"C:/news/index.html", L"b.html", L"C:\\news\\b.html"},
    {L"C:\\news\\index.html", L"file:///D:/x.html", L"file:///D:/x.html"},
    {L"\\\\server\\share\\news\\index.html", L"../a.html", L"\\\\server\\share\\a.html"},
    {L"\\\\server\\share\\news\\index.html", L"../../../a.html", L"\\\\server\\share\\a.html"},
    {L"http://www.tallmark.com/news/index.html", L"a.html", L"http://www.tallmark.com/news/a.html"},
    {L"http://www.tallmark.com/news/index.html", L"/b.html", L"http://www.tallmark.com/b.html"},
    {L"http://www.tallmark.com", L"c.html", L"http://www.tallmark.com/c.html"},
};

TEST(WebPageReader, ResolvesLinksAgainstTheirPage) {
    for (const LinkCase& c : kLinks)
        EXPECT_EQ(ResolveLink(c.base, c.href), c.resolved) << "base " << c.base << " href " << c.href;
}

// An address, the kind it must be sorted into, and the file path, which is empty for kinds other
// than File.
struct LocateCase {
    const wchar_t* address;
    AddressKind kind;
    const wchar_t* path;
};

const LocateCase kAddresses[] = {
    {L"file:///C:/news/index.html", AddressKind::File, L"C:\\news\\index.html"},
    {L"FILE:///C:/news/index.html", AddressKind::File, L"C:\\news\\index.html"},
    {L"file://C:/news/a%20b.html", AddressKind::File, L"C:\\news\\a b.html"},
    {L"file:///C:/news/caf%C3%A9.html", AddressKind::File, L"C:\\news\\caf\u00e9.html"},
    {L"file:C:\\news\\x.html", AddressKind::File, L"C:\\news\\x.html"},
    {L"file:///C:/news/../b.html#top", AddressKind::File, L"C:\\b.html"},
    {L"file://server/share/x.html", AddressKind::File, L"\\\\server\\share\\x.html"},
    {L"C:/news/x.html#frag", AddressKind::File, L"C:\\news\\x.html"},
    {L"  C:\\news\\x.html  ", AddressKind::File, L"C:\\news\\x.html"},
    {L"about:blank", AddressKind::Blank, L""},
    {L"ABOUT:BLANK", AddressKind::Blank, L""},
    {L"http://www.tallmark.com/", AddressKind::Unreachable, L""},
    {L"HTTPS://www.tallmark.com/", AddressKind::Unreachable, L""},
    {L"ftp://x/", AddressKind::Unreachable, L""},
    {L"mailto:a@b", AddressKind::Unreachable, L""},
    {L"", AddressKind::Unreachable, L""},
    {L"   ", AddressKind::Unreachable, L""},
};

TEST(WebPageReader, LocatesFileAddressesAndPlainPaths) {
    for (const LocateCase& c : kAddresses) {
        const AddressTarget target = LocateAddress(c.address);
        // Compared as int so that a failure prints plain numbers.
        EXPECT_EQ(static_cast<int>(target.kind), static_cast<int>(c.kind)) << c.address;
        EXPECT_EQ(target.path, c.path) << c.address;
    }
}

TEST(WebPageReader, LoadsLocalFilesAndShowsAnErrorPageForWhatItCannotReach) {
    CTempFile file("page.html");
    WriteFileText(file.Path(), "<title>Local</title><p>Read from a file.</p><a href=\"next.html\">Next</a>");
    const std::wstring path = AfxWide(file.Path());
    const Page page = LoadPage(path);
    EXPECT_FALSE(page.error);
    EXPECT_EQ(page.title, L"Local");
    ASSERT_EQ(page.links.size(), 1u);
    // The page was opened by a plain path, so its link comes out as a plain path beside it, with
    // backslashes.
    EXPECT_EQ(page.links[0].address, AfxWide(file.Folder() + "\\next.html"));

    // The same file again, now as a file: address with forward slashes, to show that both ways
    // lead to the same page.
    std::wstring url = L"file:///" + path;
    for (wchar_t& c : url)
        if (c == L'\\') c = L'/';
    const Page byUrl = LoadPage(url);
    EXPECT_FALSE(byUrl.error);
    EXPECT_EQ(byUrl.title, L"Local");
    ASSERT_EQ(byUrl.links.size(), 1u);
    EXPECT_EQ(byUrl.links[0].address.substr(0, 8), L"file:///");

    // A blank page is neither an error nor a page with text.
    EXPECT_TRUE(LoadPage(L"about:blank").blocks.empty());
    EXPECT_FALSE(LoadPage(L"about:blank").error);

    // A file that does not exist, a folder, a web address and an empty address. None of them may
    // come back as a normal page.
    const std::wstring unreachable[] = {path + L".missing", AfxWide(file.Folder()), L"http://www.tallmark.com/", L""};
    for (const std::wstring& address : unreachable) {
        const Page error = LoadPage(address);
        EXPECT_TRUE(error.error) << address;
        EXPECT_FALSE(error.title.empty()) << address;
        bool namesAddress = false;
        // The error page must name the address in one of its blocks. For the empty address the
        // search succeeds in whichever block comes first, so there it only shows that the page has
        // a block.
        for (const PageBlock& block : error.blocks) namesAddress |= block.Text().find(address) != std::wstring::npos;
        EXPECT_TRUE(namesAddress) << address;
    }
}

TEST(WebPageReader, ReadsOnlyTheStartOfAHugeFileAndCapsWhatItShows) {
    CTempFile file("huge.html");
    std::string html;
    while (html.size() < kMaxPageBytes + 1024 * 1024) html += "<p>Tallmark news, line after line of it.</p>\n";
    // Comes at least a megabyte after the limit on what is read, so finding this title would mean
    // that the reader went past it.
    html += "<title>Beyond the end</title>";
    WriteFileText(file.Path(), html);
    const DWORD start = GetTickCount();
    const Page page = LoadPage(AfxWide(file.Path()));
    // The unsigned difference stays right even if the tick count wraps to zero meanwhile. Twenty
    // seconds is a wide limit, there to catch a reader whose time grows out of hand with the size.
    EXPECT_LT(GetTickCount() - start, 20000u);
    EXPECT_FALSE(page.error);
    EXPECT_TRUE(page.title.empty()) << "the title lies beyond what is read";
    size_t shown = 0;
    for (const PageBlock& block : page.blocks) shown += block.Text().size();
    // The lower limit keeps the test from passing on a page that was cut down to nothing.
    EXPECT_GT(shown, 1000u);
    // The cap may be passed by a few characters, and 64 are allowed for that.
    EXPECT_LE(shown, kMaxShownCharacters + 64);
}

TEST(WebPageReader, ShowsWhatItCanOfABinaryFileAndOfOneEndlessLine) {
    std::string binary;
    // 7919 is odd, so each stretch of 256 steps goes through all 256 byte values, zero included.
    // The largest product, 199999 times 7919, is about 1.58 thousand million and still fits an
    // int.
    for (int i = 0; i < 200000; ++i) binary += static_cast<char>((i * 7919) % 256);
    const Page fromBinary = ReadPage(binary, kBase);
    for (const PageBlock& block : fromBinary.blocks)
        for (wchar_t c : block.Text()) ASSERT_TRUE(c >= 0x20 || c == L'\n') << static_cast<int>(c);

    // Two megabytes without a blank, a line break or an end tag: nothing in the text offers a
    // place to stop, so the cap alone must end it.
    const std::string line = "<p>" + std::string(2 * 1024 * 1024, 'x');
    const Page fromLine = ReadPage(line, kBase);
    ASSERT_EQ(fromLine.blocks.size(), 1u);
    EXPECT_LE(fromLine.blocks[0].Text().size(), kMaxShownCharacters + 1);
}

TEST(WebPageReader, TheSampleNewsPagesLinkToEachOtherAndShowTheirPicture) {
    // The samples are read from the source tree and not from the build's output, so the test needs
    // that folder on the machine where it runs.
    const std::string folder = std::string(PENWELL_SOURCE_DIR) + "\\samples\\news\\";
    const char* const pages[] = {"index.html", "penwell-4.html", "template-packs.html", "support.html"};
    for (const char* name : pages) {
        const Page page = LoadPage(AfxWide(folder + name));
        EXPECT_FALSE(page.error) << name;
        EXPECT_FALSE(page.title.empty()) << name;
        EXPECT_FALSE(page.links.empty()) << name;
        for (const PageLink& link : page.links) {
            // Web links can't be followed from here; every other link must resolve to a file that
            // exists.
            if (link.address.compare(0, 5, L"http:") == 0) continue;
            const AddressTarget target = LocateAddress(link.address);
            // The kind is checked first, because the path is filled for files and a check on an
            // empty one would say nothing useful.
            ASSERT_EQ(static_cast<int>(target.kind), static_cast<int>(AddressKind::File)) << name;
            EXPECT_TRUE(FileExists(AfxNarrow(target.path))) << name << " links to " << AfxNarrow(link.address);
        }
    }
    const Page index = LoadPage(AfxWide(folder + "index.html"));
    EXPECT_EQ(index.title, L"Latest News from Tallmark Software");
    // One picture is expected, and its alternative text is read by index below.
    ASSERT_EQ(index.images.size(), 1u);
    EXPECT_EQ(index.images[0], L"Tallmark Software logo");
    EXPECT_TRUE(FileExists(folder + "tallmark-logo.png"));
}

// What every page read must keep to, whatever its bytes.
void ExpectWellFormed(const Page& page, const std::string& what) {
    // Counts the text of all blocks together, since the cap is on the whole page and not on a
    // block.
    size_t shown = 0;
    for (const PageBlock& block : page.blocks) {
        ASSERT_FALSE(block.runs.empty()) << what;
        for (const PageRun& run : block.runs) {
            // A run's link must be -1 or a valid index into the page's links; a larger one would
            // make whoever follows it read past the end. The size is cast to int because comparing
            // -1 with an unsigned number would turn it into a huge one.
            ASSERT_LT(run.link, static_cast<int>(page.links.size())) << what;
            ASSERT_GE(run.link, -1) << what;
            // A line break has to be a run of its own, exactly "\n". Mixed into other text it
            // fails the check below, where each character must be 0x20 or higher. Breaks are not
            // counted as shown text.
            if (run.text == L"\n") continue;
            for (wchar_t c : run.text) ASSERT_TRUE(c >= 0x20 && c != 0x7F) << what;
            shown += run.text.size();
        }
        if (block.kind == BlockKind::Heading) {
            ASSERT_TRUE(block.level >= 1 && block.level <= 6) << what;
        }
    }
    // Looser than the limits in the tests above, as random pages may break off in the middle of
    // many small pieces.
    ASSERT_LE(shown, kMaxShownCharacters + 1024) << what;
}

TEST(WebPageReader, SeededRandomPagesNeverBreakIt) {
    // The seed is fixed and printed, and the generator runs on through the rounds, so a failing
    // round is reached again by running the test from the start.
    const unsigned seed = 20261222;
    std::cout << "seed " << seed << "\n";
    std::mt19937 random(seed);
    // Mostly tags, quotes and entities torn from their other halves, so that random joins leave
    // things open: a link without its quote, a comment or script without its end, a heading closed
    // by the wrong level. Text, relative paths and broken encodings are mixed in.
    const char* const pieces[] = {"<p>", "</p>", "<h1>", "</h2>", "<li>", "<ul>", "<a href=\"", "\">", "</a>", "<b>",
                                  "</b>", "<img alt='", "'>", "<br>", "<script>", "</script>", "<style>", "<!--",
                                  "-->", "<title>", "</title>", "&amp;", "&#", "&#x", ";", "&", "<", ">", "\"", "'",
                                  "=", " ", "\n", "news ", "Tallmark ", "../", "page.html", "#top", "<pre>",
                                  "</pre>", "<table><tr><td>", "<!DOCTYPE", "\xC3\xA9", "\xE9", "\0", "\xFF\xFE"};
    const std::string sample =
        "<html><head><title>News</title></head><body><h1>Tallmark</h1><p>Some <b>news</b> &amp; "
        "<a href=\"page2.html\">more</a>.</p><ul><li>one</li></ul><img alt=\"x\"></body></html>";
    for (int round = 0; round < 3000; ++round) {
        std::string html;
        // Even rounds string together 0 to 59 pieces from nothing; odd rounds take a sound page
        // and damage it, which gets deeper into the reader than pure disorder does.
        if (round % 2 == 0) {
            const size_t count = random() % 60;
            for (size_t i = 0; i < count; ++i) {
                const std::string piece = pieces[random() % std::size(pieces)];
                // The "\0" piece arrives as an empty string, because a C string ends at its first
                // zero byte. It is turned back into one real zero byte here.
                html += piece.empty() ? std::string(1, '\0') : piece;
                // About one piece in eight is followed by a run of 1 to 400 copies of a single
                // byte, which may be any value.
                if (random() % 8 == 0) html += std::string(1 + random() % 400, static_cast<char>(random() % 256));
            }
        } else {
            html = sample;
            const size_t edits = 1 + random() % 12;
            // An erase can empty the page, and random() % html.size() would then divide by zero,
            // so the loop stops there.
            for (size_t i = 0; i < edits && !html.empty(); ++i) {
                const size_t at = random() % html.size();
                switch (random() % 3) {
                // Takes out 1 to 10 characters, or fewer near the end, where erase stops at the
                // end of the string.
                case 0: html.erase(at, 1 + random() % 10); break;
                case 1: html.insert(at, pieces[random() % std::size(pieces)]); break;
                default: html[at] = static_cast<char>(random() % 256); break;
                }
            }
        }
        const std::string what = "seed " + std::to_string(seed) + " round " + std::to_string(round);
        // Thirds against the halves above: over six rounds both ways of making a page meet both a
        // plain path and a file: address as their base.
        const std::wstring base = round % 3 == 0 ? L"C:\\news\\index.html" : kBase;
        const Page page = ReadPage(html, base);
        ExpectWellFormed(page, what);
        // A failed ASSERT in ExpectWellFormed leaves just that function, so the loop has to look
        // for it and stop by itself.
        if (HasFatalFailure()) return;
    }
}

}  // namespace
