#pragma once

#include "ui/Node.h"

namespace ui {

// A control the player can operate. Player input (the invokable methods the
// views call) is ignored while the control is not interactable or not shown.
class Selectable : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Controls are created by their screen models")
    Q_PROPERTY(bool interactable READ interactable WRITE setInteractable NOTIFY interactableChanged)

public:
    using Node::Node;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on);

    void dumpState(nlohmann::ordered_json &out) const override;

signals:
    void interactableChanged();

protected:
    // True when player input may act now.
    bool acceptsInput() const { return interactable_ && activeInHierarchy(); }

private:
    bool interactable_ = true;
};

} // namespace ui
