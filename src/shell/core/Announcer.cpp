#include "Announcer.h"

#include <QAccessible>
#include <QQuickItem>

Announcer::Announcer(QObject *parent)
    : QObject(parent)
{
}

void Announcer::Announce(const QString &text)
{
    if (text.isEmpty())
        return;
    text_ = text;
    ++serial_;
    emit announced();
}

void Announcer::Post(QQuickItem *item)
{
    if (!item || !QAccessible::isActive())
        return;
    // The label's name changed; the alert asks the reader to say it now
    // rather than when the player next reaches the label.
    QAccessibleEvent nameChanged(item, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    QAccessibleEvent alert(item, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}
