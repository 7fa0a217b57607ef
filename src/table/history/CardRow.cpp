/*
 * Keeps codes, sprites and picture children in step by clearing all three before a refill.
 */
#include "CardRow.h"

#include "shell/format/Utility.h"
#include "ui/Image.h"

void CardRow::Clear()
{
    // A copy, because detaching a child changes the node's child list during the loop.
    const std::vector<ui::Node *> children = childNodes();
    for (ui::Node *child : children) {
        child->SetParent(nullptr);
        child->deleteLater();
    }
    codes_.clear();
    if (!sprites_.isEmpty()) {
        sprites_.clear();
        emit spritesChanged();
    }
}

void CardRow::SetCards(const std::vector<QString> &codes)
{
    Clear();
    for (const QString &code : codes) {
        if (codes_.size() == MaxCards)
            break;
        auto *picture = new ui::Image(QStringLiteral("Card"), this);
        picture->setSprite(Utility::GetCard(code));
        codes_.push_back(code);
        sprites_.append(picture->sprite());
    }
    // Refilling a filled row signals twice: once emptied, in Clear, and once filled.
    if (!sprites_.isEmpty())
        emit spritesChanged();
}
