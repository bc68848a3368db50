#pragma once

#include <string>
#include <vector>

// A page as the browser control shows it: its title and its text in
// blocks, each block a row of runs (plain, bold, or part of a link).
struct PageRun {
    std::wstring text;  // "\n" alone is a line break
    bool bold = false;
    int link = -1;  // index into Page::links, -1 for none
};

enum class BlockKind { Heading, Paragraph, ListItem };

struct PageBlock {
    BlockKind kind = BlockKind::Paragraph;
    int level = 0;  // 1..6 for a heading
    std::vector<PageRun> runs;

    // The block's runs as one text.
    std::wstring Text() const;
};

struct PageLink {
    std::wstring text;
    std::wstring address;  // resolved against the page's own address
};

struct Page {
    std::wstring title;
    std::vector<PageBlock> blocks;
    std::vector<PageLink> links;
    std::vector<std::wstring> images;  // their alternative texts, in order
    bool error = false;                // an error page of the control's own
};
