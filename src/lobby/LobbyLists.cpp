// The lobby's searches and how each answer becomes rows.
#include "LobbyPanel.h"

#include <QSet>

#include "LobbyFilters.h"
#include "LobbyLog.h"
#include "Profile.h"
#include "ScreenAnswers.h"
#include "UIManager.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"

// The cash, tournament and sit-and-go searches share these fallbacks, so a failed search is
// handled the same way whichever tab sent it.
net::AnswerFallbacks LobbyPanel::searchFallbacks()
{
    return MessagesWhileShown(this, shell_, false);
}

// The answer of a search is applied where the player is when it arrives: an
// answer for a tab that is no longer shown is dropped, its rows would go to
// another tab's list (that tab's own answer follows).
bool LobbyPanel::appliesTo(int tab, const char *what) const
{
    // This test comes first because a closed lobby is back on the cash tab: OnHidden sets
    // SelectedGames to 0, so a late cash answer would pass the tab test below.
    if (!activeInHierarchy()) {
        qCDebug(lcLobbyScreen) << what << "answer after the lobby closed, dropped";
        return false;
    }
    if (SelectedGames != tab) {
        qCDebug(lcLobbyScreen) << what << "answer for a tab no longer shown, dropped";
        return false;
    }
    return true;
}

// Rows stay in place and are refilled while the result has the same keys;
// a changed set of keys rebuilds the list in the server's order.
template <typename Row, typename Entry, typename Fill>
static void reconcile(ui::RowList<Row> &list, const std::vector<Entry> &result, const std::function<QString(const Entry &)> &key,
                      Fill fill, const std::function<void()> &destroyAllRows)
{
    // With an equal count, one unknown key is enough to rebuild: rows A, B, C and the result A, B,
    // D lose their rows at D and are made again below. The same keys in another order pass, so the
    // rows keep their old places. An empty list also takes this branch, where its first entry has
    // no row.
    if (list.count() == 0 || std::size_t(list.count()) == result.size()) {
        for (const Entry &entry : result) {
            if (!list.withKey(key(entry))) {
                destroyAllRows();
                break;
            }
        }
    } else {
        // A different count means the key sets differ, unless the server repeats a key, so the
        // keys need no comparing here.
        destroyAllRows();
    }
    QSet<QString> keys;
    for (std::size_t i = 0; i < result.size(); ++i) {
        const Entry &entry = result[i];
        keys.insert(key(entry));
        Row *row = list.withKey(key(entry));
        // After a rebuild no row is found and one is made for the entry. The fill has to give the
        // row the key of its entry, since the cleanup below compares row keys with the result.
        if (!row)
            row = list.Instantiate();
        if (row)
            fill(row, entry, int(i));
    }
    // This catches what the tests above let through when a key is repeated: rows A and B against
    // the result A, A have equal counts and no unknown key, so B is still there and is removed
    // here.
    for (Row *row : list.rows())
        if (!keys.contains(row->key()))
            list.Remove(row);
}

// Tab taps, filter changes, the refresh timer and the arrival of the stakes lead here. The search
// is built from the filter state at the time of the call, so a caller must store its change first.
void LobbyPanel::CallTableListAPI()
{
    shell_.gameType = GameType::cash;
    shell_.selectedGameType = GameType::cash;
    gametype = QStringLiteral("texas");
    const LobbyFilters::Search search =
        LobbyFilters::BuildSearch(SelectedGames, limitType, SelectedStack, shell_.SelectedPlayerPerTable,
                                  shell_.selectedGameSpeed, shell_.currencyType);
    // The tournament tab offers the speed in place of limit and seats; the other two tabs do the
    // reverse. Stakes apply to the three of them.
    ddGameSpeed_->SetActive(SelectedGames == LobbyFilters::TournamentTab);
    ddLimit_->SetActive(SelectedGames == LobbyFilters::CashTab || SelectedGames == LobbyFilters::SitNGoTab);
    ddPlayerPerTable_->SetActive(SelectedGames == LobbyFilters::CashTab || SelectedGames == LobbyFilters::SitNGoTab);
    ddStake_->SetActive(true);
    // These replace the cash values set at the top with the game type of the tab being searched,
    // before the request goes out.
    shell_.gameType = search.gameType;
    shell_.selectedGameType = search.gameType;

    // The answer can arrive after the panel is destroyed. A QPointer turns null then, so each
    // callback tests it before touching the panel.
    QPointer<LobbyPanel> self(this);
    net::SocketGamemanager &gm = *shell_.SocketGameManager;
    switch (SelectedGames) {
    case LobbyFilters::TournamentTab:
        gm.SearchTournamentLobby(search.tableSpeed, QString(), QString(), search.gametype, search.game, search.stacks,
                                 search.maxPlayer,
                                 net::OnAnswer<NormalTournamentDetails>(
                                     searchFallbacks(), [self](const NormalTournamentDetails &answer) {
                                         if (self)
                                             self->applyTournaments(answer);
                                     }));
        break;
    case LobbyFilters::SitNGoTab:
        gm.SearchSngLobby(search.tableSpeed, QString(), QString(), search.gametype, search.game, search.stacks,
                          search.maxPlayer,
                          net::OnAnswer<TournamentRoomObject>(searchFallbacks(),
                                                              [self](const TournamentRoomObject &answer) {
                                                                  if (self)
                                                                      self->applySitNGos(answer);
                                                              }));
        break;
    // An unknown tab number searches cash tables, in step with BuildSearch. Its answer is then
    // dropped by appliesTo, because SelectedGames is not CashTab.
    default:
        gm.SearchLobby(search.tableSpeed, QString(), QString(), search.gametype, search.game, search.stacks,
                       search.maxPlayer, search.currencyType,
                       net::OnAnswer<RoomsListing>(searchFallbacks(), [self](const RoomsListing &answer) {
                           if (self)
                               self->applyCashRooms(answer);
                       }));
        break;
    }
    // The balance is asked for along with the search, so the timed refresh keeps the chips in the
    // header current too.
    sendProfile();
}

void LobbyPanel::RefreshTable(bool displayLoader)
{
    // With the flag set the lists are emptied at once and stay so until the answer comes. Without
    // it the old rows remain and reconcile can refill them in place.
    if (displayLoader)
        destroyAllRows();
    CallTableListAPI();
}

void LobbyPanel::applyCashRooms(const RoomsListing &answer)
{
    if (!appliesTo(LobbyFilters::CashTab, "cash table"))
        return;
    reconcile<TableData, RoomsListing::Room>(
        *cashRows_, answer.result, [](const RoomsListing::Room &r) { return r.roomId; },
        [](TableData *row, const RoomsListing::Room &room, int i) { row->SetData(room, i); },
        [this] { destroyAllRows(); });
    // This has to follow reconcile: a rebuild goes through destroyAllRows, which hides the
    // empty-list text again.
    showEmptyList(answer.result.empty());
}

void LobbyPanel::applyTournaments(const NormalTournamentDetails &answer)
{
    if (!appliesTo(LobbyFilters::TournamentTab, "tournament"))
        return;
    using Data = NormalTournamentDetails::NormalTournamentData;
    // The tab test above comes before this, so an answer dropped there does not reach
    // myTournaments_ either.
    myTournaments_->noteScheduled(answer.result);
    reconcile<TournaryRegTableList, Data>(
        *tournamentRows_, answer.result, [](const Data &t) { return t.tournamentId; },
        [](TournaryRegTableList *row, const Data &t, int) { row->SetSngData(t); }, [this] { destroyAllRows(); });
    showEmptyList(answer.result.empty());
}

void LobbyPanel::applySitNGos(const TournamentRoomObject &answer)
{
    if (!appliesTo(LobbyFilters::SitNGoTab, "sit-and-go"))
        return;
    using Room = TournamentRoomObject::TournamentRoom;
    myTournaments_->noteSitNGos(answer.result);
    reconcile<TournaryAllTableList, Room>(
        *sngRows_, answer.result, [](const Room &r) { return r.id; },
        [](TournaryAllTableList *row, const Room &r, int) { row->SetSngData(r); }, [this] { destroyAllRows(); });
    showEmptyList(answer.result.empty());
}

TableData *LobbyPanel::ShownCashRow(const QString &roomId) const
{
    // A row that exists but is not active gives null as well, so a caller has to test the result
    // even for a room it has seen in the list.
    TableData *row = cashRows_->withKey(roomId);
    return row && row->activeInHierarchy() ? row : nullptr;
}

// --- stakes and profile ----------------------------------------------------------

void LobbyPanel::sendGetStacks()
{
    QPointer<LobbyPanel> self(this);
    net::AnswerFallbacks fallbacks;
    fallbacks.failure = [self](const QString &message) {
        if (!self)
            return;
        // OK asks again, as often as the player presses it.
        self->shell_.DisplayMessagePanel(message, [self] {
            // The message can stay open long after the failure, so the panel is tested again when
            // OK is pressed.
            if (!self)
                return;
            // The message is closed before the new request. In the other order, a message raised
            // by a quick second failure could be the one that gets closed.
            self->shell_.HidePopup();
            self->sendGetStacks();
        });
    };
    // An answer that cannot be read shows a general message without the retry that a failure
    // offers.
    fallbacks.undecodable = [self] {
        if (self)
            self->shell_.DisplayMessagePanel(net::SomethingWentWrong);
    };
    shell_.SocketGameManager->GetStacks(net::OnAnswer<StacksUpdate>(fallbacks, [self](const StacksUpdate &stacks) {
        // Stakes that arrive after the lobby closed are ignored, since applying them would restart
        // the refresh timers; OnShown asks for them again.
        if (self && self->activeInHierarchy())
            self->applyStacks(stacks);
    }));
}

void LobbyPanel::applyStacks(const StacksUpdate &stacks)
{
    // The list starts with the entry for no stakes filter: levels 5/10 and 10/20 give " ALL",
    // "5/10", "10/20". With no levels from the server, " ALL" stands alone.
    QStringList options{LobbyFilters::AllStakesOption};
    for (const StacksUpdateResult &level : stacks.result)
        options.append(LobbyFilters::StakeOptionText(level));
    // The old options go first, otherwise the levels of an earlier answer would remain beside the
    // new ones.
    ddStake_->ClearOptions();
    ddStake_->AddOptions(options);
    ResetSelectedgameButtons(SelectedGames);
    startRefreshTable();
    destroyAllRows();
    CallTableListAPI();
}

void LobbyPanel::sendProfile()
{
    QPointer<LobbyPanel> self(this);
    net::AnswerFallbacks ignored; // a failed answer keeps the previous chips
    shell_.SocketGameManager->GetProfile(
        net::OnAnswer<PokerEventResponse<Profile>>(ignored, [self](const PokerEventResponse<Profile> &answer) {
            if (!self)
                return;
            // The saved login data is updated together with the header, because OnShown fills the
            // header from it before a new profile answer arrives.
            self->shell_.assetOfGame.SavedLoginData.chips = answer.result.chips;
            self->Chips(answer.result.chips);
        }));
}
