#pragma once
// Whole files under a name in one folder of the storage folder; the metrics
// tables are written through it. Also keeps a text for the system clipboard.

#include <optional>
#include <string>
#include <string_view>

#include "tessik/io/Amf3Value.hpp"

namespace tessik {

class FileIO {
  public:
    static constexpr std::string_view LOG_NAME = "FileIO";
    static constexpr std::string_view DEFAULT_EXTENSION = ".txt";
    static constexpr std::string_view DEFAULT_FOLDER = "/data/";

    FileIO();

    // Appended to every name as it stands (the dot belongs to it).
    std::string extension{DEFAULT_EXTENSION};
    // Put in front of every name: the storage folder's path + "/data/" unless changed;
    // it must stay inside the storage folder.
    std::string saveDirectory;

    // Writes the text's bytes whole, replacing the file; false, with a log line, when nothing was written.
    bool writeFile(const std::string& name, const std::string& data);
    // Writes a text as its bytes and any other value as one AMF3 value.
    bool writeFile(const std::string& name, const Amf3Value& data);
    std::optional<std::string> readFile(const std::string& name);

    void setClipboardString(const std::string& text);
    // Puts the kept text on the system clipboard; meant for a copy button.
    void copyToClipboard();
    const std::string& getClipboardString() const { return m_clipboardText; }

  private:
    std::optional<std::string> relativeFile(const std::string& name);
    std::string fullPath(const std::string& name) const { return saveDirectory + name + extension; }
    bool writeBytes(const std::string& name, const std::string& bytes);

    std::string m_clipboardText;
};

}  // namespace tessik
