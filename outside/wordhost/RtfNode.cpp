/*
 * Makes the nodes that code adding to a document puts into its tree. Each factory sets the kind
 * and the strings the writer prints, and leaves space false, so the writer decides whether a blank
 * must follow a word.
 */
#include "outside/wordhost/RtfNode.h"

#include <cstdio>

std::unique_ptr<CRtfNode> CRtfNode::Group() {
    auto node = std::make_unique<CRtfNode>();
    node->kind = Kind::Group;
    return node;
}

std::unique_ptr<CRtfNode> CRtfNode::Word(const std::string& name) {
    auto node = std::make_unique<CRtfNode>();
    node->kind = Kind::Word;
    node->name = name;
    return node;
}

// The writer prints param, not value, so both are set: Word("picw", 300) comes out as \picw300.
std::unique_ptr<CRtfNode> CRtfNode::Word(const std::string& name, long value) {
    auto node = Word(name);
    node->param = std::to_string(value);
    node->value = value;
    return node;
}

std::unique_ptr<CRtfNode> CRtfNode::Symbol(char symbol) {
    auto node = std::make_unique<CRtfNode>();
    node->kind = Kind::Symbol;
    node->name = std::string(1, symbol);
    return node;
}

// Always two digits: byte 10 gives "0a".
std::unique_ptr<CRtfNode> CRtfNode::Hex(unsigned char byte) {
    auto node = std::make_unique<CRtfNode>();
    node->kind = Kind::Hex;
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02x", byte);
    node->name = digits;
    return node;
}

std::unique_ptr<CRtfNode> CRtfNode::Text(const std::string& bytes) {
    auto node = std::make_unique<CRtfNode>();
    node->kind = Kind::Text;
    node->name = bytes;
    return node;
}
