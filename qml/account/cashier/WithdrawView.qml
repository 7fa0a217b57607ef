import QtQuick
import Holdem
import Holdem.Ui

// The withdrawal request: one amount and the message label.
SubScreenCard {
    id: root
    required property WithdrawcashPanel panel
    node: panel

    Column {
        anchors.centerIn: parent
        width: Math.min(620, parent.width - 40)
        spacing: 22
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Withdraw")
            color: "#f3d36b"
            font.pixelSize: 32 * TextScale.factor
            font.bold: true
        }
        InputFieldView {
            model: root.panel.Withdrawamount
            width: parent.width
            inputMethodHints: Qt.ImhDigitsOnly
        }
        PanelMessage { model: root.panel.txtMessage }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 24
            ButtonView {
                model: root.panel.btnClose
                width: 200
                color: "#3d566b"
                pressedColor: "#2a3e50"
                textColor: "#f4f6f8"
            }
            ButtonView {
                model: root.panel.btnWithdraw
                width: 240
            }
        }
    }
}
