/*
 * Takes chip packages from the server's list to a completed purchase. Each showing requests the
 * packages, gives their product ids to the store service and builds the rows once the store
 * reports back. A row's button leads to BuyProductID, and the store's completion returns through
 * ProcessPurchase, which passes it to the verifier. Hiding the panel drops the rows but keeps the
 * package list, because a purchase may finish later. A request counter keeps late list answers out
 * of a newer showing.
 */
#include "ChipStorePanel.h"

#include <QLoggingCategory>
#include <QPointer>

#include "IAPVerifier.h"
#include "UIManager.h"
#include "net/Answer.h"
#include "net/PokerEventResponse.h"
#include "net/SocketGamemanager.h"
#include "shell/format/MyExtension.h"

Q_LOGGING_CATEGORY(lcChipStore, "holdem.store.panel")

namespace {
// Set by the first panel and cleared only when that same panel is destroyed.
ChipStorePanel *liveStore = nullptr;

// Joins the receipt and transaction id of the purchase with the price texts of its product. The
// product id is not copied, since IAPCall takes it as a separate argument.
net::InAppProduct ToInAppProduct(const StorePurchase &purchase)
{
    net::InAppProduct p;
    p.availableToPurchase = purchase.product.availableToPurchase;
    p.receipt = purchase.receipt;
    p.transactionID = purchase.transactionID;
    p.isoCurrencyCode = purchase.product.isoCurrencyCode;
    p.localizedDescription = purchase.product.localizedDescription;
    p.localizedPrice = purchase.product.localizedPrice;
    p.localizedPriceString = purchase.product.localizedPriceString;
    p.localizedTitle = purchase.product.localizedTitle;
    return p;
}
} // namespace

// --- a row ---------------------------------------------------------------------------------

IAPTab::IAPTab(ui::Node *container, ChipStorePanel *store)
    : ui::Node(QStringLiteral("IAPTab"), container),
      store_(store),
      chipsText_(new ui::Text(QStringLiteral("chipsText"), this)),
      priceText_(new ui::Text(QStringLiteral("priceText"), this)),
      purchase_(new ui::Button(QStringLiteral("btnPurchase"), this))
{
    purchase_->onClick.AddListener([this] { OnPurchaseButtonClicked(); });
}

void IAPTab::setIapData(const IAPData &data)
{
    iapData_ = data;
    chipsText_->setText(QString::number(data.chips)); // a plain integer, no separators
}

void IAPTab::ChangePriceValue(const QString &price)
{
    // Label and button share one text: a store price of "$1.99" makes both read "Buy $1.99".
    priceText_->setText(QStringLiteral("Buy ") + price);
    purchase_->setCaption(priceText_->text());
}

void IAPTab::OnPurchaseButtonClicked()
{
    if (store_)
        store_->BuyProductID(iapData_.in_app_purchase_id);
}

// --- the panel -----------------------------------------------------------------------------

ChipStorePanel::ChipStorePanel(UIManager &shell, ui::Node *parent)
    : ui::Node(QStringLiteral("ChipStorePanel"), parent, false),
      shell_(shell),
      title_(new ui::Text(QStringLiteral("txtTitle"), this)),
      close_(new ui::Button(QStringLiteral("btnClose"), this)),
      restore_(new ui::Button(QStringLiteral("btnRestore"), this)),
      iapTabsParent_(new ui::Node(QStringLiteral("iapTabsParent"), this))
{
    title_->setText(QStringLiteral("Chip Store"));
    close_->setCaption(QStringLiteral("Close"));
    restore_->setCaption(QStringLiteral("Restore purchases"));
    close_->onClick.AddListener([this] { OnCloseButtonClicked(); });
    restore_->onClick.AddListener([this] { RestorePurchases(); });
    // The factory gives each row a pointer to this panel, through which its button reaches
    // BuyProductID.
    rows_ = new ui::RowList<IAPTab>(
        iapTabsParent_, [this](ui::Node *c) { return new IAPTab(c, this); }, this);
    if (liveStore) {
        // There is one store panel: a second one goes at once.
        qCWarning(lcChipStore) << "a second chip store panel was made; it destroys itself";
        // Deletion waits for the event loop, so the constructor can finish; a direct delete would
        // destroy an object still being built.
        deleteLater();
        return;
    }
    liveStore = this;
}

ChipStorePanel::~ChipStorePanel()
{
    // The store service was given this panel as its listener, so it has to drop the pointer before
    // the panel is gone.
    if (StoreService *s = store())
        s->forget(this);
    // A surplus panel must not clear the pointer to the first one.
    if (liveStore == this)
        liveStore = nullptr;
}

ChipStorePanel *ChipStorePanel::instance()
{
    return liveStore;
}

StoreService *ChipStorePanel::store() const
{
    return shell_.services().store;
}

void ChipStorePanel::OnShown()
{
    shell_.DisplayLoader(QString());
    InitializePurchasing();
}

void ChipStorePanel::OnHidden()
{
    // iapDatas_ is kept on purpose: ProcessPurchase still looks up packages there after the panel
    // is hidden.
    rows_->Clear();
}

void ChipStorePanel::OnCloseButtonClicked()
{
    MyExtension::Close(this);
}

void ChipStorePanel::InitializePurchasing()
{
    // Blocks BuyProductID until the store has answered for this showing.
    initialized_ = false;
    // If the panel is shown, hidden and shown again, the requests are 1 and 2; a late answer to 1
    // then finds request_ at 2 and is ignored.
    const int request = ++request_;
    QPointer<ChipStorePanel> self(this);
    // The list is used without looking at its status: a failure or an
    // unreadable answer is an empty list, and the loader stays for the
    // watchdog to report.
    shell_.SocketGameManager->InAppPurchase([self, request](const net::Json &args) {
        // The null test must come first, as the other two read through the pointer. They reject an
        // answer to an older request and one that arrives while the panel is hidden.
        if (!self || request != self->request_ || !self->activeInHierarchy())
            return;
        using Envelope = PokerEventListResponse<IAPData>;
        net::Answer<Envelope> answer = net::ReadAnswer<Envelope>(args);
        if (answer.outcome == net::AnswerOutcome::Undecodable)
            qCWarning(lcChipStore) << "package list could not be read:" << answer.error;
        self->applyPackages(std::move(answer.envelope.result));
    });
}

void ChipStorePanel::applyPackages(std::vector<IAPData> packages)
{
    iapDatas_ = std::move(packages);
    QStringList ids;
    // Packages may share a product id, and the store is given each id once: A, B, A becomes A, B.
    // OnInitialized still goes through all three packages.
    for (const IAPData &p : iapDatas_)
        if (!ids.contains(p.in_app_purchase_id))
            ids.append(p.in_app_purchase_id);
    if (ids.isEmpty()) {
        // Nothing to sell (or no readable list): the loader stays and its
        // watchdog tells the player.
        qCWarning(lcChipStore) << "no chip packages to list";
        return;
    }
    if (StoreService *s = store())
        s->initialize(ids, this);
    else
        qCWarning(lcChipStore) << "no store service on this device";
}

void ChipStorePanel::OnInitialized(const QList<StoreProduct> &products)
{
    Q_UNUSED(products);
    // The store can answer after the panel was hidden; then no rows are built and initialized_ is
    // not set.
    if (!activeInHierarchy())
        return;
    shell_.HideLoader();
    initialized_ = true;
    // Rows from an earlier call go first, so a repeated answer does not list packages twice.
    rows_->Clear();
    // Walks the packages, not the store's products, so the rows follow the order of the server's
    // list.
    for (const IAPData &package : iapDatas_) {
        const std::optional<StoreProduct> product = store()->product(package.in_app_purchase_id);
        if (!product) {
            qCInfo(lcChipStore) << "package" << package.in_app_purchase_id << "has no store price; left out";
            continue;
        }
        IAPTab *row = rows_->Instantiate();
        if (!row)
            return;
        row->setIapData(package);
        row->ChangePriceValue(product->localizedPriceString);
    }
}

// initialized_ is not set here, so BuyProductID goes on refusing after a failed start.
void ChipStorePanel::OnInitializeFailed(const QString &reason)
{
    // The loader stays: its watchdog tells the player after 60 seconds.
    qCWarning(lcChipStore) << "store initialisation failed:" << reason;
}

void ChipStorePanel::BuyProductID(const QString &productId)
{
    StoreService *s = store();
    if (!initialized_ || !s) {
        qCWarning(lcChipStore).noquote() << NotInitializedLine;
        return;
    }
    // Looked up anew at each tap, because the rows do not record whether a product can be bought.
    const std::optional<StoreProduct> product = s->product(productId);
    if (!product || !product->availableToPurchase) {
        qCWarning(lcChipStore).noquote() << NotFoundLine;
        return;
    }
    qCInfo(lcChipStore) << "purchasing product" << productId;
    // The outcome is not known when this returns; the store reports it through ProcessPurchase or
    // OnPurchaseFailed.
    s->purchase(productId, shell_.assetOfGame.SavedLoginData.PlayerId);
}

void ChipStorePanel::ProcessPurchase(const StorePurchase &purchase)
{
    IAPVerifier *verifier = shell_.iapVerifier();
    if (!verifier)
        return;
    const net::InAppProduct product = ToInAppProduct(purchase);
    // Every package of the product runs its completion; the packages are
    // those of the last list, whether or not the panel is still shown.
    int matched = 0;
    for (const IAPData &package : iapDatas_)
        if (package.in_app_purchase_id == purchase.product.id) {
            // Price and chips come from the server's package; the store's localised price travels
            // inside `product`.
            verifier->IAPCall(package.in_app_purchase_id, product, package.price, package.chips);
            ++matched;
        }
    if (matched == 0) {
        // Paid all the same: kept and verified, the server knows its package.
        qCWarning(lcChipStore) << "purchase of" << purchase.product.id << "matches no package; verified as it is";
        // Price and chips are 0 because no package supplies them.
        verifier->IAPCall(purchase.product.id, product, 0, 0);
    }
}

void ChipStorePanel::OnPurchaseFailed(const StoreProduct &product, const QString &reason)
{
    // Tells whether the loop logged the failure, so that one matching no package is still logged
    // once below.
    bool any = false;
    for (const IAPData &package : iapDatas_)
        if (package.in_app_purchase_id == product.id) {
            qCWarning(lcChipStore) << "purchase of" << product.id << "failed:" << reason;
            any = true;
        }
    if (!any)
        qCWarning(lcChipStore) << "purchase of" << product.id << "failed:" << reason;
}

void ChipStorePanel::RestorePurchases()
{
    StoreService *s = store();
    // The name only completes the log line; without a store service it reads "unknown".
    const QString platform = s ? s->platformName() : QStringLiteral("unknown");
    qCWarning(lcChipStore).noquote() << RestoreLine + platform;
}
