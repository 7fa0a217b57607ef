#pragma once

#include "ui/Event.h"
#include "ui/Selectable.h"

namespace ui {

// A tappable button. The screen wires onClick; the view calls click().
class Button : public ui::Selectable {
    Q_OBJECT
    QML_NAMED_ELEMENT(ButtonNode)
    QML_UNCREATABLE("Buttons are created by their screen models")
    Q_PROPERTY(QString caption READ caption WRITE setCaption NOTIFY captionChanged)

public:
    using Selectable::Selectable;

    // A button named `name` showing `caption`, a child of `parent`.
    static Button *create(const QString &name, const QString &caption, Node *parent, bool active = true);

    Event<> onClick;

    QString caption() const { return caption_; }
    void setCaption(const QString &caption);

    // A tap: runs the onClick listeners, unless the button is not
    // interactable or not shown.
    Q_INVOKABLE void click();

    QString typeName() const override { return QStringLiteral("Button"); }
    void dumpState(nlohmann::ordered_json &out) const override;

signals:
    void captionChanged();
    // A tap that was accepted (for press feedback in the view).
    void clicked();

private:
    QString caption_;
};

} // namespace ui
