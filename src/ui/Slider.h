#pragma once

#include "ui/Event.h"
#include "ui/Selectable.h"

namespace ui {

// A single-precision range control. value always lies between minValue and
// maxValue (setting a bound clamps it again). A change made by the player
// fires onValueChanged with the clamped value; a set from code does not.
class Slider : public ui::Selectable {
    Q_OBJECT
    QML_NAMED_ELEMENT(SliderNode)
    QML_UNCREATABLE("Sliders are created by their screen models")
    Q_PROPERTY(float minValue READ minValue WRITE setMinValue NOTIFY rangeChanged)
    Q_PROPERTY(float maxValue READ maxValue WRITE setMaxValue NOTIFY rangeChanged)
    Q_PROPERTY(float value READ value WRITE setValue NOTIFY valueChanged)
    // Where value sits in the range, 0…1 (0 when the range is empty).
    Q_PROPERTY(double normalizedValue READ normalizedValue NOTIFY valueChanged)

public:
    using Selectable::Selectable;

    Event<float> onValueChanged;

    float minValue() const { return min_; }
    void setMinValue(float v);
    float maxValue() const { return max_; }
    void setMaxValue(float v);
    float value() const { return value_; }
    // Clamped into the range; not-a-number is ignored.
    void setValue(float v);
    double normalizedValue() const;

    // The player's change, from the view: ignored when not interactable or
    // not shown; fires onValueChanged when the clamped value changes.
    Q_INVOKABLE void userSetValue(double v);
    Q_INVOKABLE void userSetNormalizedValue(double t);

    QString typeName() const override { return QStringLiteral("Slider"); }
    void dumpState(nlohmann::ordered_json &out) const override;

signals:
    void rangeChanged();
    void valueChanged();

private:
    float clampToRange(float v) const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

} // namespace ui
