import QtQuick
import Holdem
import Holdem.Ui

// The user-name change: one input and the message label.
AccountPopup {
    id: root
    required property ChangeUsernamePanel panel
    node: panel
    title: qsTr("Change Username")
    cardHeight: Math.min(360, height - 40)

    Column {
        anchors.fill: parent
        spacing: 18
        InputFieldView { model: root.panel.inputNewUsername; width: parent.width }
        PanelMessage { model: root.panel.txtMessage }
        PanelButtons { closeButton: root.panel.btnClose; confirmButton: root.panel.btnUpdate }
    }
}
