// The hand on the table screen: dealing, community cards, pots, winners, reset.

#include "GamePanel.h"

void GamePanel::OnGameStarted(const net::Json &args)
{
    logEvent(QStringLiteral("OnGameStarted"), args);
}

void GamePanel::OnGameBootReceived(const net::Json &args)
{
    logEvent(QStringLiteral("OnGameBootReceived"), args);
}

void GamePanel::OnPlayersCardsDistributionReceived(const net::Json &args)
{
    logEvent(QStringLiteral("OnPlayersCardsDistributionReceived"), args);
}

void GamePanel::OnPlayerCardsReceived(const net::Json &args)
{
    logEvent(QStringLiteral("OnPlayerCardsReceived"), args);
}

void GamePanel::OnSubscibePlayersCardsReceived(const net::Json &args)
{
    logEvent(QStringLiteral("OnSubscibePlayersCardsReceived"), args);
}

void GamePanel::OnRoundComplete(const net::Json &args)
{
    logEvent(QStringLiteral("OnRoundComplete"), args);
}

void GamePanel::OnGameFinished(const net::Json &args)
{
    logEvent(QStringLiteral("OnGameFinished"), args);
}

void GamePanel::OnGameFinishedPlayersCardsReceived(const net::Json &args)
{
    logEvent(QStringLiteral("OnGameFinishedPlayersCardsReceived"), args);
}

void GamePanel::OnPokerResetGame(const net::Json &args)
{
    logEvent(QStringLiteral("OnPokerResetGame"), args);
}
