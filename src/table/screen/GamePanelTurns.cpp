// Turns and actions on the table screen: the turn ring, the action bar, actions, revert points, the away state.

#include "GamePanel.h"

void GamePanel::OnTurnTimerRecieved(const net::Json &args)
{
    logEvent(QStringLiteral("OnTurnTimerRecieved"), args);
}

void GamePanel::OnPlayerActionReceived(const net::Json &args)
{
    logEvent(QStringLiteral("OnPlayerActionReceived"), args);
}

void GamePanel::OnRevertPointReceived(const net::Json &args)
{
    logEvent(QStringLiteral("OnRevertPointReceived"), args);
}

void GamePanel::OnRevertPointFoldedReceived(const net::Json &args)
{
    logEvent(QStringLiteral("OnRevertPointFoldedReceived"), args);
}

void GamePanel::OnIAmBackReceived(const net::Json &args)
{
    logEvent(QStringLiteral("OnIAmBackReceived"), args);
}

void GamePanel::OnGameStartWaitReceived(const net::Json &args)
{
    logEvent(QStringLiteral("OnGameStartWaitReceived"), args);
}

void GamePanel::OnIAmBackButtonTap() {}
