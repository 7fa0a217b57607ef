/*
 * Asks the server to withdraw a typed amount. An empty or zero amount is answered in the panel
 * with a text that disappears by itself; any other goes out as a request behind the loader. The
 * answer's message appears in the shell's message panel, the form is cleared, and a success also
 * refreshes the profile. The panel itself stays open until it is closed.
 */
#include "withdrawcashPanel.h"

#include <QPointer>

#include "AccountLog.h"
#include "CashierTexts.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "shell/push/BackgroundEventManager.h"

withdrawcashPanel::withdrawcashPanel(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("WithdrawPanel"), parent, false),
      shell_(shell),
      Withdrawamount_(new ui::InputField(QStringLiteral("Withdrawamount"), this)),
      txtMessage_(new ui::Text(QStringLiteral("txtMessage"), this)),
      btnWithdraw_(new ui::Button(QStringLiteral("btnWithdraw"), this)),
      btnClose_(new ui::Button(QStringLiteral("btnClose"), this))
{
    btnWithdraw_->setCaption(QStringLiteral("WITHDRAW"));
    btnClose_->setCaption(QStringLiteral("Close"));
    btnWithdraw_->onClick.AddListener([this] { WithdrawButtonTap(); });
    btnClose_->onClick.AddListener([this] { OnCloseButtonTap(); });
    Withdrawamount_->setPlaceholder(QStringLiteral("Amount"));
}

void withdrawcashPanel::clear()
{
    Withdrawamount_->setText(QString());
    txtMessage_->setText(QString());
}

void withdrawcashPanel::OnCloseButtonTap()
{
    MyExtension::Close(this);
}

timing::Sequence withdrawcashPanel::clearMessageLater()
{
    co_await timing::Seconds(CashierTexts::MessageSeconds);
    txtMessage_->setText(QString());
}

void withdrawcashPanel::WithdrawButtonTap()
{
    const QString amount = Withdrawamount_->text();
    // A test on the text, not on a number: an empty field and exactly "0" stop here.
    if (amount.isEmpty() || amount == u"0") {
        txtMessage_->setText(CashierTexts::ChipsAmountEmpty);
        StartSequence(clearMessageLater(), "ClearMessage");
        return;
    }
    // Checked before the loader appears; returning later would leave it up with no answer to hide
    // it.
    if (!shell_.SocketGameManager->HasInternetConnection())
        return;
    // Lets the callback notice that the panel was destroyed while the request was under way.
    QPointer<withdrawcashPanel> self(this);
    shell_.DisplayLoader(QString());
    // The amount goes out as the typed text, without conversion to a number.
    shell_.SocketGameManager->CreateWithdrawal(amount, [self](const net::Json &args) {
        if (self)
            self->onAnswer(args);
    });
}

void withdrawcashPanel::onAnswer(const net::Json &args)
{
    shell_.HideLoader();
    const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
    if (answer.outcome == net::AnswerOutcome::Undecodable) {
        qCWarning(lcAccount) << "withdrawal answer could not be decoded:" << answer.error;
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
    } else {
        shell_.DisplayMessagePanel(answer.envelope.message);
    }
    // Runs after every outcome, so a refused amount has to be typed again.
    clear();
    // Skipped when there is no event manager; the withdrawal itself is already answered by then.
    if (answer.outcome == net::AnswerOutcome::Success && shell_.backgroundEventManager())
        shell_.backgroundEventManager()->GetProfileEventCall(); // the held amount leaves the balance
}
