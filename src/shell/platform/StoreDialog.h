#pragma once

#include <QtQml/qqmlregistration.h>

#include <functional>

#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/Text.h"

// The development store's own purchase dialog: what is bought, for how
// much, and the two answers. The store fills it and hears the answer.
class StoreDialog : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the development store")
    Q_PROPERTY(ui::Text *txtHeading READ txtHeading CONSTANT)
    Q_PROPERTY(ui::Text *txtProduct READ txtProduct CONSTANT)
    Q_PROPERTY(ui::Text *txtDescription READ txtDescription CONSTANT)
    Q_PROPERTY(ui::Text *txtPrice READ txtPrice CONSTANT)
    Q_PROPERTY(ui::Button *btnBuy READ btnBuy CONSTANT)
    Q_PROPERTY(ui::Button *btnCancel READ btnCancel CONSTANT)

public:
    explicit StoreDialog(ui::Node *parent = nullptr);

    // Shows the dialog; `answer` hears true (buy) or false (cancel) once.
    void Ask(const QString &title, const QString &description, const QString &price, std::function<void(bool)> answer);

    ui::Text *txtHeading() const { return heading_; }
    ui::Text *txtProduct() const { return product_; }
    ui::Text *txtDescription() const { return description_; }
    ui::Text *txtPrice() const { return price_; }
    ui::Button *btnBuy() const { return buy_; }
    ui::Button *btnCancel() const { return cancel_; }

private:
    void answer(bool buy);

    ui::Text *heading_;
    ui::Text *product_;
    ui::Text *description_;
    ui::Text *price_;
    ui::Button *buy_;
    ui::Button *cancel_;
    std::function<void(bool)> answer_;
};
