#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
Q_MOC_INCLUDE(<QQuickItem>)

// What a screen says aloud to a player who uses a screen reader: the latest
// announcement and a serial that grows with each one, so that the same text
// twice ("LuckyLuke checks") is still two announcements. A view shows the
// text on a live label and tells assistive technology through Post().
class Announcer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the screen that speaks")
    Q_PROPERTY(QString text READ text NOTIFY announced)
    Q_PROPERTY(int serial READ serial NOTIFY announced)

public:
    explicit Announcer(QObject *parent = nullptr);

    QString text() const { return text_; }
    int serial() const { return serial_; }
    // An empty text says nothing.
    void Announce(const QString &text);

    // Tells assistive technology that `item` (the live label) has a new name
    // to read; does nothing while no assistive technology listens.
    Q_INVOKABLE static void Post(QQuickItem *item);

signals:
    void announced();

private:
    QString text_;
    int serial_ = 0;
};
