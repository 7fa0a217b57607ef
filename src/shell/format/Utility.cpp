/*
 * Looks up card images by code, shortens names and gives the platform and version texts. The
 * static GetCard reaches the live object through one file-level pointer that the constructor sets,
 * and reads that object's AssetOfGame; without an object or without assets it uses a default Cards
 * built on first need.
 */
#include "shell/format/Utility.h"

#include <QTextBoundaryFinder>

#include "shell/vocab/AssetOfGame.h"
#include "shell/vocab/CardCode.h"

#ifndef HOLDEM_VERSION
#error "HOLDEM_VERSION must be defined by the build (it comes from the project version)"
#endif

namespace {

Utility *instance = nullptr;

const Cards &standardCards()
{
    static const Cards cards;
    return cards;
}

} // namespace

Utility::Utility(const AssetOfGame *assets)
    : assets_(assets)
{
    instance = this;
}

Utility::~Utility()
{
    // A newer object may already have taken over as the live instance, so only the one still
    // registered clears the pointer.
    if (instance == this)
        instance = nullptr;
}

Utility *Utility::Instance()
{
    return instance;
}

void Utility::SetAssetOfGame(const AssetOfGame *assets)
{
    assets_ = assets;
}

const Cards &Utility::cards() const
{
    return assets_ ? assets_->PokerCards : standardCards();
}

QString Utility::GetCard(QStringView code)
{
    const Cards &cards = instance ? instance->cards() : standardCards();
    const auto card = CardCode::Parse(code);
    if (!card)
        return {};
    if (card->back)
        return cards.BackCard;
    const Cards::Suit *list = cards.ListOf(card->suit);
    if (!list)
        return {};
    return (*list)[static_cast<std::size_t>(card->rank)];
}

std::int32_t Utility::GetCardRank(QChar rank)
{
    const auto r = Vocab::CardRankFromChar(rank);
    return r ? static_cast<std::int32_t>(*r) : -1;
}

QString Utility::GetShortenName(const QString &name)
{
    constexpr int keep = 8;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    int count = 0;
    qsizetype cut = -1;
    // The cut is noted at the eighth boundary but used only if a ninth character follows:
    // Tournament becomes Tourname.., while a name of exactly eight stays whole.
    while (graphemes.toNextBoundary() != -1) {
        ++count;
        if (count == keep)
            cut = graphemes.position();
        if (count > keep)
            return name.left(cut) + QStringLiteral("..");
    }
    return name;
}

QString Utility::GetOSName()
{
    return QStringLiteral("android");
}

QString Utility::GetApplicationVersion()
{
    return QStringLiteral(HOLDEM_VERSION);
}

QString Utility::GetApplicationVersionWithOS()
{
    return QStringLiteral("v") + GetApplicationVersion() + QStringLiteral("a");
}
