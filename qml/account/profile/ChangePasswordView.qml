import QtQuick
import Holdem
import Holdem.Ui

// The password change: current, new and confirmation, then the message label.
AccountPopup {
    id: root
    required property ChangePasswordPanel panel
    node: panel
    title: qsTr("Change Password")

    Column {
        anchors.fill: parent
        spacing: 16
        InputFieldView { model: root.panel.CurrentPassword; width: parent.width }
        InputFieldView { model: root.panel.NewPassword; width: parent.width }
        InputFieldView { model: root.panel.ConfirmPassword; width: parent.width }
        PanelMessage { model: root.panel.txtMessage }
        PanelButtons { closeButton: root.panel.btnClose; confirmButton: root.panel.btnUpdate }
    }
}
