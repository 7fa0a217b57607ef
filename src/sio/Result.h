/*
 * Keeps a value or an error message in one variant; callers test ok() before reading value() or
 * error().
 */
#pragma once

#include <string>
#include <utility>
#include <variant>

namespace sio {

// A decoder's answer: a value or a readable error, never an exception.
template <class T>
class Result {
public:
    Result(T value) : state_(std::move(value)) {}
    static Result failure(std::string message) { return Result(Error{std::move(message)}); }

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }
    // Needs ok(): std::get throws std::bad_variant_access when the variant holds the error.
    T &value() { return std::get<0>(state_); }
    const T &value() const { return std::get<0>(state_); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }
    const std::string &error() const { return std::get<1>(state_).message; }

private:
    // A separate type keeps a Result<std::string> value distinct from an error message.
    struct Error {
        std::string message;
    };
    explicit Result(Error e) : state_(std::move(e)) {}
    std::variant<T, Error> state_;
};

} // namespace sio
