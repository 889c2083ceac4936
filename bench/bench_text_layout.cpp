// How long the HUD's kind of text work takes: rewriting short counts, laying
// out a wrapped balloon line, and drawing a page of fields into the stage
// picture. Prints microseconds per operation. Then what a hostile string table
// costs: long texts of short words and long single words put into a narrator
// box, in milliseconds per text (texts longer than --up-to N characters are
// skipped).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/art/AuthoredObjects.hpp"
#include "platform/display/BitmapData.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/display/Stage.hpp"
#include "platform/text/TextField.hpp"

#include "BenchTiming.hpp"

using namespace platform;

namespace {

using bench::microsPerCall;

std::shared_ptr<TextField> makeField(double x, double y, bool wrap) {
    TextFieldSpec s;
    s.box = {x, y, 370, 40};
    s.format.font = "MyriadProReg";
    s.format.size = 18;
    s.wordWrap = wrap;
    s.multiline = wrap;
    s.autoSize = AutoSize::Center;
    return std::static_pointer_cast<TextField>(createTextField(s));
}

// A text of `chars` characters: words of four letters, or one unbroken word.
std::string longText(std::size_t chars, bool words) {
    std::string text;
    text.reserve(chars);
    for (std::size_t i = 0; i < chars; ++i)
        text.push_back(words && i % 5 == 4 ? ' ' : static_cast<char>('a' + i % 26));
    return text;
}

// As a cutscene's narrator box takes a text (a wrapping field, the text, then
// auto-size) and the frame that first draws it.
double millisPerLongText(const std::string& text) {
    const int calls = text.size() > 100000 ? 1 : 3;
    return microsPerCall(calls,
                         [&](int) {
                             auto stage = make<Stage>();
                             auto box = makeField(0, 0, false);
                             box->setWordWrap(true);
                             box->setMultiline(true);
                             box->setText(text);
                             box->setAutoSize(AutoSize::Center);
                             stage->addChild(box);
                             Renderer().render(*stage);
                         }) /
           1000.0;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t upTo = std::size_t{1} << 20;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--up-to") == 0) upTo = std::strtoull(argv[i + 1], nullptr, 10);

    auto count = makeField(0, 0, false);
    const double counts = microsPerCall(20000, [&](int i) { count->setText("x " + std::to_string(i % 100)); });

    auto balloon = makeField(0, 0, true);
    const std::string line =
        "Careful, Zov! Bats hate the smell of glucose, so throw a cube and they will chase it instead of you.";
    const double balloons = microsPerCall(2000, [&](int i) { balloon->setText(i % 2 ? line : line + " Really."); });

    auto stage = make<Stage>();
    for (int i = 0; i < 12; ++i) {
        auto f = makeField(20 + (i % 2) * 500, 20 + (i / 2) * 120, i % 3 == 0);
        f->setText(i % 3 == 0 ? line : "12 / 40");
        stage->addChild(f);
    }
    Renderer renderer;
    const double frames = microsPerCall(200, [&](int) { renderer.render(*stage); });

    std::printf("short count setText: %.1f us\n", counts);
    std::printf("wrapped balloon setText: %.1f us\n", balloons);
    std::printf("stage of 12 fields rendered: %.1f us per frame\n", frames);

    for (const std::size_t chars : {1000u, 2000u, 4000u, 65536u, 1048576u}) {
        if (chars > upTo) break;
        for (const bool words : {true, false}) {
            std::printf("narrator box, %zu characters of %s: %.1f ms per text\n", chars,
                        words ? "short words" : "one word", millisPerLongText(longText(chars, words)));
            std::fflush(stdout);
        }
    }
    return 0;
}
