#pragma once

#include <QtQml/qqmlregistration.h>

#include <functional>

#include "ui/Button.h"
#include "ui/InputField.h"
#include "ui/Node.h"

class PreferenceStore;

// The server-address entry: points the client at a server of the player's
// choice (the "CUSTOM_URL" preference).
class HomePanel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by UIManager")
    Q_PROPERTY(ui::InputField *inptSocketURL READ inptSocketURL CONSTANT)
    Q_PROPERTY(ui::Button *btnSubmit READ btnSubmit CONSTANT)

public:
    // onSubmitted restarts the client on the stored address.
    HomePanel(ui::Node *parent, PreferenceStore *preferences, std::function<void()> onSubmitted);

    ui::InputField *inptSocketURL() const { return inptSocketURL_; }
    ui::Button *btnSubmit() const { return btnSubmit_; }

    Q_INVOKABLE void SubmitButtonTap();

protected:
    void OnShown() override;

private:
    PreferenceStore *preferences_;
    std::function<void()> onSubmitted_;
    ui::InputField *inptSocketURL_;
    ui::Button *btnSubmit_;
};
