/*
 * Takes a deposit request and opens the payment page that the server pushes for it. There are two
 * separate paths: pay sends the form and onAnswer handles the direct reply, while the page address
 * arrives as its own event in OnDepositrecieved. The panel listens for that event from showing to
 * hiding, on the lobby's root link. The subscription is kept as link, life token and handler id,
 * which are used together.
 */
#include "AddCashpanel.h"

#include <QPointer>
#include <QUrl>

#include "AccountLog.h"
#include "CashierRecords.h"
#include "CashierTexts.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/Lobby.h"
#include "net/Packet.h"
#include "net/PokerEventResponse.h"
#include "net/RecordCodec.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"
#include "shell/platform/Device.h"

namespace {
// Subscribing and unsubscribing must use the same name, so both take it from here.
const std::string TransactionEvent = "transactionResponse";

// Only a web page is opened, whatever the push says.
bool isWebAddress(const QUrl &url)
{
    // The scheme alone is not enough: "https" without a host fails, and so does a "file" address.
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}
} // namespace

AddCashpanel::AddCashpanel(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("DepositPanel"), parent, false),
      shell_(shell),
      FirstName_(new ui::InputField(QStringLiteral("FirstName"), this)),
      lastName_(new ui::InputField(QStringLiteral("lastName"), this)),
      phone_(new ui::InputField(QStringLiteral("phone"), this)),
      Email_(new ui::InputField(QStringLiteral("Email"), this)),
      manualAmount_(new ui::InputField(QStringLiteral("manualAmount"), this)),
      txtMessage_(new ui::Text(QStringLiteral("txtMessage"), this)),
      btnPay_(new ui::Button(QStringLiteral("btnPay"), this)),
      btnClose_(new ui::Button(QStringLiteral("btnClose"), this))
{
    btnPay_->setCaption(QStringLiteral("PAY"));
    btnClose_->setCaption(QStringLiteral("Close"));
    btnPay_->onClick.AddListener([this] { PayTransactionManual(); });
    btnClose_->onClick.AddListener([this] { OnCloseButtonTap(); });
    FirstName_->setPlaceholder(QStringLiteral("First name"));
    lastName_->setPlaceholder(QStringLiteral("Last name"));
    phone_->setPlaceholder(QStringLiteral("Mobile"));
    Email_->setPlaceholder(QStringLiteral("name@example.com"));
    manualAmount_->setPlaceholder(QStringLiteral("Other amount"));
}

AddCashpanel::~AddCashpanel()
{
    // Covers a panel destroyed while still shown; after a normal hide this finds nothing left to
    // remove.
    unsubscribe();
}

// Used on showing and after an accepted deposit, so one payer's details do not linger in the form.
void AddCashpanel::clearInputs()
{
    for (ui::InputField *field : {FirstName_, lastName_, phone_, Email_, manualAmount_})
        field->setText(QString());
    txtMessage_->setText(QString());
}

void AddCashpanel::OnShown()
{
    clearInputs();
    // Drops an earlier subscription first, so showing twice cannot leave two handlers that would
    // each open the page.
    unsubscribe();
    net::SocketLink *root = shell_.lobby ? shell_.lobby->root() : nullptr;
    // Without a lobby link the form still works, but no payment page push can reach it.
    if (!root)
        return;
    subscribed_ = root;
    // Taken together with the link: the raw pointer cannot tell by itself whether the connection
    // still exists.
    subscribedAlive_ = shell_.lobby->connectionAlive();
    QPointer<AddCashpanel> self(this);
    // The returned handler is kept because off needs it to remove this subscription.
    handler_ = root->on(TransactionEvent, [self](const net::Json &args) {
        if (self)
            self->OnDepositrecieved(args);
    });
}

void AddCashpanel::OnHidden()
{
    unsubscribe();
}

void AddCashpanel::unsubscribe()
{
    // The token is checked before the pointer is used, since the link may be gone along with its
    // connection. In that case there is nothing to remove and only the members are reset.
    if (subscribed_ && !subscribedAlive_.expired())
        subscribed_->off(TransactionEvent, handler_);
    // Clearing both makes a repeated call harmless, as when OnHidden is followed by the
    // destructor.
    subscribed_ = nullptr;
    subscribedAlive_.reset();
}

void AddCashpanel::OnCloseButtonTap()
{
    MyExtension::Close(this);
}

void AddCashpanel::PayTransactionFixed(int amount)
{
    // The amount travels as text: 500 is sent as "500". The false tells validation that the amount
    // was not typed in.
    pay(QString::number(amount), false);
}

void AddCashpanel::PayTransactionManual()
{
    pay(manualAmount_->text(), true);
}

void AddCashpanel::showMessage(const QString &text)
{
    txtMessage_->setText(text);
    StartSequence(clearMessageLater(), "ClearMessage");
}

timing::Sequence AddCashpanel::clearMessageLater()
{
    co_await timing::Seconds(CashierTexts::MessageSeconds);
    txtMessage_->setText(QString());
}

void AddCashpanel::pay(const QString &amount, bool manual)
{
    // Both payment paths are checked here, before the network and the loader, so a problem in the
    // form costs no request. An empty result means that there is none.
    const QString problem = CashierValidation::DepositProblem(FirstName_->text(), lastName_->text(), phone_->text(),
                                                              Email_->text(), manual, manualAmount_->text());
    if (!problem.isEmpty()) {
        showMessage(problem);
        return;
    }
    if (!shell_.SocketGameManager->HasInternetConnection())
        return;
    // The reply may outlive the panel; the guarded pointer is then null and the reply is dropped.
    QPointer<AddCashpanel> self(this);
    shell_.DisplayLoader(QString());
    // The order differs from the validation call above: here the email comes before the phone.
    // Both are strings, so the compiler would not notice a swap.
    shell_.SocketGameManager->CreateTransaction(FirstName_->text(), lastName_->text(), amount, Email_->text(),
                                                phone_->text(), [self](const net::Json &args) {
                                                    if (self)
                                                        self->onAnswer(args);
                                                });
}

void AddCashpanel::onAnswer(const net::Json &args)
{
    // Hidden before the answer is read, so each of the returns below leaves the screen usable.
    shell_.HideLoader();
    const auto answer = net::ReadAnswer<PokerEventResponse<>>(args);
    if (answer.outcome == net::AnswerOutcome::Undecodable) {
        qCWarning(lcAccount) << "deposit answer could not be decoded:" << answer.error;
        shell_.DisplayMessagePanel(net::SomethingWentWrong);
        return;
    }
    if (answer.outcome != net::AnswerOutcome::Success) {
        shell_.DisplayMessagePanel(answer.envelope.message); // the details stay for another try
        return;
    }
    // Success only empties the form; the page to pay on is opened by the push, not by this reply.
    clearInputs();
}

void AddCashpanel::OnDepositrecieved(const net::Json &args)
{
    // A push is acted on only while the panel is showing, so no page opens over another screen.
    if (!activeInHierarchy())
        return;
    const net::Decoded<net::Json> object = net::PacketObject(args);
    if (!object) {
        qCWarning(lcAccount) << "payment page push dropped:" << object.error();
        return;
    }
    // Decoding goes in two steps, first the packet's object and then the record, and a failure in
    // either drops the push with its reason logged.
    const net::Decoded<transactionResponse> push = net::DecodeRecord<transactionResponse>(object.value());
    if (!push) {
        qCWarning(lcAccount) << "payment page push dropped:" << push.error();
        return;
    }
    // Compared with the id that the login stored, so a page meant for another account is not
    // opened here.
    if (push->playerId != shell_.assetOfGame.SavedLoginData.PlayerId) {
        qCInfo(lcAccount) << "payment page push for another player ignored";
        return;
    }
    // The address carries the payment's key: it is opened, never logged.
    const QUrl url(push->url, QUrl::StrictMode);
    if (!isWebAddress(url)) {
        // Only the scheme is logged, cut to 16 characters, which keeps the rest of the address out
        // of the log.
        qCWarning(lcAccount).noquote() << "payment page not opened: not a web address (scheme"
                                       << url.scheme().left(16) << ")";
        return;
    }
    Device *device = shell_.services().device;
    // A missing device service counts as a refusal; the null check comes first, so openUrl is not
    // called without a device.
    if (!device || !device->openUrl(url))
        qCWarning(lcAccount) << "payment page not opened: the device refused it";
}
