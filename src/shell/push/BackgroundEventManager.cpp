/*
 * Runs an endless sequence that requests the player's profile at intervals and passes the chip
 * balance on. Start() hands refresh() to the shell's main node, and each round sends the request
 * only if ShouldRefresh() agrees. The answer comes through a callback, which stores the balance in
 * the saved login data before it calls showChips_.
 */
#include "BackgroundEventManager.h"

#include <QLoggingCategory>

#include "lobby/Profile.h"
#include "net/Answer.h"
#include "net/Lobby.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/core/UIManager.h"
#include "table/screen/GamePanel.h"
#include "account/LoginRegisterPanel.h"

Q_LOGGING_CATEGORY(lcBackground, "holdem.background")

BackgroundEventManager::BackgroundEventManager(UIManager &shell, std::function<void(double)> showChips)
    : shell_(shell), showChips_(std::move(showChips))
{
}

void BackgroundEventManager::Start()
{
    shell_.mainNode()->StartSequence(refresh(), "backgroundRefresh");
}

bool BackgroundEventManager::ShouldRefresh() const
{
    // A missing lobby or root link counts as not connected, a missing table screen as not shown.
    const net::SocketLink *root = shell_.lobby ? shell_.lobby->root() : nullptr;
    const ui::Node *table = shell_.GameScreeen;
    return root && root->isConnected() && !shell_.assetOfGame.SavedLoginData.PlayerId.isEmpty()
        && !(table && table->activeInHierarchy()) && !shell_.LoginRegisterScreen()->activeInHierarchy();
}

timing::Sequence BackgroundEventManager::refresh()
{
    for (;;) {
        if (ShouldRefresh())
            GetProfileEventCall();
        // The wait stands outside the condition: a skipped round must also pause, or the loop
        // would spin without ever giving up control.
        co_await timing::Seconds(kRefreshSeconds);
    }
}

void BackgroundEventManager::GetProfileEventCall()
{
    shell_.SocketGameManager->GetProfile(net::OnAnswer<PokerEventResponse<Profile>>(
        net::AnswerFallbacks{
            .failure = [](const QString &) { qCInfo(lcBackground) << "GetProfile fail"; },
            .undecodable = [] { qCInfo(lcBackground) << "GetProfile fail"; },
        },
        [this](const PokerEventResponse<Profile> &answer) {
            shell_.assetOfGame.SavedLoginData.chips = answer.result.chips;
            if (showChips_)
                showChips_(answer.result.chips);
        }));
}
