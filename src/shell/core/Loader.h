#pragma once

#include <QtQml/qqmlregistration.h>

#include "ui/Node.h"
#include "ui/Text.h"

// The busy overlay: covers the screen while a request is in flight, with an
// optional message. Drawn above its siblings when shown. The connection
// watchdogs run as its sequences, so hiding it cancels them all.
class Loader : public ui::Node {
    Q_OBJECT
    // Named apart from QtQuick's Loader, which views use.
    QML_NAMED_ELEMENT(LoaderPanel)
    QML_UNCREATABLE("Made by UIManager")
    Q_PROPERTY(ui::Text *txtMessage READ txtMessage CONSTANT)

public:
    explicit Loader(ui::Node *parent);

    ui::Text *txtMessage() const { return txtMessage_; }

protected:
    void OnShown() override { SetAsLastSibling(); }

private:
    ui::Text *txtMessage_;
};
