/*
 * Builds the dialog's texts and buttons and holds one pending answer at a time. Ask() fills the
 * texts, stores the callback and shows the node. A click on either button goes through answer(),
 * which hides the node and hands the choice to that callback.
 */
#include "StoreDialog.h"

StoreDialog::StoreDialog(ui::Node *parent)
    : ui::Node(QStringLiteral("StoreDialog"), parent, false),
      heading_(new ui::Text(QStringLiteral("txtHeading"), this)),
      product_(new ui::Text(QStringLiteral("txtProduct"), this)),
      description_(new ui::Text(QStringLiteral("txtDescription"), this)),
      price_(new ui::Text(QStringLiteral("txtPrice"), this)),
      buy_(new ui::Button(QStringLiteral("btnBuy"), this)),
      cancel_(new ui::Button(QStringLiteral("btnCancel"), this))
{
    heading_->setText(QStringLiteral("Development store"));
    buy_->setCaption(QStringLiteral("Buy"));
    cancel_->setCaption(QStringLiteral("Cancel"));
    buy_->onClick.AddListener([this] { answer(true); });
    cancel_->onClick.AddListener([this] { answer(false); });
}

void StoreDialog::Ask(const QString &title, const QString &description, const QString &price,
                      std::function<void(bool)> answer)
{
    // A dialog still open for an earlier product is cancelled by the new one.
    if (answer_)
        this->answer(false);
    product_->setText(title);
    description_->setText(description);
    price_->setText(price);
    answer_ = std::move(answer);
    SetActive(true);
}

void StoreDialog::answer(bool buy)
{
    // The callback is taken out and the dialog hidden before it runs, so a callback that calls
    // Ask() again gets a fresh question that nothing here clears or hides.
    std::function<void(bool)> pending = std::move(answer_);
    answer_ = {};
    SetActive(false);
    if (pending)
        pending(buy);
}
