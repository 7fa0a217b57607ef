#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

#include <optional>

#include "shell/vocab/Vocab.h"

namespace Vocab {

// A card as it travels between client and server: two characters, the rank
// ("2"…"9", "T", "J", "Q", "K", "A") then the suit ("S", "D", "C", "H").
// "BC" is a face-down card. Letters are read ignoring case, so "as" and "AS"
// are the same card; anything else (wrong length, unknown character, white
// space) is not a card code.
struct CardCode {
    bool back = false;                       // the face-down card "BC"
    PokerCardRank rank = PokerCardRank::two; // meaningless when back
    PokerCardSuit suit = PokerCardSuit::S;   // meaningless when back

    static std::optional<CardCode> Parse(QStringView code);

    // The canonical upper-case code: "BC", "TD", "2H".
    QString ToString() const;

    friend bool operator==(const CardCode &, const CardCode &) = default;
};

// "A" → ace (12), "K" → 11, "Q" → 10, "J" → 9, "T" → 8, digit d → d − 2.
std::optional<PokerCardRank> CardRankFromChar(QChar c);
// "S" → 0, "D" → 1, "C" → 2, "H" → 3.
std::optional<PokerCardSuit> CardSuitFromChar(QChar c);

QChar CardRankChar(PokerCardRank rank);
QChar CardSuitChar(PokerCardSuit suit);

} // namespace Vocab

using Vocab::CardCode;
