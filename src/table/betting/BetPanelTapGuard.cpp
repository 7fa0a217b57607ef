// The action bar's misclick guard: each opening ignores action taps for a
// moment and names the buttons whose face changed since the turn before.

#include "BetPanel.h"

#include "shell/format/MyExtension.h"

// Fold and check have no amount, so they differ from the last turn only by having been hidden
// then.
QHash<QString, QString> BetPanel::actionFaces() const
{
    QHash<QString, QString> faces;
    const auto face = [&faces](const ui::Button *b, const QString &amount) {
        if (b->activeSelf())
            faces.insert(b->name(), amount);
    };
    face(btnFold_, QString());
    face(btnCheck_, QString());
    face(btnCall_, txtCallAmount_->text());
    face(btnBet_, txtBetValue_->text());
    face(btnRaise_, txtRaiseValue_->text());
    face(allInButton_, MyExtension::ConvertToCommaSeparatedValue(allinAmount_));
    return faces;
}

// Compares the faces with those of the last opening: a call going from 20 to 40 is listed, an
// unchanged fold is not. At the first opening nothing is stored, so every shown button is listed.
void BetPanel::startTapGuard()
{
    if (!activeInHierarchy())
        return;
    const QHash<QString, QString> faces = actionFaces();
    QStringList changed;
    for (auto it = faces.cbegin(); it != faces.cend(); ++it) {
        const auto before = lastFaces_.constFind(it.key());
        if (before == lastFaces_.cend() || *before != it.value())
            changed.push_back(it.key());
    }
    // `QHash` iterates in no fixed order; sorting keeps the list stable.
    changed.sort();
    // Replaced only after the comparison, ready for the next opening.
    lastFaces_ = faces;
    tapsGuarded_ = true;
    flashingButtons_ = changed;
    emit guardChanged();
    StartSequence(endTapGuard(this), TapGuardSequence);
}

timing::Sequence BetPanel::endTapGuard(BetPanel *self)
{
    co_await timing::Seconds(TapGuardSeconds);
    self->tapsGuarded_ = false;
    self->flashingButtons_.clear();
    emit self->guardChanged();
}
