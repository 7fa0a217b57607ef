/*
 * Fills a chat line at construction: the message is bounded first, and the text is then joined
 * from the name and that bounded copy.
 */
#include "ChatLine.h"

#include <nlohmann/json.hpp>

ChatLine::ChatLine(ui::Node *parent, const QString &senderName, const QString &message, bool own)
    : ui::Text(QStringLiteral("TxtChatTemplate"), parent),
      senderName_(senderName),
      message_(ui::Text::Bounded(message, MaxMessageLength)),
      own_(own)
{
    setText(senderName_ + Separator + message_);
}

void ChatLine::dumpState(nlohmann::ordered_json &out) const
{
    ui::Text::dumpState(out);
    out["own"] = own_;
}
