#pragma once

#include <QColor>

#include "ui/Node.h"

namespace ui {

// A picture named by a sprite key that the view maps to something drawn.
// fillAmount (0…1) shows part of it, as timers and progress bars do; colour
// tints it (invalid: no tint). Opacity is the node's.
class Image : public ui::Node {
    Q_OBJECT
    QML_NAMED_ELEMENT(ImageNode)
    QML_UNCREATABLE("Images are created by their screen models")
    Q_PROPERTY(QString sprite READ sprite WRITE setSprite NOTIFY spriteChanged)
    Q_PROPERTY(float fillAmount READ fillAmount WRITE setFillAmount NOTIFY fillAmountChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

public:
    using Node::Node;

    QString sprite() const { return sprite_; }
    void setSprite(const QString &key);
    float fillAmount() const { return fillAmount_; }
    // Clamped to 0…1; not-a-number counts as 0.
    void setFillAmount(float amount);
    QColor color() const { return color_; }
    void setColor(const QColor &color);

    QString typeName() const override { return QStringLiteral("Image"); }
    void dumpState(nlohmann::ordered_json &out) const override;

signals:
    void spriteChanged();
    void fillAmountChanged();
    void colorChanged();

private:
    QString sprite_;
    float fillAmount_ = 1.0f;
    QColor color_;
};

} // namespace ui
