/*
 * Builds the text keys under which card and avatar pictures are looked up, and fills the default
 * image sets with them. The SpriteKeys functions fix the key format; the constructors of Cards and
 * ProfileAvatarList call them once per entry, so later lookups return stored strings. Rank and
 * suit characters come from CardCode, which keeps a face key in step with the card's code.
 */
#include "shell/vocab/AssetOfGame.h"

#include "shell/vocab/CardCode.h"

namespace SpriteKeys {

QString CardFace(PokerCardRank rank, PokerCardSuit suit)
{
    return QStringLiteral("card/") + Vocab::CardRankChar(rank) + Vocab::CardSuitChar(suit);
}

QString CardBack()
{
    return QStringLiteral("card/back");
}

QString Avatar(int index)
{
    return QStringLiteral("avatar/") + QString::number(index);
}

} // namespace SpriteKeys

namespace {

Cards::Suit suitKeys(PokerCardSuit suit)
{
    Cards::Suit keys;
    // The counter doubles as the rank number: slot 0 is the two and slot 8 of spades becomes
    // "card/TS".
    for (int rank = 0; rank < 13; ++rank)
        keys[static_cast<std::size_t>(rank)] = SpriteKeys::CardFace(static_cast<PokerCardRank>(rank), suit);
    return keys;
}

} // namespace

Cards::Cards()
    : spadesCardsList(suitKeys(PokerCardSuit::S))
    , diamondsCardsList(suitKeys(PokerCardSuit::D))
    , heartsCardsList(suitKeys(PokerCardSuit::H))
    , clubsCardsList(suitKeys(PokerCardSuit::C))
    , BackCard(SpriteKeys::CardBack())
{
}

const Cards::Suit *Cards::ListOf(PokerCardSuit suit) const
{
    switch (suit) {
    case PokerCardSuit::S: return &spadesCardsList;
    case PokerCardSuit::D: return &diamondsCardsList;
    case PokerCardSuit::H: return &heartsCardsList;
    case PokerCardSuit::C: return &clubsCardsList;
    }
    return nullptr;
}

ProfileAvatarList::ProfileAvatarList()
{
    profileAvatarSprite.reserve(DefaultAvatarCount);
    for (int i = 0; i < DefaultAvatarCount; ++i)
        profileAvatarSprite.push_back(SpriteKeys::Avatar(i));
}

QString ProfileAvatarList::Shown(int index) const
{
    const QString key = At(index);
    // Still empty if the list itself has been emptied, because At(0) then finds nothing either.
    return key.isEmpty() ? At(0) : key;
}

QString ProfileAvatarList::At(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= profileAvatarSprite.size())
        return {};
    return profileAvatarSprite[static_cast<std::size_t>(index)];
}
