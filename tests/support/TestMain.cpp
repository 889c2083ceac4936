#include <gtest/gtest.h>

// Caches that the font and drawing libraries keep for the whole process hold
// records the leak checker cannot follow (fontconfig links them by offsets).
// Built in, so that a bare ctest run judges leaks as the CI script does.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libpango\n"
           "leak:libpangoft2\n"
           "leak:libcairo\n"
           "leak:libSDL2\n"
           "leak:libglib\n"
           "leak:libgobject\n"
           "leak:libharfbuzz\n";
}

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
