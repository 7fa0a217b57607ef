#pragma once

#include <QString>

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "net/Decoded.h"
#include "net/Record.h"
#include "shell/vocab/ToEnum.h"
#include "sio/Json.h"

// Decoding JSON into records, by field name, and encoding records back.
//
// Rules (the server's answers are read this way everywhere):
// - keys match field names exactly (case-sensitive); keys a record lacks are
//   ignored; an absent key or a JSON null leaves the field's initial value;
// - JSON numbers fill integer and floating fields; a number with a fraction,
//   or one out of range, is a wrong type for an integer field;
// - true/false fill bool, strings fill QString, objects fill nested records,
//   arrays fill std::vector (a null element gives a default element);
// - an enumeration field takes a text or a number, read with ToEnum (any
//   letter case, or the member's number); one naming no member is an error;
// - std::optional<X> stays empty unless the key has a non-null value;
//   sio::Json takes any value as it is;
// - any value of the wrong type makes the whole record undecodable.
// Errors name the field's path and the types involved, never the values, so
// an error line can be logged whatever the answer carried.
namespace net {

using Json = sio::Json;

namespace record_detail {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

template <typename>
inline constexpr bool unsupported = false;

// Where decoding stopped: the path to the field and what was wrong there.
struct DecodeError {
    std::string path;
    QString what;

    void enterField(std::string_view name);
    void enterIndex(std::size_t index);
    QString text() const;
};

const char *jsonTypeName(const Json &value);
bool wrongType(const Json &value, const char *expected, DecodeError &error);
// A JSON number as a whole number, when it has no fraction and fits 64 bits.
std::optional<std::int64_t> wholeNumber(const Json &value);
std::optional<int> enumValue(const Json &value, const QMetaEnum &metaEnum, DecodeError &error);

template <typename T>
bool decodeValue(const Json &json, T &out, DecodeError &error);

template <Record T>
bool decodeRecordInto(const Json &json, T &out, DecodeError &error)
{
    if (!json.is_object())
        return wrongType(json, "object", error);
    constexpr auto names = fieldNames<T>();
    auto fields = out.holdemFields();
    bool ok = true;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((ok = ok && [&](auto &field, std::string_view name) {
             const auto found = json.find(name);
             if (found == json.end() || found->is_null())
                 return true;
             if (decodeValue(*found, field, error))
                 return true;
             error.enterField(name);
             return false;
         }(std::get<I>(fields), names[I])),
         ...);
    }(std::make_index_sequence<names.size()>{});
    return ok;
}

template <typename T>
bool decodeValue(const Json &json, T &out, DecodeError &error)
{
    if constexpr (std::is_same_v<T, QString>) {
        const auto *text = json.get_ptr<const Json::string_t *>();
        if (!text)
            return wrongType(json, "string", error);
        out = QString::fromStdString(*text);
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        const auto *flag = json.get_ptr<const Json::boolean_t *>();
        if (!flag)
            return wrongType(json, "boolean", error);
        out = *flag;
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        const std::optional<int> value = enumValue(json, QMetaEnum::fromType<T>(), error);
        if (!value)
            return false;
        out = static_cast<T>(*value);
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        static_assert(std::is_signed_v<T>, "integer fields are signed");
        if (!json.is_number())
            return wrongType(json, "integer", error);
        const std::optional<std::int64_t> whole = wholeNumber(json);
        if (!whole || !std::in_range<T>(*whole)) {
            error.what = QStringLiteral("number is not a whole number within the field's range");
            return false;
        }
        out = static_cast<T>(*whole);
        return true;
    } else if constexpr (std::is_floating_point_v<T>) {
        // Unsigned before signed: the signed pointer is handed out for both.
        if (const auto *f = json.get_ptr<const Json::number_float_t *>())
            out = static_cast<T>(*f);
        else if (const auto *u = json.get_ptr<const Json::number_unsigned_t *>())
            out = static_cast<T>(*u);
        else if (const auto *i = json.get_ptr<const Json::number_integer_t *>())
            out = static_cast<T>(*i);
        else
            return wrongType(json, "number", error);
        return true;
    } else if constexpr (std::is_same_v<T, Json>) {
        out = json;
        return true;
    } else if constexpr (Record<T>) {
        return decodeRecordInto(json, out, error);
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array())
            return wrongType(json, "array", error);
        T list;
        list.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            auto &element = list.emplace_back();
            if (json[i].is_null())
                continue;
            if (!decodeValue(json[i], element, error)) {
                error.enterIndex(i);
                return false;
            }
        }
        out = std::move(list);
        return true;
    } else if constexpr (IsOptional<T>::value) {
        typename T::value_type value{};
        if (!decodeValue(json, value, error))
            return false;
        out = std::move(value);
        return true;
    } else {
        static_assert(unsupported<T>, "field type not supported by the record codec");
        return false;
    }
}

template <typename T>
Json encodeValue(const T &value);

template <Record T>
Json encodeRecord(const T &record)
{
    Json object = Json::object();
    constexpr auto names = fieldNames<T>();
    const auto fields = record.holdemFields();
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((void)[&](const auto &field, std::string_view name) {
            using F = std::decay_t<decltype(field)>;
            if constexpr (IsOptional<F>::value) {
                if (!field)
                    return;
            }
            object[std::string(name)] = encodeValue(field);
        }(std::get<I>(fields), names[I]),
         ...);
    }(std::make_index_sequence<names.size()>{});
    return object;
}

template <typename T>
Json encodeValue(const T &value)
{
    if constexpr (std::is_same_v<T, QString>) {
        return Json(value.toStdString());
    } else if constexpr (std::is_same_v<T, bool>) {
        return Json(value);
    } else if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_integral_v<T>) {
        return Json(static_cast<std::int64_t>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return Json(static_cast<double>(value));
    } else if constexpr (std::is_same_v<T, Json>) {
        return value;
    } else if constexpr (Record<T>) {
        return encodeRecord(value);
    } else if constexpr (IsVector<T>::value) {
        Json list = Json::array();
        for (const auto &element : value)
            list.push_back(encodeValue(element));
        return list;
    } else if constexpr (IsOptional<T>::value) {
        return value ? encodeValue(*value) : Json();
    } else {
        static_assert(unsupported<T>, "field type not supported by the record codec");
        return Json();
    }
}

} // namespace record_detail

// JSON text to a value, without exceptions: invalid text gives an error.
Decoded<Json> ParseJsonText(std::string_view text);
Decoded<Json> ParseJsonText(const QString &text);

// A JSON object onto a record of type T, starting from T's initial values.
template <Record T>
Decoded<T> DecodeRecord(const Json &json)
{
    T record{};
    record_detail::DecodeError error;
    if (!record_detail::decodeRecordInto(json, record, error))
        return Decoded<T>::failure(error.text());
    return record;
}

// JSON text onto a record: invalid text and wrong types are both errors.
template <Record T>
Decoded<T> DecodeRecordText(std::string_view text)
{
    Decoded<Json> json = ParseJsonText(text);
    if (!json)
        return Decoded<T>::failure(json.error());
    return DecodeRecord<T>(json.value());
}

template <Record T>
Decoded<T> DecodeRecordText(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return DecodeRecordText<T>(std::string_view(utf8.constData(), std::size_t(utf8.size())));
}

// A record as a JSON object with its fields in declaration order (an empty
// optional leaves its key out; enumerations are written as their numbers).
// Tests and fakes use it to build answers from the same records the client reads.
template <Record T>
Json EncodeRecord(const T &record)
{
    return record_detail::encodeRecord(record);
}

} // namespace net
