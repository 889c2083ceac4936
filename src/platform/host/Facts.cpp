/*
 * Keeps one process-wide record of the machine, filled on demand. facts() probes uname and the
 * locale variables when the slot is empty. Otherwise it answers what is there, probed or
 * installed.
 */
#include "platform/host/Facts.hpp"

#include <sys/utsname.h>

#include <cctype>
#include <cstdlib>
#include <optional>

namespace platform {
namespace {

// The two-letter language of a locale name such as "de_DE.UTF-8"; the "C" and
// "POSIX" locales and anything unreadable mean English.
std::optional<std::string> languageOf(const char* locale) {
    if (!locale || !*locale) return std::nullopt;
    std::string name = locale;
    if (name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0) return std::string("en");
    if (name.size() < 2 || !std::isalpha(static_cast<unsigned char>(name[0])) ||
        !std::isalpha(static_cast<unsigned char>(name[1]))) {
        return std::nullopt;
    }
    // A third letter rules the name out: "de_DE" gives "de", but "deu" gives nothing.
    if (name.size() > 2 && std::isalpha(static_cast<unsigned char>(name[2]))) return std::nullopt;
    std::string code;
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    code += static_cast<char>(std::tolower(static_cast<unsigned char>(name[1])));
    return code;
}

Facts probe() {
    Facts f;
    utsname names{};
    if (::uname(&names) == 0) {
        f.os = std::string(names.sysname) + " " + names.release;
        f.cpuArchitecture = names.machine;
    } else {
        f.os = "Linux";
    }
    // LC_ALL overrides LANG, as the C library has it.
    for (const char* variable : {"LC_ALL", "LANG"}) {
        // An unset, empty or unreadable LC_ALL falls through to LANG; if neither gives a code, the
        // default "en" stays.
        if (auto code = languageOf(std::getenv(variable))) {
            f.language = *code;
            break;
        }
    }
    return f;
}

std::optional<Facts>& installed() {
    static std::optional<Facts> f;
    return f;
}

}  // namespace

const Facts& facts() {
    auto& f = installed();
    if (!f) f = probe();
    return *f;
}

void setFacts(const Facts& f) {
    installed() = f;
}

void resetFacts() {
    // Destroys the record, so a reference taken from facts() must not be used past this call; the
    // next facts() probes afresh.
    installed().reset();
}

std::string callHostScript(const std::string& /*functionName*/) {
    return {};
}

}  // namespace platform
