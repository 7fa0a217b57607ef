#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/Button.h"
#include "ui/Node.h"
#include "ui/Text.h"

// A message panel: the message, and up to three buttons (Yes/No or OK) with
// their captions. When shown it draws above its siblings, at twice its size
// while the login container is active.
class UtilityMessagePanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by UIManager")
    Q_PROPERTY(ui::Text *txtTitle READ txtTitle CONSTANT)
    Q_PROPERTY(ui::Button *btnAffirmativeAction READ btnAffirmativeAction CONSTANT)
    Q_PROPERTY(ui::Button *btnNegativeAction READ btnNegativeAction CONSTANT)
    Q_PROPERTY(ui::Button *btnOK READ btnOK CONSTANT)
    Q_PROPERTY(ui::Text *txtAffirmativeButton READ txtAffirmativeButton CONSTANT)
    Q_PROPERTY(ui::Text *txtNegativeButton READ txtNegativeButton CONSTANT)
    Q_PROPERTY(ui::Text *txtOKButton READ txtOKButton CONSTANT)

public:
    // loginContainer decides the scale; it may be null.
    UtilityMessagePanel(const QString &name, ui::Node *parent, const ui::Node *loginContainer);

    ui::Text *txtTitle() const { return txtTitle_; }
    ui::Button *btnAffirmativeAction() const { return btnAffirmativeAction_; }
    ui::Button *btnNegativeAction() const { return btnNegativeAction_; }
    ui::Button *btnOK() const { return btnOK_; }
    ui::Text *txtAffirmativeButton() const { return txtAffirmativeButton_; }
    ui::Text *txtNegativeButton() const { return txtNegativeButton_; }
    ui::Text *txtOKButton() const { return txtOKButton_; }

    Q_INVOKABLE void OnCloseButtonTap();

protected:
    void OnShown() override;

private:
    const ui::Node *loginContainer_;
    ui::Text *txtTitle_;
    ui::Button *btnAffirmativeAction_;
    ui::Button *btnNegativeAction_;
    ui::Button *btnOK_;
    ui::Text *txtAffirmativeButton_;
    ui::Text *txtNegativeButton_;
    ui::Text *txtOKButton_;
};
