#pragma once

#include <QLoggingCategory>

#include "HistoryRecords.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"

Q_DECLARE_LOGGING_CATEGORY(lcHandHistory)

namespace history {

// The two history answers are read from the first element of the
// acknowledgement's array (the other answers from the last).
template <net::Envelope E>
net::Answer<E> ReadFirstAnswer(const net::Json &args)
{
    net::Answer<E> answer;
    net::Decoded<net::Json> object = net::FirstPacketObject(args);
    if (!object) {
        answer.error = object.error();
        return answer;
    }
    net::Decoded<E> envelope = net::DecodeRecord<E>(object.value());
    if (!envelope) {
        answer.error = envelope.error();
        return answer;
    }
    answer.envelope = std::move(envelope).value();
    answer.outcome = answer.envelope.IsSuccess() ? net::AnswerOutcome::Success : net::AnswerOutcome::Failure;
    return answer;
}

using HandListAnswer = PokerEventResponse<GameHandHistoryResult>;
using HandDetailAnswer = PokerEventResponse<FullGameHistoryResult>;

} // namespace history
