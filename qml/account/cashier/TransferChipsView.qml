import QtQuick
import Holdem
import Holdem.Ui

// The chip transfer: receiver, amount (digits), own password, message label.
AccountPopup {
    id: root
    required property TransferChipsPanel panel
    node: panel
    title: qsTr("Transfer Chips")

    Column {
        anchors.fill: parent
        spacing: 16
        InputFieldView { model: root.panel.inptReceiverId; width: parent.width }
        InputFieldView {
            model: root.panel.inptAmount
            width: parent.width
            inputMethodHints: Qt.ImhFormattedNumbersOnly
        }
        InputFieldView { model: root.panel.inptPassword; width: parent.width }
        PanelMessage { model: root.panel.txtMessage }
        PanelButtons { closeButton: root.panel.btnClose; confirmButton: root.panel.btnSubmit }
    }
}
