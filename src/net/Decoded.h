#pragma once

#include <QString>

#include <optional>
#include <utility>

namespace net {

// What a decoder gives back: the value, or a readable error naming the field
// that could not be read. Decoders never throw; callers test the result.
template <typename T>
class Decoded {
public:
    Decoded(T value) : value_(std::move(value)) {}
    static Decoded failure(QString error)
    {
        Decoded d;
        d.error_ = std::move(error);
        return d;
    }

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const T &value() const & { return *value_; }
    T &value() & { return *value_; }
    T &&value() && { return std::move(*value_); }
    const T *operator->() const { return &*value_; }
    T *operator->() { return &*value_; }
    // Empty when ok().
    const QString &error() const { return error_; }

private:
    Decoded() = default;
    std::optional<T> value_;
    QString error_;
};

} // namespace net
