/*
 * Keeps a text within an optional character limit and separates edits by the player from sets by
 * code. Both go through setText(), which cuts the text and signals a change; userEdit() then also
 * invokes onValueChanged. Dumps leave out a password's text.
 */
#include "ui/InputField.h"

#include <nlohmann/json.hpp>

namespace ui {

QString InputField::limited(const QString &text) const
{
    return characterLimit_ > 0 && text.size() > characterLimit_ ? text.left(characterLimit_) : text;
}

void InputField::setText(const QString &text)
{
    const QString t = limited(text);
    if (text_ == t)
        return;
    text_ = t;
    emit textChanged();
}

void InputField::setPlaceholder(const QString &text)
{
    if (placeholder_ == text)
        return;
    placeholder_ = text;
    emit placeholderChanged();
}

void InputField::setPassword(bool on)
{
    if (password_ == on)
        return;
    password_ = on;
    emit passwordChanged();
}

void InputField::setCharacterLimit(int limit)
{
    // A negative limit becomes 0, which limited() takes as no limit.
    limit = std::max(0, limit);
    if (characterLimit_ == limit)
        return;
    characterLimit_ = limit;
    emit characterLimitChanged();
    // Applies the new limit to the text already held: going from 10 to 4 cuts "abcdef" to "abcd".
    // Listeners of onValueChanged are not told.
    setText(text_);
}

void InputField::userEdit(const QString &text)
{
    if (!acceptsInput())
        return;
    // Typing past a full limit is cut back to the same text, so nothing fires.
    const QString before = text_;
    setText(text);
    if (text_ != before)
        onValueChanged.Invoke(text_);
}

void InputField::userEndEdit()
{
    if (!acceptsInput())
        return;
    onEndEdit.Invoke(text_);
}

void InputField::dumpState(nlohmann::ordered_json &out) const
{
    Selectable::dumpState(out);
    if (password_) {
        // The text of a password field is a secret: only whether it is empty.
        out["password"] = true;
        out["empty"] = text_.isEmpty();
    } else {
        out["text"] = text_.toStdString();
    }
    if (!placeholder_.isEmpty())
        out["placeholder"] = placeholder_.toStdString();
}

} // namespace ui
