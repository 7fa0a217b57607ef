#pragma once

#include <QString>

#include <array>
#include <vector>

#include "shell/persistence/LoginSaved.h"
#include "shell/vocab/Vocab.h"

// Images are named by sprite keys, texts the views resolve to pictures:
//   card faces  "card/" + rank character + suit character, e.g. "card/AS"
//               (ace of spades), "card/TD", "card/2H" — the card's own code;
//   card back   "card/back";
//   avatars     "avatar/" + avatar number, e.g. "avatar/3".
// The empty key means "no image".
namespace SpriteKeys {
QString CardFace(PokerCardRank rank, PokerCardSuit suit);
QString CardBack();
QString Avatar(int index);
} // namespace SpriteKeys

// The card face and back images: one array of thirteen faces per suit,
// indexed by PokerCardRank. A default-constructed Cards holds the standard
// keys above.
struct Cards {
    using Suit = std::array<QString, 13>;

    Cards();

    Suit spadesCardsList;
    Suit diamondsCardsList;
    Suit heartsCardsList;
    Suit clubsCardsList;
    QString BackCard;

    // The array of `suit`, or nullptr for a value outside the four suits.
    const Suit *ListOf(PokerCardSuit suit) const;
};

// Kept for the record layout; the client's logic does not use these.
struct GamePlay {
    QString TableId;
    QString PlayerId;
    QString spDefaultImage;
};

// Avatar images indexed by avatar number; twelve by default.
struct ProfileAvatarList {
    static constexpr int DefaultAvatarCount = 12;

    ProfileAvatarList();

    std::vector<QString> profileAvatarSprite;

    // The key of avatar `index`, or the empty key when there is none.
    QString At(int index) const;
    // The key the player's own avatar shows for `index`: the default avatar
    // (number 0) when the number is outside the list.
    QString Shown(int index) const;
};

// Created with the application and held by the shell: the saved login record
// of this process and the image sets.
struct AssetOfGame {
    LoginSaved SavedLoginData;
    GamePlay SavedGamePlayData;
    Cards PokerCards;
    ProfileAvatarList profileAvatarList;
};
