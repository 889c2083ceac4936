#pragma once
// A key-value table that says so in the log when a key is missing or about to
// be overwritten. The console keeps its pages in one, the game controller its
// completed levels, the cutscenes their named clips.
//
// "Null" is the value type's empty state: a null pointer, an empty optional, or
// a default-constructed value for plain types. Keys and values appear in the
// log in their text form.

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "tessik/debugger/Tracer.hpp"
#include "tessik/utils/NumberText.hpp"

namespace tessik {

namespace hash_detail {

template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

// Weak references to the objects of shared keys, by address.
template <class T>
struct WeakRefsOf {
    using type = std::unordered_map<const void*, int>;
};
template <class T>
struct WeakRefsOf<std::shared_ptr<T>> {
    using type = std::unordered_map<T*, std::weak_ptr<T>>;
};

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <class T>
concept PointerLike = std::is_pointer_v<T> || std::is_null_pointer_v<T> || requires(const T& t) {
    { t == nullptr } -> std::convertible_to<bool>;
    t.get();
};

template <class T>
concept HasToString = requires(const T& t) {
    { t.toString() } -> std::convertible_to<std::string>;
};

template <class T>
bool isNull(const T& value) {
    if constexpr (PointerLike<T>) {
        return value == nullptr;
    } else if constexpr (IsOptional<T>::value) {
        return !value.has_value();
    } else {
        return false;
    }
}

template <class T>
std::string textOf(const T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        return value ? "true" : "false";
    } else if constexpr (std::is_arithmetic_v<T>) {
        return NumberText::toText(static_cast<double>(value));
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        return std::string(std::string_view(value));
    } else if constexpr (IsOptional<T>::value) {
        return value ? textOf(*value) : std::string("null");
    } else if constexpr (PointerLike<T>) {
        if (value == nullptr) return "null";
        if constexpr (HasToString<std::remove_cvref_t<decltype(*value)>>) return value->toString();
        return "[object]";
    } else if constexpr (HasToString<T>) {
        return value.toString();
    } else {
        return "[object]";
    }
}

}  // namespace hash_detail

template <class K, class V>
class Hash {
  public:
    static constexpr std::string_view LOG_NAME = "[Hash]";
    using Dictionary = std::unordered_map<K, V>;

    // With weak keys, a table keyed by shared objects does not keep its keys
    // alive: an entry is dropped once nothing else holds its key. Plain values
    // and raw pointers never hold anything, so the flag changes nothing for them.
    explicit Hash(bool weakKeys = false) : m_weakKeys(weakKeys) {}

    bool getWeakKeys() const { return m_weakKeys; }

    void set(const K& key, V value) {
        purge();
        auto it = m_dict.find(key);
        if (it != m_dict.end()) {
            Tracer::traceLog("Key (" + hash_detail::textOf(key) + ") already exists in table. Overwriting...",
                             LOG_NAME);
            it->second = std::move(value);
            return;
        }
        m_dict.emplace(stored(key), std::move(value));
        track(key);
    }

    // The value under the key, or null (logged) when the key is absent.
    V get(const K& key) const {
        purge();
        auto it = m_dict.find(key);
        if (it == m_dict.end()) {
            Tracer::traceLog("Key (" + hash_detail::textOf(key) + ") does not exist in table. Returned null.",
                             LOG_NAME);
            return V{};
        }
        return it->second;
    }

    bool has(const K& key) const {
        purge();
        return m_dict.find(key) != m_dict.end();
    }

    // Stores null under the key; the key stays present.
    void remove(const K& key) {
        purge();
        auto it = m_dict.find(key);
        if (it != m_dict.end()) {
            it->second = V{};
            return;
        }
        m_dict.emplace(stored(key), V{});
        track(key);
    }

    // Deletes the key and its value.
    void disposeOf(const K& key) {
        m_dict.erase(key);
        untrack(key);
        purge();
    }

    void clear() {
        m_dict.clear();
        if constexpr (SHARED_KEYS) m_weakRefs.clear();
    }

    bool contains(const V& value) const {
        purge();
        for (const auto& [k, v] : m_dict)
            if (v == value) return true;
        return false;
    }

    std::optional<K> reverseGet(const V& value) const {
        purge();
        if (!hash_detail::isNull(value)) {
            for (const auto& [k, v] : m_dict)
                if (v == value) return held(k);
        }
        Tracer::traceLog("Object (" + hash_detail::textOf(value) + ") does not exist in table.", LOG_NAME);
        return std::nullopt;
    }

    void readTable() const {
        purge();
        Tracer::traceLog("Logging entries contained in table... ", LOG_NAME);
        std::size_t n = 0;
        for (const auto& [k, v] : m_dict) {
            Tracer::traceLog("  enum: " + std::to_string(n) + " key: " + hash_detail::textOf(k) +
                                 " data: " + hash_detail::textOf(v),
                             LOG_NAME);
            ++n;
        }
        Tracer::traceLog("Logged " + std::to_string(n) + " entries.", LOG_NAME);
    }

    std::vector<K> getAllKeys() const {
        purge();
        std::vector<K> keys;
        keys.reserve(m_dict.size());
        for (const auto& entry : m_dict) keys.push_back(held(entry.first));
        return keys;
    }

    std::vector<V> getAllData() const {
        purge();
        std::vector<V> values;
        values.reserve(m_dict.size());
        for (const auto& entry : m_dict) values.push_back(entry.second);
        return values;
    }

    // The table itself, for callers that must read or change entries without
    // the log lines (the console appends to its pages this way). With weak keys
    // its shared keys do not own their objects.
    Dictionary& dict() {
        purge();
        return m_dict;
    }
    const Dictionary& dict() const {
        purge();
        return m_dict;
    }

  private:
    static constexpr bool SHARED_KEYS = hash_detail::IsSharedPtr<K>::value;

    // The key as the table keeps it: with weak keys, a shared key that points at
    // its object without owning it (it still hashes and compares by the object).
    K stored(const K& key) const {
        if constexpr (SHARED_KEYS) {
            if (m_weakKeys && key) return K(K{}, key.get());
        }
        return key;
    }

    // The key as handed out: the owning key again while its object lives.
    K held(const K& key) const {
        if constexpr (SHARED_KEYS) {
            if (m_weakKeys && key) {
                auto it = m_weakRefs.find(key.get());
                if (it != m_weakRefs.end()) return it->second.lock();
            }
        }
        return key;
    }

    void track(const K& key) {
        if constexpr (SHARED_KEYS) {
            if (m_weakKeys && key) m_weakRefs[key.get()] = key;
        }
    }

    void untrack(const K& key) {
        if constexpr (SHARED_KEYS) m_weakRefs.erase(key.get());
    }

    // Drops the entries whose keys nobody else holds any more.
    void purge() const {
        if constexpr (SHARED_KEYS) {
            if (!m_weakKeys) return;
            for (auto it = m_weakRefs.begin(); it != m_weakRefs.end();) {
                if (it->second.expired()) {
                    m_dict.erase(K(K{}, it->first));
                    it = m_weakRefs.erase(it);
                } else {
                    ++it;
                }
            }
        }
    }

    mutable Dictionary m_dict;
    mutable typename hash_detail::WeakRefsOf<K>::type m_weakRefs;
    bool m_weakKeys = false;
};

}  // namespace tessik
