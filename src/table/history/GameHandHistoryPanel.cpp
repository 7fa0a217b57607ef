/*
 * Shows the player's past hands as a list of rows, narrows them to the starred ones on demand and
 * fetches the detail of a single hand. Each showing picks the star account and asks for the list;
 * the answer makes one row per entry, and the filter then decides which rows are active. Both
 * kinds of answer go through ReadFirstAnswer and split into unreadable, refused and usable before
 * anything is filled. Rows keep a reference to the list and use its star store and its detail
 * request, while a change in the store comes back to all rows through starsChanged.
 */
#include "GameHandHistoryPanel.h"

#include <QPointer>

#include "HandStars.h"
#include "HistoryAnswers.h"
#include "HistoryDetailActions.h"
#include "HistoryRows.h"
#include "UIManager.h"
#include "net/SocketGamemanager.h"

Q_LOGGING_CATEGORY(lcHandHistory, "holdem.table.history")

// --- a row ---------------------------------------------------------------------------------

HistoryRowObject::HistoryRowObject(ui::Node *container, GameHandHistoryPanel &list)
    : ui::Node(QStringLiteral("HistoryRowObject"), container),
      list_(list),
      txtDateAndTime_(new ui::Text(QStringLiteral("txtDateAndTime"), this)),
      txtGameName_(new ui::Text(QStringLiteral("txtGameName"), this)),
      txtWinningAmount_(new ui::Text(QStringLiteral("txtWinningAmount"), this)),
      imgBG_(new ui::Image(QStringLiteral("imgBG"), this)),
      handCards_(new CardRow(QStringLiteral("transPlayerCardsContainer"), this)),
      bestCards_(new CardRow(QStringLiteral("transBestCardsContainer"), this)),
      toggleStar_(new ui::Toggle(QStringLiteral("toggleStar"), this))
{
    txtWinningAmount_->setText(LayoutAmount);
    // The star store decides: when SetStarred returns false the toggle goes back to the opposite
    // of the value it was just given. The hand id is read when the listener runs, so it is that of
    // the last SetData.
    toggleStar_->onValueChanged.AddListener([this](bool on) {
        if (!list_.stars().SetStarred(history_.gameId, on))
            toggleStar_->setIsOn(!on);
    });
}

void HistoryRowObject::SetData(const GameHandHistoryResult::GameHistoryList &history)
{
    // The whole entry is kept because the star listener, OpenFullGameHistory and the list's filter
    // all take the game id from it later.
    history_ = history;
    txtDateAndTime_->setText(history.dateTime);
    txtGameName_->setText(history.gameName);
    handCards_->SetCards(history.handCards);
    bestCards_->SetCards(history.winner.winningHands);
    // Zero or a negative amount leaves the text alone, so a new row goes on showing "---".
    if (history.winner.winningAmount > 0)
        txtWinningAmount_->setText(HistoryAmountText(history.winner.winningAmount));
    toggleStar_->setIsOn(list_.stars().IsStarred(history.gameId));
}

// Asks for the hand through the list, which fills its own detail panel once the answer arrives.
void HistoryRowObject::OpenFullGameHistory()
{
    list_.RequestHand(history_.gameId, list_.fullGameHistoryPanel());
}

// --- the list ------------------------------------------------------------------------------

GameHandHistoryPanel::GameHandHistoryPanel(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("GameHandHistoryPanel"), parent, false),
      shell_(shell),
      stars_(new HandStars(shell.services().dataFolder, this)),
      scrollView_(new ui::ScrollView(QStringLiteral("scrollView"), this)),
      transParentContainer_(new ui::Node(QStringLiteral("transParentContainer"), scrollView_)),
      rows_(new ui::RowList<HistoryRowObject>(
          transParentContainer_, [this](ui::Node *container) { return new HistoryRowObject(container, *this); },
          this)),
      btnBack_(new ui::Button(QStringLiteral("btnBack"), this)),
      toggleStarred_(new ui::Toggle(QStringLiteral("toggleStarred"), this)),
      txtEmptyList_(new ui::Text(QStringLiteral("txtEmptyList"), this, false)),
      detail_(new FullGameHistoryPanel(QStringLiteral("fullGameHistoryPanel"), this)),
      detailActions_(new HistoryDetailActions(*detail_, *stars_, shell.services().dataFolder, this))
{
    // Members are initialised in the order the class declares them, so detail_ and stars_ have to
    // stay declared before detailActions_, and the scroll view before the container and the rows
    // built on it.
    scrollView_->setHorizontal(false);
    btnBack_->setCaption(QStringLiteral("Back"));
    btnBack_->onClick.AddListener([this] { OnHistoryBackButtonTap(); });
    toggleStarred_->onValueChanged.AddListener([this](bool) { ApplyFilter(); });
    // The detail's actions share this star store, so a change need not come from a row: every row
    // is brought up to date. The filter runs afterwards because a hand that lost its star may have
    // to disappear.
    connect(stars_, &HandStars::starsChanged, this, [this] {
        for (HistoryRowObject *row : rows_->rows())
            row->toggleStar()->setIsOn(stars_->IsStarred(row->history().gameId));
        ApplyFilter();
    });
}

GameHandHistoryPanel::~GameHandHistoryPanel() = default;

void GameHandHistoryPanel::OnShown()
{
    SetAsLastSibling();
    // The account is set before the list is requested, since the new rows ask this store for their
    // stars.
    stars_->SetAccount(shell_.assetOfGame.SavedLoginData.PlayerId);
    CallGameHandHistoryEvent();
}

// Dropping the rows costs nothing, as OnShown requests the list anew.
void GameHandHistoryPanel::OnHidden()
{
    ResetPanel();
    detail_->ClosePanel();
}

void GameHandHistoryPanel::CallGameHandHistoryEvent()
{
    scrollView_->setVerticalNormalizedPosition(1.0);
    // While this is false ApplyFilter keeps the empty-list text hidden, so using the toggle during
    // the wait does not claim that there are no hands.
    answered_ = false;
    txtEmptyList_->SetActive(false);
    shell_.DisplayLoader(QString());
    // The QPointer turns null if the panel is destroyed while the request is out, and the late
    // answer is then ignored.
    QPointer<GameHandHistoryPanel> self(this);
    shell_.SocketGameManager->GameHistoryList([self](const net::Json &args) {
        if (self)
            self->OnHandListAnswer(args);
    });
}

void GameHandHistoryPanel::OnHandListAnswer(const net::Json &args)
{
    qCDebug(lcHandHistory) << "GameHistoryList  : " << net::GetPacketString(args);
    // Comes before the early returns below, or the loader would stay up after a failed answer.
    shell_.HideLoader();
    if (!activeInHierarchy())
        return; // left before the answer came
    const auto answer = history::ReadFirstAnswer<history::HandListAnswer>(args);
    if (answer.outcome == net::AnswerOutcome::Undecodable) {
        qCWarning(lcHandHistory) << "the hand list could not be read:" << answer.error;
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
        return;
    }
    if (answer.outcome == net::AnswerOutcome::Failure) {
        shell_.DisplayMessagePanel(answer.envelope.message);
        return;
    }
    // Old rows go only once a usable answer is here, so a second answer replaces the list instead
    // of adding to it.
    ResetPanel();
    int index = 0;
    for (const GameHandHistoryResult::GameHistoryList &entry : answer.envelope.result.gamesHistoryList) {
        HistoryRowObject *row = rows_->Instantiate();
        row->SetData(entry);
        // Places 0, 2, 4 get color1 and 1, 3, 5 get color2. The colour follows the place in the
        // full list; filtering does not reassign it.
        row->imgBG()->setColor(index++ % 2 == 0 ? color1 : color2);
    }
    // Must precede ApplyFilter, which reads it to decide whether an empty list may be announced.
    answered_ = true;
    ApplyFilter();
}

// Hides rows instead of removing them, so switching the filter needs no new request. With five
// hands and none starred, the starred filter leaves shown at 0 and NoStarredHands appears.
void GameHandHistoryPanel::ApplyFilter()
{
    const bool starredOnly = toggleStarred_->isOn();
    int shown = 0;
    for (HistoryRowObject *row : rows_->rows()) {
        const bool visible = !starredOnly || stars_->IsStarred(row->history().gameId);
        row->SetActive(visible);
        shown += visible ? 1 : 0;
    }
    txtEmptyList_->SetActive(answered_ && shown == 0);
    txtEmptyList_->setText(starredOnly ? NoStarredHands : NoHands);
}

void GameHandHistoryPanel::ResetPanel()
{
    rows_->Clear();
    txtEmptyList_->SetActive(false);
}

void GameHandHistoryPanel::OnHistoryBackButtonTap()
{
    SetActive(false);
}

// The callback captures the shell and the target panel but not this list, so the detail may belong
// to another screen.
void GameHandHistoryPanel::RequestHand(const QString &gameId, FullGameHistoryPanel *detail)
{
    shell_.DisplayLoader(QString());
    QPointer<FullGameHistoryPanel> target(detail);
    UIManager *shell = &shell_;
    shell_.SocketGameManager->GameHistory(gameId, [shell, target](const net::Json &args) {
        qCDebug(lcHandHistory) << "GameHistory : " << net::GetPacketString(args);
        shell->HideLoader();
        const auto answer = history::ReadFirstAnswer<history::HandDetailAnswer>(args);
        if (answer.outcome == net::AnswerOutcome::Undecodable) {
            qCWarning(lcHandHistory) << "the hand could not be read:" << answer.error;
            shell->DisplayMessagePanel(net::SomethingWentWrong);
            return;
        }
        if (answer.outcome == net::AnswerOutcome::Failure) {
            shell->DisplayMessagePanel(answer.envelope.message);
            return;
        }
        // The parent is tested, not the panel itself: a detail that is still closed can be filled,
        // while one whose surrounding screen was left is not.
        if (target && target->parentNode() && target->parentNode()->activeInHierarchy())
            target->SetData(answer.envelope.result.gameHistory);
    });
}
