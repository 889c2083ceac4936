#pragma once
// One stored member of a save record: its name and the field it reads and
// writes. A record lists its members so the profile store can write it and set
// it back by name from a file, converting what the file holds to the field's type.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tessik/io/Amf3Value.hpp"

namespace tessik {

class SaveMember {
  public:
    // Texts are optional: an unset text is stored as null.
    using Field =
        std::variant<double*, std::uint32_t*, std::optional<std::string>*, std::vector<std::uint32_t>*>;

    SaveMember(std::string_view name, Field field) : m_name(name), m_field(field) {}

    std::string_view name() const { return m_name; }

    // The field's value as it is stored.
    Amf3Value get() const;

    // Sets the field from a stored value: numbers, booleans and texts convert to a
    // number field as the script conversions do (an unsigned field wraps modulo 2^32);
    // a number or boolean becomes its text; null or undefined unsets a text. A value
    // that cannot become the field's type leaves the field alone and answers false
    // with the reason in `why`.
    bool set(const Amf3Value& value, std::string& why) const;

  private:
    std::string_view m_name;
    Field m_field;
};

}  // namespace tessik
