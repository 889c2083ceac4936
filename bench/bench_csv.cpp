// Times decoding string tables of growing size. Reading must grow linearly with
// the text: each doubling of the rows should roughly double the time.

#include <chrono>
#include <cstdio>
#include <string>

#include "tessik/io/CSVSheet.hpp"

int main() {
    for (int rows = 1000; rows <= 64000; rows *= 2) {
        std::string text = "stringID,english,pc\r\n";
        for (int i = 0; i < rows; ++i) {
            const std::string n = std::to_string(i);
            text.append("KEY_")
                .append(n)
                .append(",\"Hello, player ")
                .append(n)
                .append("\",\"Text|")
                .append(n);
            text.append("\"\r\n");
        }
        tessik::CSVSheet sheet;
        sheet.data = text;
        const auto start = std::chrono::steady_clock::now();
        sheet.decode();
        const auto end = std::chrono::steady_clock::now();
        const double ms = std::chrono::duration<double, std::milli>(end - start).count();
        std::printf("%6d rows, %8zu bytes: %8.2f ms (%d rows read)\n", rows, text.size(), ms, sheet.height());
    }
    return 0;
}
