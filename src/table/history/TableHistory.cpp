/*
 * Adds two buttons to the table screen, one for the previous hand and one for the hand list. The
 * first sends a request over the game socket under a loader, and its answer ends in a message or
 * in the table's own detail panel. The second only opens the shell's list panel. Both routes use
 * the star marks held by that list.
 */
#include "TableHistory.h"

#include <QPointer>

#include "FullGameHistoryPanel.h"
#include "GameHandHistoryPanel.h"
#include "GamePanel.h"
#include "HandStars.h"
#include "HistoryAnswers.h"
#include "HistoryDetailActions.h"
#include "UIManager.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"

TableHistory::TableHistory(GamePanel &table, UIManager &shell)
    : QObject(&table), table_(table), shell_(shell)
{
    btnPreviousHand_ = new ui::Button(QStringLiteral("btnPreviousHand"), &table_);
    btnPreviousHand_->setCaption(QStringLiteral("Last Hand"));
    btnPreviousHand_->onClick.AddListener([this] { OnPreviousHandButtonTap(); });
    btnHandHistory_ = new ui::Button(QStringLiteral("btnHandHistory"), &table_);
    btnHandHistory_->setCaption(QStringLiteral("History"));
    btnHandHistory_->onClick.AddListener([this] { OnHandHistoryButtonTap(); });
    // Without a hand list panel there are no stars to work on, so detailActions_ stays null and
    // its users must allow for that.
    if (GameHandHistoryPanel *list = shell_.gameHandHistoryPanel())
        detailActions_ = new HistoryDetailActions(*table_.fullGameHistoryPanel(), list->stars(),
                                                  shell_.services().dataFolder, this);
}

void TableHistory::OnPreviousHandButtonTap()
{
    // Sent also without a previous hand: the server says there is none.
    shell_.DisplayLoader(QString());
    // The answer can come after the table screen is destroyed; the guarded pointer then turns the
    // callback into a no-op.
    QPointer<TableHistory> self(this);
    shell_.SocketGameManager->GameHistory(table_.PreviousGameId(), [self](const net::Json &args) {
        if (self)
            self->onPreviousHandAnswer(args);
    });
}

void TableHistory::onPreviousHandAnswer(const net::Json &args)
{
    qCDebug(lcHandHistory) << "GameHistory : " << net::GetPacketString(args);
    shell_.HideLoader();
    const auto answer = history::ReadFirstAnswer<history::HandDetailAnswer>(args);
    // Decoding is checked first, because the envelope's message and result mean something only
    // once the packet could be read.
    if (answer.outcome == net::AnswerOutcome::Undecodable) {
        qCWarning(lcHandHistory) << "the previous hand could not be read:" << answer.error;
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
        return;
    }
    if (answer.outcome == net::AnswerOutcome::Failure) {
        shell_.DisplayMessagePanel(answer.envelope.message);
        return;
    }
    // An answer that arrives after the player left the table opens nothing; the loader is already
    // hidden by then.
    if (!table_.activeInHierarchy())
        return;
    // The stars are put on the logged-in account before the hand is filled in.
    if (GameHandHistoryPanel *list = shell_.gameHandHistoryPanel())
        list->stars().SetAccount(shell_.assetOfGame.SavedLoginData.PlayerId);
    table_.fullGameHistoryPanel()->SetData(answer.envelope.result.gameHistory);
}

void TableHistory::OnHandHistoryButtonTap()
{
    MyExtension::Open(shell_.gameHandHistoryPanel());
}
