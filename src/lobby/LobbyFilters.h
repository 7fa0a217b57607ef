#pragma once

#include <QString>

#include <optional>

#include "shell/vocab/Vocab.h"

struct StacksUpdateResult;

// The lobby's filter rules and the search they become, as pure functions.
namespace LobbyFilters {

// The lobby tabs (`SelectedGames`); the numbering differs from GameType.
enum Tab : int { CashTab = 0, TournamentTab = 1, SitNGoTab = 2, TabCount = 3 };

// The name of an enumeration member as the server spells it ("No_Limit",
// "hyper_turbo", "coin").
QString NameOf(GameSpeed speed);
QString NameOf(LimitType limit);
QString NameOf(CurrencyType currency);

// The speed option, lower-cased and trimmed, naming a GameSpeed; nothing
// otherwise (the speed in force stays).
std::optional<GameSpeed> SpeedFromOption(const QString &option);
// The limit option, trimmed, naming a LimitType with its letter case; nothing
// otherwise.
std::optional<LimitType> LimitFromOption(const QString &option);

// A number in its general form, without grouping: 10 gives "10", 0.5 gives
// "0.5"; the shortest text that reads back as the same value. Exponent form
// ("1E+15") only for magnitudes from 1e15 on or below 1e-5.
QString GeneralNumber(double value);
// A stakes option: minimum, "/", maximum ("10/20").
QString StakeOptionText(const StacksUpdateResult &level);
// The first stakes option, with its leading blank.
inline const QString AllStakesOption = QStringLiteral(" ALL");

// What one search sends. `event` is "SearchLobby", "SearchTournamentLobby"
// or "SearchSngLobby"; the emitter picks the keys of its event (only the
// tournament search sends tableSpeed, only the cash search currencyType).
struct Search {
    const char *event = "SearchLobby";
    GameType gameType = GameType::cash; // put into UIManager.gameType and selectedGameType
    QString tableSpeed;
    QString gametype = QStringLiteral("texas");
    QString game;
    QString stacks;
    QString maxPlayer;
    QString currencyType;
};

// "all" for an empty, "All" or "ALL" value; the value otherwise.
QString AllOr(const QString &value);
// The search of tab `selectedGames` (an unknown tab searches cash tables).
Search BuildSearch(int selectedGames, LimitType limitType, const QString &selectedStack,
                   const QString &selectedPlayerPerTable, GameSpeed speed, CurrencyType currency);

} // namespace LobbyFilters
