#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/Node.h"

// The container of the login, registration and forgotten-password screens.
// The container is portrait; its screens come with the login work.
class LoginRegisterPanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by UIManager")

public:
    explicit LoginRegisterPanel(ui::Node *parent = nullptr);
};
