import QtQuick
import Holdem
import Holdem.Ui

// The development store's own purchase confirmation, drawn over everything
// as a platform store's sheet would be.
Item {
    id: root

    required property StoreDialog dialog

    visible: dialog.shown

    Rectangle {
        anchors.fill: parent
        color: "#c0000000"
        MouseArea { anchors.fill: parent }
    }

    NodeItem {
        node: root.dialog
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        width: 620
        height: content.implicitHeight + 60

        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: -24
            radius: 24
            color: "#f5f5f7"
        }

        Column {
            id: content
            anchors.centerIn: parent
            width: parent.width - 60
            spacing: 14

            TextView {
                model: root.dialog.txtHeading
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 20 * TextScale.factor
                defaultColor: "#6e6e73"
            }
            TextView {
                model: root.dialog.txtProduct
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 32 * TextScale.factor
                font.bold: true
                defaultColor: "#1d1d1f"
            }
            TextView {
                model: root.dialog.txtDescription
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.pixelSize: 22 * TextScale.factor
                defaultColor: "#3a3a3c"
            }
            TextView {
                model: root.dialog.txtPrice
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 30 * TextScale.factor
                defaultColor: "#1d1d1f"
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: qsTr("Sandbox purchase: nothing is charged.")
                color: "#6e6e73"
                font.pixelSize: 18 * TextScale.factor
            }
            Row {
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 20
                ButtonView {
                    model: root.dialog.btnCancel
                    width: 220
                    height: 64
                    color: "#e5e5ea"
                    pressedColor: "#d1d1d6"
                    textColor: "#0a64d8"
                }
                ButtonView {
                    model: root.dialog.btnBuy
                    width: 220
                    height: 64
                    color: "#0a7aff"
                    pressedColor: "#0a64d8"
                    textColor: "white"
                    font.bold: true
                }
            }
        }
    }
}
