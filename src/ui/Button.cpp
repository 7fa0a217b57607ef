#include "ui/Button.h"

#include <nlohmann/json.hpp>

namespace ui {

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
