#pragma once

#include <QMetaEnum>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

#include "net/Record.h"
#include "shell/vocab/ToEnum.h"
#include "shell/vocab/Vocab.h"

// Records of a hand in play: community cards, actions, dealt cards, streets,
// pots, winners, blinds, the reset and the turn clock. Field names are the
// JSON keys; every `roomId` starts empty, so an event without one counts as
// belonging to the table on screen.

// Payload of "TableCards" (under the key "cards" of the pushed object).
struct PokerTableCards {
    struct TC {
        std::vector<QString> cards;
        HOLDEM_RECORD(cards)
    };

    TC tableCards;
    HOLDEM_RECORD(tableCards)
};

// Payload of "PlayerAction": one player's action.
struct PlayerAction {
    // The action taken; also the element of a hand's action history.
    struct PA {
        QString roomId;
        QString playerId;
        double betAmount = 0.0;
        // A PokerPlayerAction number, kept as an integer: the server may send
        // 5, which names no member, and such an action still moves the chips.
        std::int32_t action = 0;
        bool hasRaised = false;
        QString gameRound; // a PokerGameRound name
        HOLDEM_RECORD(roomId, playerId, betAmount, action, hasRaised, gameRound)

        // The named action, or nothing for a number that names no member.
        std::optional<PokerPlayerAction> actionValue() const
        {
            if (!QMetaEnum::fromType<PokerPlayerAction>().valueToKey(action))
                return std::nullopt;
            return static_cast<PokerPlayerAction>(action);
        }
        // The street, read ignoring letter case; nothing for an unknown name.
        std::optional<PokerGameRound> gameRoundValue() const { return ToEnum<PokerGameRound>(gameRound); }
    };

    // Not read at the table.
    struct Player {
        QString id;
        double chips = 0.0;
        std::int32_t winstreak = 0;
        HOLDEM_RECORD(id, chips, winstreak)
    };

    PA action;
    double playerBuyIn = 0.0;
    double totalTablePotAmount = 0.0;
    std::vector<Player> players;
    QString roomId;
    HOLDEM_RECORD(action, playerBuyIn, totalTablePotAmount, players, roomId)
};

// Payload of "PlayerCards", read by the seat views.
struct PokerPlayerCards {
    struct PC {
        QString playerId;
        std::vector<QString> cards;
        double chips = 0.0;
        HOLDEM_RECORD(playerId, cards, chips)
    };

    QString roomId;
    std::vector<PC> players;
    QString smallBlindPlayerId;
    QString bigBlindPlayerId;
    QString dealerPlayerId;
    double smallBlindChips = 0.0;
    double bigBlindChips = 0.0;
    QString gameId;
    HOLDEM_RECORD(roomId, players, smallBlindPlayerId, bigBlindPlayerId, dealerPlayerId, smallBlindChips,
                  bigBlindChips, gameId)
};

// One player's current made hand.
struct PlayersRank {
    QString player_id;
    QString rank_name;
    HOLDEM_RECORD(player_id, rank_name)
};

// The pots of the hand.
struct PlayerSidePot {
    struct SidePot {
        QString sidePotPlayerID;
        double sidePotAmount = 0.0;
        // The server seat the pot belongs to: its badge is drawn beside the
        // view of that seat; winners name the side pot they take by it.
        std::int32_t sidePotPlayerSeatIndex = 0;
        HOLDEM_RECORD(sidePotPlayerID, sidePotAmount, sidePotPlayerSeatIndex)
    };

    std::vector<SidePot> sidePot;
    double mainPot = 0.0;
    HOLDEM_RECORD(sidePot, mainPot)
};

// Payload of "RoundComplete": a betting street has ended.
struct RoundComplete {
    QString roomId;
    QString roundStarted; // a PokerGameRound name: the street that now begins
    std::vector<QString> cards;
    double potAmount = 0.0;
    std::vector<PlayersRank> playersRank;
    ::PlayerSidePot PlayerSidePot;
    HOLDEM_RECORD(roomId, roundStarted, cards, potAmount, playersRank, PlayerSidePot)

    std::optional<PokerGameRound> roundStartedValue() const { return ToEnum<PokerGameRound>(roundStarted); }
};

// Payload of "GameFinished": the hand is over.
struct PokerGameWinner {
    // One pot won; also the whole payload of "RevertPoint" and "RevertPointFolded".
    struct Wnr {
        QString roomId;
        QString playerId;
        QString playerName;
        double amount = 0.0;
        QString winningType;
        double chips = 0.0;
        std::int32_t sidePotPlayerIndex = 0; // -1 for the main pot
        QString sidePotPlayerId;
        std::int32_t winnerSeatIndex = 0;
        std::vector<QString> bestCards;
        HOLDEM_RECORD(roomId, playerId, playerName, amount, winningType, chips, sidePotPlayerIndex, sidePotPlayerId,
                      winnerSeatIndex, bestCards)
    };

    // Not read at the table.
    using Player = PlayerAction::Player;

    std::vector<Wnr> winners;
    std::vector<Player> players;
    std::int32_t headsUpFinished = 0;
    QString previousGameId;
    QString previousGameNumber;
    QString roomId;
    HOLDEM_RECORD(winners, players, headsUpFinished, previousGameId, previousGameNumber, roomId)
};

// Payload of "ResetGame".
struct ResetGame {
    QString roomId;
    HOLDEM_RECORD(roomId)
};

// What the acting player may do; used only on the player's own turn.
struct ButtonAction {
    bool allIn = false;
    bool check = false;
    bool call = false;
    bool raise = false;
    bool bet = false;
    double minRaise = 0.0;
    double maxRaise = 0.0;
    double callAmount = 0.0;
    double allInAmount = 0.0;
    double betAmount = 0.0;
    HOLDEM_RECORD(allIn, check, call, raise, bet, minRaise, maxRaise, callAmount, allInAmount, betAmount)
};

// Payload of "OnTurnTimer": one tick of the countdown of the player to act.
struct OnTurnTimer {
    QString playerId;
    float timer = 0.0f;
    float maxTimer = 0.0f;
    QString roomId;
    ButtonAction buttonAction;
    HOLDEM_RECORD(playerId, timer, maxTimer, roomId, buttonAction)
};

// Payload of "OnGameBoot": blinds posted at the start of a hand.
struct GameBoot {
    QString smallBlindPlayerId;
    double smallBlindChips = 0.0;
    double smallBlindPlayerChips = 0.0;
    QString bigBlindPlayerId;
    double bigBlindChips = 0.0;
    double bigBlindPlayerChips = 0.0;
    QString dealerPlayerId;
    QString roomId;
    double totalTablePotAmount = 0.0;
    HOLDEM_RECORD(smallBlindPlayerId, smallBlindChips, smallBlindPlayerChips, bigBlindPlayerId, bigBlindChips,
                  bigBlindPlayerChips, dealerPlayerId, roomId, totalTablePotAmount)
};
