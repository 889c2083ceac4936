// How long the HUD's kind of text work takes: rewriting short counts, laying
// out a wrapped balloon line, and drawing a page of fields into the stage
// picture. Prints microseconds per operation.

#include <chrono>
#include <cstdio>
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

}  // namespace

int main() {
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
    return 0;
}
