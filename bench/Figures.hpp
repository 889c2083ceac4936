#pragma once
// The figures a benchmark prints, each with its goal, and optionally beside the
// same figure of an earlier run: `--save FILE` keeps this run's figures,
// `--before FILE` prints that file's figures in a column of their own, so a
// change shows before and after side by side in one run.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace bench {

class Figures {
  public:
    Figures(int argc, char** argv) {
        for (int i = 1; i + 1 < argc; ++i) {
            if (std::strcmp(argv[i], "--save") == 0) m_savePath = argv[++i];
            else if (std::strcmp(argv[i], "--before") == 0) readBefore(argv[++i]);
        }
    }

    ~Figures() {
        if (m_savePath.empty()) return;
        std::ofstream out(m_savePath);
        for (const auto& [key, value] : m_now) out << key << ' ' << value << '\n';
    }

    Figures(const Figures&) = delete;
    Figures& operator=(const Figures&) = delete;

    bool comparing() const { return !m_before.empty(); }

    // A heading line; the column heads follow it when an earlier run is shown.
    void heading(const std::string& text) const {
        if (comparing())
            std::printf("%s\n  %-40s %10s %10s\n", text.c_str(), "", "before", "now");
        else
            std::printf("%s\n", text.c_str());
    }

    // One figure: `key` names it across runs, `goal` is printed beside it.
    void row(const std::string& key, const std::string& label, double value, const char* unit,
             const std::string& goal = {}) {
        m_now[key] = value;
        std::printf("  %-40s ", label.c_str());
        if (comparing()) {
            const auto it = m_before.find(key);
            if (it != m_before.end())
                std::printf("%10.3f ", it->second);
            else
                std::printf("%10s ", "-");
        }
        std::printf("%10.3f %-6s", value, unit);
        if (!goal.empty()) std::printf("  goal %s", goal.c_str());
        std::printf("\n");
    }

  private:
    void readBefore(const char* path) {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string key;
            double value = 0;
            if (fields >> key >> value) m_before[key] = value;
        }
    }

    std::string m_savePath;
    std::map<std::string, double> m_now;
    std::map<std::string, double> m_before;
};

}  // namespace bench
