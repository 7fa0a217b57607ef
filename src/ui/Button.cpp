/*
 * Turns an accepted tap into the clicked signal followed by the onClick listeners, and signals
 * caption changes only when the text differs.
 */
#include "ui/Button.h"

#include <nlohmann/json.hpp>

namespace ui {

Button *Button::create(const QString &name, const QString &caption, Node *parent, bool active)
{
    auto *button = new Button(name, parent, active);
    button->setCaption(caption);
    return button;
}

void Button::setCaption(const QString &caption)
{
    if (caption_ == caption)
        return;
    caption_ = caption;
    emit captionChanged();
}

void Button::click()
{
    if (!acceptsInput())
        return;
    // A slot on clicked may delete the button, and onClick would go with it.
    QPointer<Button> self(this);
    emit clicked();
    if (self)
        onClick.Invoke();
}

void Button::dumpState(nlohmann::ordered_json &out) const
{
    Selectable::dumpState(out);
    if (!caption_.isEmpty())
        out["caption"] = caption_.toStdString();
}

} // namespace ui
