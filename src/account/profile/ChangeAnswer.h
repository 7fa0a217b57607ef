#pragma once

#include "AccountLog.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"

// The answer of a credential change (password, user name): the loader goes,
// the server's message is shown whatever it says ("Something went wrong."
// for an answer that cannot be read); true when the change was made.
inline bool ShowChangeAnswer(UIManager &shell, const net::Json &args, const char *what)
{
    shell.HideLoader();
    const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
    if (answer.outcome == net::AnswerOutcome::Undecodable) {
        qCWarning(lcAccount) << what << "answer could not be decoded:" << answer.error;
        shell.DisplayMessagePanel(net::SomethingWentWrong);
        return false;
    }
    shell.DisplayMessagePanel(answer.envelope.message);
    return answer.outcome == net::AnswerOutcome::Success;
}
