/*
 * Loads the purchase history each time the tab is shown and builds one row per entry. The
 * account's currency picks the header bar, the record type used for decoding and the row list to
 * fill. OnShown sends the request, and its callback passes the answer to onAnswer, which decodes
 * it through readHistory. Rows are dropped on show, on hide and again before an answer is filled
 * in.
 */
#include "PurchaseHistoryPanel.h"

#include <QPointer>

#include "AccountLog.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"

PurchaseHistoryPanel::PurchaseHistoryPanel(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("PanelPurchaseHistory"), parent, false),
      shell_(shell),
      CashObjectbar_(new ui::Node(QStringLiteral("CashObjectbar"), this, false)),
      ChipsObjectbar_(new ui::Node(QStringLiteral("ChipsObjectbar"), this, false)),
      HistoryDataParent_(new ui::Node(QStringLiteral("HistoryDataParent"), this)),
      coinRows_(new ui::RowList<PurchaseDataHistory>(HistoryDataParent_, this)),
      cashRows_(new ui::RowList<cashpurchaseHistory>(HistoryDataParent_, this))
{
}

void PurchaseHistoryPanel::OnShown()
{
    destroyRows();
    const bool cash = shell_.currencyType == CurrencyType::cash;
    ChipsObjectbar_->SetActive(!cash);
    CashObjectbar_->SetActive(cash);
    // The answer can arrive after the panel is destroyed; the QPointer is null by then and the
    // callback does nothing.
    QPointer<PurchaseHistoryPanel> self(this);
    shell_.DisplayLoader(QString());
    // `cash` is captured with the request, so the answer is decoded as the kind of account it was
    // asked for, even if currencyType has changed meanwhile.
    shell_.SocketGameManager->GetpurchaseHistory([self, cash](const net::Json &args) {
        if (self)
            self->onAnswer(args, cash);
    });
}

void PurchaseHistoryPanel::OnHidden()
{
    destroyRows();
}

void PurchaseHistoryPanel::destroyRows()
{
    coinRows_->Clear();
    cashRows_->Clear();
}

namespace {
// Shows the player a message for every outcome but success and returns false; `out` is written
// only when it returns true.
template <typename Envelope>
bool readHistory(UIManager &shell, const net::Json &args, Envelope &out)
{
    const auto answer = net::ReadAnswer<Envelope>(args);
    if (answer.outcome == net::AnswerOutcome::Undecodable) {
        qCWarning(lcAccount) << "purchase history could not be decoded:" << answer.error;
        shell.DisplayMessagePanel(net::SomethingWentWrong);
        return false;
    }
    // The envelope was decoded here, so the server's own message can be shown.
    if (answer.outcome != net::AnswerOutcome::Success) {
        shell.DisplayMessagePanel(answer.envelope.message);
        return false;
    }
    out = answer.envelope;
    return true;
}
} // namespace

void PurchaseHistoryPanel::onAnswer(const net::Json &args, bool cash)
{
    // Comes before the visibility check, otherwise leaving the tab early would keep the loader up.
    shell_.HideLoader();
    if (!activeInHierarchy())
        return; // the tab was left before the answer came
    // Showing the tab twice in quick succession sends two requests; without this the second answer
    // would add its rows below those of the first.
    destroyRows();
    if (cash) {
        PokerEventListResponse<cashpurchaseHistoryData> history;
        if (!readHistory(shell_, args, history))
            return;
        for (const cashpurchaseHistoryData &entry : history.result)
            cashRows_->Instantiate()->SetData(entry);
        return;
    }
    PokerEventListResponse<purchaseHistoryData> history;
    if (!readHistory(shell_, args, history))
        return;
    for (const purchaseHistoryData &entry : history.result)
        coinRows_->Instantiate()->SetData(entry);
}
