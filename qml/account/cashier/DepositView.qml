pragma ComponentBehavior: Bound
import QtQuick
import Holdem
import Holdem.Ui

// The deposit screen: the payer's details, one button per preset amount and
// the typed amount; the payment page then opens in the browser.
SubScreenCard {
    id: root
    required property AddCashpanel panel
    node: panel
    readonly property bool narrow: width < 900
    readonly property real fieldWidth: narrow ? width - 48 : (width - 72) / 2

    Text {
        id: heading
        text: qsTr("Deposit")
        color: "#f3d36b"
        font.pixelSize: 32 * TextScale.factor
        font.bold: true
    }
    ButtonView {
        anchors.right: parent.right
        width: 160
        height: 56
        model: root.panel.btnClose
        color: "#3d566b"
        pressedColor: "#2a3e50"
        textColor: "#f4f6f8"
    }
    Flickable {
        anchors.top: heading.bottom
        anchors.topMargin: 20
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        contentHeight: form.height
        clip: true

        Column {
            id: form
            width: parent.width
            spacing: 16
            Flow {
                width: parent.width
                spacing: 24
                InputFieldView { model: root.panel.FirstName; width: root.fieldWidth }
                InputFieldView { model: root.panel.lastName; width: root.fieldWidth }
                InputFieldView {
                    model: root.panel.phone
                    width: root.fieldWidth
                    inputMethodHints: Qt.ImhDialableCharactersOnly
                }
                InputFieldView {
                    model: root.panel.Email
                    width: root.fieldWidth
                    inputMethodHints: Qt.ImhEmailCharactersOnly
                }
            }
            PanelMessage { model: root.panel.txtMessage }
            Text {
                text: qsTr("Choose an amount")
                color: "#c7d4cc"
                font.pixelSize: 22 * TextScale.factor
            }
            Flow {
                width: parent.width
                spacing: 16
                Repeater {
                    model: root.panel.presetAmounts
                    delegate: Rectangle {
                        id: preset
                        required property int modelData
                        width: 150
                        height: 70
                        radius: 14
                        color: presetArea.pressed ? "#d9b44a" : "#f3d36b"
                        Text {
                            anchors.centerIn: parent
                            text: preset.modelData
                            color: "#1f1503"
                            font.pixelSize: 28 * TextScale.factor
                            font.bold: true
                        }
                        MouseArea {
                            id: presetArea
                            anchors.fill: parent
                            onClicked: root.panel.PayTransactionFixed(preset.modelData)
                        }
                    }
                }
            }
            Row {
                spacing: 16
                InputFieldView {
                    model: root.panel.manualAmount
                    width: Math.min(360, form.width - 236)
                    inputMethodHints: Qt.ImhDigitsOnly
                }
                ButtonView {
                    model: root.panel.btnPay
                    width: 220
                    height: 70
                }
            }
        }
    }
}
