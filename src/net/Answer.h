#pragma once

#include <QString>

#include <functional>
#include <utility>

#include "net/NetLog.h"
#include "net/Packet.h"
#include "net/RecordCodec.h"
#include "net/SocketLink.h"

// The common handling of an acknowledgement: take the packet's last element,
// decode it into the expected envelope, then either use the result (status
// exactly "success"), show the server's message, or report that the answer
// could not be read. Screens write one line per answer:
//
//     gm.GetProfile(net::OnAnswer<PokerEventResponse<Profile>>(fallbacks,
//         [this](const PokerEventResponse<Profile> &answer) { ShowProfile(answer.result); }));
namespace net {

inline const QString SomethingWentWrong = QStringLiteral("Something went wrong.");

template <typename T>
concept Envelope = Record<T> && requires(const T &envelope) {
    { envelope.IsSuccess() } -> std::same_as<bool>;
    { envelope.message } -> std::convertible_to<QString>;
};

enum class AnswerOutcome { Success, Failure, Undecodable };

template <Envelope E>
struct Answer {
    AnswerOutcome outcome = AnswerOutcome::Undecodable;
    E envelope{};  // as decoded, for Success and Failure
    QString error; // why it could not be read, for Undecodable
};

// For handlers that do not follow the common pattern (some show `message`
// whatever the status).
template <Envelope E>
Answer<E> ReadAnswer(const Json &args)
{
    Answer<E> answer;
    Decoded<Json> object = PacketObject(args);
    if (!object) {
        answer.error = object.error();
        return answer;
    }
    Decoded<E> envelope = DecodeRecord<E>(object.value());
    if (!envelope) {
        answer.error = envelope.error();
        return answer;
    }
    answer.envelope = std::move(envelope).value();
    answer.outcome = answer.envelope.IsSuccess() ? AnswerOutcome::Success : AnswerOutcome::Failure;
    return answer;
}

// What a screen does besides its success step, usually supplied by the shell:
// `always` first (hide the loader), `failure` with the server's message (the
// message panel), `undecodable` when the answer cannot be read ("Something
// went wrong."). Any of them may be empty.
struct AnswerFallbacks {
    std::function<void()> always;
    std::function<void(const QString &message)> failure;
    std::function<void()> undecodable;
};

template <Envelope E>
PacketHandler OnAnswer(AnswerFallbacks fallbacks, std::function<void(const E &)> success)
{
    return [fallbacks = std::move(fallbacks), success = std::move(success)](const Json &args) {
        if (fallbacks.always)
            fallbacks.always();
        Answer<E> answer = ReadAnswer<E>(args);
        switch (answer.outcome) {
        case AnswerOutcome::Success:
            if (success)
                success(answer.envelope);
            return;
        case AnswerOutcome::Failure:
            if (fallbacks.failure)
                fallbacks.failure(answer.envelope.message);
            return;
        case AnswerOutcome::Undecodable:
            qCWarning(lcNetAnswers) << "answer could not be decoded:" << answer.error;
            if (fallbacks.undecodable)
                fallbacks.undecodable();
            return;
        }
    };
}

template <Envelope E>
PacketHandler OnAnswer(std::function<void(const E &)> success, std::function<void(const QString &message)> failure,
                       std::function<void()> undecodable)
{
    return OnAnswer<E>(AnswerFallbacks{{}, std::move(failure), std::move(undecodable)}, std::move(success));
}

} // namespace net
