#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

// Server records are plain structs whose fields carry the JSON keys' exact
// names. A record lists its fields once, inside the struct, with
//
//     struct MaintenaceResponse {
//         QString message;
//         HOLDEM_RECORD(message)
//     };
//
// The macro gives the codec (RecordCodec.h) references to the fields, in the
// listed order, and their names as written: the names are the member names
// themselves, so a key and its field can never drift apart. Fields left out of
// the list are neither decoded nor encoded. It works the same in class
// templates (PokerEventResponse<T>), and a struct using it stays an aggregate.
#define HOLDEM_RECORD(...)                                                                 \
    auto holdemFields() { return std::tie(__VA_ARGS__); }                                  \
    auto holdemFields() const { return std::tie(__VA_ARGS__); }                            \
    static constexpr std::string_view holdemFieldList() { return #__VA_ARGS__; }

namespace net {

template <typename T>
concept Record = requires(T &record, const T &constRecord) {
    record.holdemFields();
    constRecord.holdemFields();
    { T::holdemFieldList() } -> std::same_as<std::string_view>;
};

namespace record_detail {

constexpr bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

constexpr std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

// Splits the stringised field list ("status, result, message") into names.
template <std::size_t N>
constexpr std::array<std::string_view, N> splitNames(std::string_view list)
{
    std::array<std::string_view, N> names{};
    std::size_t index = 0;
    while (index < N) {
        const std::size_t comma = list.find(',');
        names[index++] = trimmed(list.substr(0, comma));
        if (comma == std::string_view::npos)
            break;
        list.remove_prefix(comma + 1);
    }
    return names;
}

constexpr std::size_t countNames(std::string_view list)
{
    std::size_t count = 1;
    for (char c : list)
        count += c == ',' ? 1 : 0;
    return count;
}

} // namespace record_detail

template <Record T>
inline constexpr std::size_t fieldCount = std::tuple_size_v<decltype(std::declval<T &>().holdemFields())>;

// The JSON key of each field, in declaration order.
template <Record T>
constexpr std::array<std::string_view, fieldCount<T>> fieldNames()
{
    static_assert(record_detail::countNames(T::holdemFieldList()) == fieldCount<T>,
                  "HOLDEM_RECORD: the field list must be plain member names separated by commas");
    return record_detail::splitNames<fieldCount<T>>(T::holdemFieldList());
}

} // namespace net
