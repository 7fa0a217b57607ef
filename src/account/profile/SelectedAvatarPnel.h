#pragma once

#include <QtQml/qqmlregistration.h>

#include <vector>

#include "net/SocketLink.h"
#include "ui/Button.h"
#include "ui/Image.h"
#include "ui/Node.h"

class UIManager;

// The avatar chooser: one highlight per avatar; a pick is kept in the saved
// login at once but shown on the screens only after the server confirmed it.
class SelectedAvatarPnel : public ui::Node {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ProfileScreenPanel")
    Q_PROPERTY(int avatarCount READ avatarCount CONSTANT)
    Q_PROPERTY(int selectedAVatar READ selectedAVatarValue NOTIFY selectedAVatarChanged)
    Q_PROPERTY(ui::Button *btnSelect READ btnSelect CONSTANT)
    Q_PROPERTY(ui::Button *btnClose READ btnClose CONSTANT)

public:
    SelectedAvatarPnel(UIManager &shell, ui::Node *parent);

    int selectedAVatar = 0;
    int selectedAVatarValue() const { return selectedAVatar; }
    int avatarCount() const { return static_cast<int>(SelectedAvatarTabs_.size()); }

    // The highlight of avatar `index`, or null.
    Q_INVOKABLE ui::Image *SelectedAvatarTabs(int index) const;
    // The picture key of avatar `index`.
    Q_INVOKABLE QString AvatarSprite(int index) const;
    Q_INVOKABLE void ProfileImageSet(int index);
    Q_INVOKABLE void SelectButtonTap();
    Q_INVOKABLE void ChangeAvatarBtnTap(bool isOpen);

    ui::Button *btnSelect() const { return btnSelect_; }
    ui::Button *btnClose() const { return btnClose_; }

signals:
    void selectedAVatarChanged();

protected:
    void OnShown() override;

private:
    void highlight(int index);
    void onAnswer(const net::Json &args);

    UIManager &shell_;
    std::vector<ui::Image *> SelectedAvatarTabs_;
    ui::Button *btnSelect_;
    ui::Button *btnClose_;
};
