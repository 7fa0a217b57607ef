/*
 * Takes a seat's action label down again: each showing starts a named sequence that waits
 * DisplaySeconds and then deactivates the node.
 */
#include "ActionPlayer.h"

ActionPlayer::ActionPlayer(ui::Node *parent)
    : ui::Node(QStringLiteral("PlayerActionStatus"), parent, false)
    , txtAction_(new ui::Text(QStringLiteral("txtAction"), this))
{
}

void ActionPlayer::ResetData()
{
    txtAction_->setText(QString());
}

void ActionPlayer::OnShown()
{
    StartSequence(hideLater(this), HideSequenceName);
}

timing::Sequence ActionPlayer::hideLater(ActionPlayer *self)
{
    co_await timing::Seconds(DisplaySeconds);
    self->SetActive(false);
}
