// Field lists: one list of a struct's fields, in declaration order, drives what is done field by
// field (a checksum, a comparison); a check at compile time fails when the struct has a field the
// list lacks, so a new field cannot be forgotten.
#pragma once

#include <cstddef>
#include <deque>
#include <list>
#include <optional>
#include <type_traits>
#include <vector>

// What a listed field is to a comparison of states.
enum class FieldRole {
    Live,   // changes while the state runs: checksummed and compared
    Fixed,  // set when the owner is made and never changed (tables, handles into loaded data)
};

// The role as a type, so a visitor can leave out code for the other role at compile time.
template <FieldRole R>
using FieldRoleTag = std::integral_constant<FieldRole, R>;

// Where a field sits in its struct.
struct FieldSpan {
    std::size_t offset;
    std::size_t size;
    std::size_t align;
};

// True when the spans, in order, fill a struct of the given size with nothing between them but the
// padding their alignment needs and nothing after the last: a field missing from the list leaves a
// gap (or a tail) the check sees. A struct whose last field leaves tail padding must be reordered.
template <std::size_t N>
[[nodiscard]] constexpr bool spansFillStruct(const FieldSpan (&spans)[N], std::size_t size) {
    std::size_t end = 0;
    for (std::size_t i = 0; i < N; ++i) {
        const std::size_t expected = (end + spans[i].align - 1) / spans[i].align * spans[i].align;
        if (spans[i].offset != expected) return false;
        end = spans[i].offset + spans[i].size;
    }
    return end == size;
}

// A list is written as a macro of entries X(Type, field, role): FIELD_LIST(Type, LIST) defines
// forEachField(value, f), which calls f(name, field, FieldRoleTag<role>) for each entry (const or not, and
// for a type derived from Type without fields of its own), and checks the list against the struct.
#define FIELD_LIST_VISIT(T, m, role) f(#m, value.m, FieldRoleTag<FieldRole::role>{});
#define FIELD_LIST_SPAN(T, m, role) FieldSpan{offsetof(T, m), sizeof(T::m), alignof(decltype(T::m))},
#define FIELD_LIST(Type, LIST)                                                                               \
    template <class W, class F, std::enable_if_t<std::is_base_of_v<Type, std::remove_const_t<W>>, int> = 0>  \
    void forEachField(W& value, F&& f) {                                                                     \
        static_assert(sizeof(W) == sizeof(Type), "a type derived from " #Type " adds no fields");            \
        LIST(FIELD_LIST_VISIT)                                                                               \
    }                                                                                                        \
    /* offsetof of a record holding standard containers: GCC and Clang give the real offsets. */             \
    _Pragma("GCC diagnostic push")                                                                           \
        _Pragma("GCC diagnostic ignored \"-Winvalid-offsetof\"") namespace field_list_check {                \
        constexpr FieldSpan spansOf##Type[] = {LIST(FIELD_LIST_SPAN)};                                       \
        static_assert(spansFillStruct(spansOf##Type, sizeof(Type)),                                          \
                      #Type " has a field its list lacks, or the list is out of order: add it to the list"); \
    }                                                                                                        \
    _Pragma("GCC diagnostic pop")

// A visitor that does nothing, for asking whether a type has a list.
struct FieldListProbe {
    template <class V, class R>
    void operator()(const char*, V&, R) const {}
};

// Whether forEachField knows the type.
template <class T, class = void>
struct HasFieldList : std::false_type {};
template <class T>
struct HasFieldList<T, std::void_t<decltype(forEachField(std::declval<T&>(), FieldListProbe{}))>>
    : std::true_type {};

// What a walk over fields looks into besides records with lists: the standard sequences (their
// length and elements) and optionals (present or not, and the value).
template <class T>
struct IsFieldSequence : std::false_type {};
template <class T>
struct IsFieldSequence<std::vector<T>> : std::true_type {};
template <class T>
struct IsFieldSequence<std::list<T>> : std::true_type {};
template <class T>
struct IsFieldSequence<std::deque<T>> : std::true_type {};
template <class T>
struct IsFieldOptional : std::false_type {};
template <class T>
struct IsFieldOptional<std::optional<T>> : std::true_type {};
