#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/Text.h"

// One line of the table chat. Its text is what the line reads (the sender's
// name as the seat shows it, " : ", the message); the view draws the name and
// the message apart, the name in its own colour, both as plain text.
class ChatLine : public ui::Text {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the table chat")
    Q_PROPERTY(QString senderName READ senderName CONSTANT)
    Q_PROPERTY(QString message READ message CONSTANT)
    Q_PROPERTY(bool own READ own CONSTANT)

public:
    static inline const QString Separator = QStringLiteral(" : ");
    // Longest message a line keeps: the server allows 200 characters, and a
    // line of megabytes from a broken server must not hold the window.
    static constexpr qsizetype MaxMessageLength = 500;

    ChatLine(ui::Node *parent, const QString &senderName, const QString &message, bool own);

    QString senderName() const { return senderName_; }
    QString message() const { return message_; }
    // Sent by the player on this device.
    bool own() const { return own_; }

    QString typeName() const override { return QStringLiteral("ChatLine"); }
    void dumpState(nlohmann::ordered_json &out) const override;

private:
    QString senderName_;
    QString message_;
    bool own_ = false;
};
