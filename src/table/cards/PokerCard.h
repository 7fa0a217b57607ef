#pragma once

#include <QString>
#include <QVector3D>
#include <QtQml/qqmlregistration.h>

#include "timing/Sequence.h"
#include "ui/Image.h"
#include "ui/Node.h"

// One card on the table, in a seat, in the big-cards view or on a mini table:
// a picture that shows the back or the face of a card code, and that turns
// from back to face with a short flip.
//
// The flip (FlipAmination) is a sequence of the card: it turns the card about
// its vertical axis from flat to edge-on over FlipTime, draws the face at the
// edge-on moment, and turns it back flat over FlipTime. The turn is part of
// the flip itself, so whatever stops the flip (another PlayAnimation, a face
// drawn at once, hiding the card) stops the turn with it and the card is left
// flat, never edge-on or half-turned.
class PokerCard : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Cards are created by their screen models")
    Q_PROPERTY(ui::Image *card READ card CONSTANT)
    Q_PROPERTY(QString currentCard READ currentCard NOTIFY currentCardChanged)
    Q_PROPERTY(bool isOpened READ isOpened NOTIFY isOpenedChanged)
    Q_PROPERTY(QVector3D initialEulerAngle READ initialEulerAngle NOTIFY initialEulerAngleChanged)
    // What a screen reader says for the picture drawn: "Ace of spades",
    // "Face-down card", nothing when no card is drawn.
    Q_PROPERTY(QString spokenName READ spokenName NOTIFY spokenNameChanged)

public:
    // Seconds of each half of the flip; the whole flip takes twice as long.
    static constexpr double FlipTime = 0.1;
    static constexpr const char *FlipSequenceName = "FlipAmination";

    explicit PokerCard(const QString &name = QStringLiteral("PokerCard"), ui::Node *parent = nullptr,
                       bool active = true);

    ui::Image *card() const { return card_; }
    QString currentCard() const { return currentCard_; }
    bool isOpened() const { return isOpened_; }
    QVector3D initialEulerAngle() const { return initialEulerAngle_; }
    // True while the flip runs.
    bool flipping() const { return IsSequenceRunning(FlipSequenceName); }
    QString spokenName() const { return SpokenName(card_->sprite()); }
    // The spoken name of a card picture ("card/TD" gives "Ten of diamonds").
    static QString SpokenName(const QString &sprite);

    // Stops a running flip, lays the card flat, stores the code and draws its face.
    Q_INVOKABLE void DisplayCardWithoutAnimation(const QString &code);
    // Stops a running flip and lays the card flat. A card already showing a
    // face changes it at once; a closed card stores the code and, when shown,
    // flips to it.
    Q_INVOKABLE void PlayAnimation(const QString &code);
    // Draws the face of currentCard and marks the card opened.
    Q_INVOKABLE void ChangeImage();
    // Draws the back; isOpened is unchanged.
    Q_INVOKABLE void SetBackCard();
    // Closes the card: the back, full opacity, and the next PlayAnimation flips.
    Q_INVOKABLE void ResetImage();

    QString typeName() const override { return QStringLiteral("PokerCard"); }
    void dumpState(nlohmann::ordered_json &out) const override;

signals:
    void currentCardChanged();
    void isOpenedChanged();
    void initialEulerAngleChanged();
    void spokenNameChanged();

protected:
    void OnShown() override;
    void OnHidden() override;

private:
    static timing::Sequence FlipAmination(PokerCard *self);
    static timing::Sequence turn(PokerCard *self, QVector3D from, QVector3D to, double time);

    void setCurrentCard(const QString &code);
    void setOpened(bool opened);

    ui::Image *card_;
    QString currentCard_ = QStringLiteral("8C");
    bool isOpened_ = false;
    QVector3D initialEulerAngle_;
};
