// The running match world, its reset, and what is done field by field: the checksum and the
// comparison of two worlds.
#include "fight/match_world.h"

#include "fight/online_match.h"

#include <cstring>
#include <type_traits>

MatchWorld gMatch;

namespace {

// The generator keeps its state in the world from the first draw on.
[[maybe_unused]] const bool RANDOM_KEPT_IN_WORLD = keepRandomStateIn(gMatch.random);

template <class T>
struct Unsupported : std::false_type {};

// FNV-1a over 32 bits, fed value by value.
class Hash {
public:
    void add(std::uint64_t v) {
        for (int i = 0; i < 8; ++i) {
            value_ ^= static_cast<std::uint32_t>((v >> (8 * i)) & 0xffu);
            value_ *= 16777619u;
        }
    }
    [[nodiscard]] std::uint32_t value() const { return value_; }

private:
    std::uint32_t value_ = 2166136261u;
};

// Any value a field list reaches: numbers and enums, pointers as present or not, arrays, lists,
// optionals, and records with lists of their own (their Live fields).
template <class T>
void hashValue(Hash& h, const T& v) {
    if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
        h.add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v)));
    } else if constexpr (std::is_floating_point_v<T>) {
        const double d = v;
        std::uint64_t bits = 0;
        std::memcpy(&bits, &d, sizeof bits);
        h.add(bits);
    } else if constexpr (std::is_pointer_v<T>) {
        h.add(v != nullptr ? 1u : 0u);
    } else if constexpr (std::is_array_v<T>) {
        for (const auto& e : v) hashValue(h, e);
    } else if constexpr (IsFieldOptional<T>::value) {
        h.add(v ? 1u : 0u);
        if (v) hashValue(h, *v);
    } else if constexpr (IsFieldSequence<T>::value) {
        h.add(v.size());
        for (const auto& e : v) hashValue(h, e);
    } else if constexpr (HasFieldList<const T>::value) {
        forEachField(v, [&h](const char*, const auto& field, auto role) {
            if constexpr (decltype(role)::value == FieldRole::Live) hashValue(h, field);
        });
    } else {
        static_assert(Unsupported<T>::value, "a Live field of a type the checksum cannot read");
    }
}

template <class T>
std::uint32_t hashOf(const T& v) {
    Hash h;
    hashValue(h, v);
    return h.value();
}

// Appends the paths below `path` where a and b differ: into records field by field, into
// present optionals and equally long arrays element by element; anything else as a whole.
template <class T>
void collectDifferences(const std::string& path, const T& a, const T& b, std::vector<std::string>& out) {
    if (hashOf(a) == hashOf(b)) return;
    if constexpr (std::is_array_v<T>) {
        for (std::size_t i = 0; i < std::extent_v<T>; ++i)
            collectDifferences(path + "[" + std::to_string(i) + "]", a[i], b[i], out);
    } else if constexpr (IsFieldOptional<T>::value) {
        if (a && b)
            collectDifferences(path, *a, *b, out);
        else
            out.push_back(path);
    } else if constexpr (HasFieldList<const T>::value && !std::is_arithmetic_v<T>) {
        // Walks a's list and looks up the same field of b by its offset in the record.
        const auto* base = reinterpret_cast<const unsigned char*>(&a);
        forEachField(a, [&](const char* name, const auto& field, auto role) {
            if constexpr (decltype(role)::value == FieldRole::Live) {
                using F = std::remove_const_t<std::remove_reference_t<decltype(field)>>;
                const std::ptrdiff_t offset = reinterpret_cast<const unsigned char*>(&field) - base;
                const F& other =
                    *reinterpret_cast<const F*>(reinterpret_cast<const unsigned char*>(&b) + offset);
                collectDifferences(path.empty() ? name : path + "." + name, field, other, out);
            }
        });
    } else {
        out.push_back(path);
    }
}

}  // namespace

void resetMatchWorld() {
    const RandomState random = gMatch.random;
    gMatch = MatchWorld{};
    gMatch.random = random;
}

std::uint32_t matchWorldChecksum(const MatchWorld& world) { return hashOf(world); }

std::uint32_t matchStateChecksum() { return matchWorldChecksum(gMatch); }

std::vector<std::string> differingFields(const MatchWorld& a, const MatchWorld& b) {
    std::vector<std::string> out;
    collectDifferences("", a, b, out);
    return out;
}
