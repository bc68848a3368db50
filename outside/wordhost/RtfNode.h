#pragma once

#include <memory>
#include <string>
#include <vector>

// One piece of an RTF document as it was written, so that writing the tree
// back gives the same bytes. Children are owned by pointer: places in the
// text keep pointing at their node while its group grows or shrinks.
struct CRtfNode {
    enum class Kind { Group, Word, Symbol, Hex, Text };

    Kind kind = Kind::Text;
    // Word: its letters. Symbol: the one character after the backslash.
    // Hex: the two digits as written. Text: the bytes as written.
    std::string name;
    // Word: the parameter as written ("" when it has none) and its value.
    std::string param;
    long value = 0;
    // Word: ended by a space, which belongs to it.
    bool space = false;
    // \bin: the bytes it carries.
    std::string data;
    std::vector<std::unique_ptr<CRtfNode>> children;

    bool IsWord(const char* word) const { return kind == Kind::Word && name == word; }

    static std::unique_ptr<CRtfNode> Group();
    static std::unique_ptr<CRtfNode> Word(const std::string& name);
    static std::unique_ptr<CRtfNode> Word(const std::string& name, long value);
    static std::unique_ptr<CRtfNode> Symbol(char symbol);
    static std::unique_ptr<CRtfNode> Hex(unsigned char byte);
    static std::unique_ptr<CRtfNode> Text(const std::string& bytes);
};

using CRtfNodes = std::vector<std::unique_ptr<CRtfNode>>;
