#pragma once

#include <QObject>
#include <QPointer>

#include "ui/Node.h"

class UIManager;

// Carried by a panel: whenever the panel is shown or hidden the screen turns
// to portrait while the login container is active and to landscape-left
// otherwise; 0.1 s later the safe area is recomputed.
class RotateScreen : public QObject {
    Q_OBJECT

public:
    RotateScreen(ui::Node *panel, UIManager *shell);

private:
    void apply();

    QPointer<ui::Node> panel_;
    UIManager *shell_;
};
