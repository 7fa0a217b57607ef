#pragma once

#include "ui/Event.h"
#include "ui/Selectable.h"

namespace ui {

// An on/off switch (check box). A change made by the player fires
// onValueChanged; setting isOn from code does not.
class Toggle : public ui::Selectable {
    Q_OBJECT
    QML_NAMED_ELEMENT(ToggleNode)
    QML_UNCREATABLE("Toggles are created by their screen models")
    Q_PROPERTY(bool isOn READ isOn WRITE setIsOn NOTIFY isOnChanged)

public:
    using Selectable::Selectable;

    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);

    // The player's change: ignored when not interactable or not shown; fires
    // onValueChanged when the value changes.
    Q_INVOKABLE void userSetIsOn(bool on);
    Q_INVOKABLE void userToggle() { userSetIsOn(!isOn_); }

    QString typeName() const override { return QStringLiteral("Toggle"); }
    void dumpState(nlohmann::ordered_json &out) const override;

signals:
    void isOnChanged();

private:
    bool isOn_ = false;
};

} // namespace ui
