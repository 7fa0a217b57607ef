/*
 * Builds a message popup with a title and three captioned buttons, and refits its stacking and
 * size whenever it is shown.
 */
#include "UtilityMessagePanel.h"

UtilityMessagePanel::UtilityMessagePanel(const QString &name, ui::Node *parent, const ui::Node *loginContainer)
    : ui::Node(name, parent, false),
      loginContainer_(loginContainer),
      txtTitle_(new ui::Text(QStringLiteral("txtTitle"), this)),
      btnAffirmativeAction_(new ui::Button(QStringLiteral("btnAffirmativeAction"), this)),
      btnNegativeAction_(new ui::Button(QStringLiteral("btnNegativeAction"), this)),
      btnOK_(new ui::Button(QStringLiteral("btnOK"), this)),
      txtAffirmativeButton_(new ui::Text(QStringLiteral("txtAffirmativeButton"), btnAffirmativeAction_)),
      txtNegativeButton_(new ui::Text(QStringLiteral("txtNegativeButton"), btnNegativeAction_)),
      txtOKButton_(new ui::Text(QStringLiteral("txtOKButton"), btnOK_))
{
}

void UtilityMessagePanel::OnCloseButtonTap()
{
    SetActive(false);
}

void UtilityMessagePanel::OnShown()
{
    // The back key compares sibling indexes, so of two open message panels the one shown last
    // closes first.
    SetAsLastSibling();
    const bool loginActive = loginContainer_ && loginContainer_->activeInHierarchy();
    // Decided at showing time; a null login container gives 1.0.
    setScale(loginActive ? 2.0 : 1.0);
}
