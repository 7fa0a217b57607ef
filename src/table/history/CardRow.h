#pragma once

#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "ui/Node.h"

// A row of card pictures: one picture (a ui::Image child) per card code, with
// the sprite Utility::GetCard gives for it; filling it again replaces them.
class CardRow : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the hand history screens")
    Q_PROPERTY(QStringList sprites READ sprites NOTIFY spritesChanged)

public:
    // Most pictures a row draws: a hand shows five cards at the very most,
    // and a broken answer must not make the view draw thousands.
    static constexpr std::size_t MaxCards = 7;

    using ui::Node::Node;

    void SetCards(const std::vector<QString> &codes);
    void Clear();
    QStringList sprites() const { return sprites_; }
    // The codes the row was filled with (at most MaxCards).
    const std::vector<QString> &codes() const { return codes_; }

    QString typeName() const override { return QStringLiteral("CardRow"); }

signals:
    void spritesChanged();

private:
    QStringList sprites_;
    std::vector<QString> codes_;
};
