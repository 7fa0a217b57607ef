#include "LoginRegisterPanel.h"

LoginRegisterPanel::LoginRegisterPanel(ui::Node *parent)
    : ui::Node(QStringLiteral("LoginRegisterScreen"), parent)
{
}
