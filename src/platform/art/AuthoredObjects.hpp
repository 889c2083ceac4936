#pragma once
// Descriptions of the authored objects that an art package places on a frame
// and that code can also make directly: text fields and plain buttons. The
// package reader fills these; the text and button nodes are made from them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/display/Geometry.hpp"

namespace platform {

class Node;

enum class TextAlign { Left, Center, Right, Justify };
enum class AutoSize { None, Left, Center, Right };

struct TextFormatSpec {
    std::string font = "ArialReg";  // the art's font name, mapped to an installed font
    double size = 12;
    std::uint32_t color = 0x000000;
    bool bold = false;
    bool italic = false;
    TextAlign align = TextAlign::Left;
    double leading = 0;        // extra pixels between lines
    double letterSpacing = 0;  // extra pixels between characters
};

struct TextFieldSpec {
    std::string name;
    Rect box{0, 0, 100, 20};  // position and size in the parent's space
    TextFormatSpec format;
    bool multiline = false;
    bool wordWrap = false;
    bool input = false;
    bool selectable = true;
    bool password = false;
    bool unmirrored = false;  // reads forwards where a parent mirrors it
    int maxChars = 0;         // 0: no limit
    AutoSize autoSize = AutoSize::None;
    std::string text;  // the default text
};

// Made by the text-field implementation.
std::shared_ptr<Node> createTextField(const TextFieldSpec& spec);
// Makes fresh fields of one spec, each as createTextField makes it, laying
// the text out once for all of them: a clip entering a frame anew makes its
// fields again and again.
std::function<std::shared_ptr<Node>()> textFieldMaker(const TextFieldSpec& spec);
// A plain button from its four looks; any look may be null.
std::shared_ptr<Node> createSimpleButton(std::shared_ptr<Node> up, std::shared_ptr<Node> over,
                                         std::shared_ptr<Node> down, std::shared_ptr<Node> hit);

}  // namespace platform
