import QtQuick
import Holdem
import Holdem.Ui

// The server-address entry.
NodeItem {
    id: root

    required property HomePanel panel
    node: panel

    Rectangle {
        anchors.fill: parent
        gradient: Gradient {
            GradientStop { position: 0.0; color: "#0f3d2a" }
            GradientStop { position: 1.0; color: "#06130d" }
        }
    }

    Rectangle {
        anchors.centerIn: parent
        width: 720
        height: 320
        radius: 22
        color: "#16261e"
        border.color: "#d4af37"
        border.width: 2

        Column {
            anchors.centerIn: parent
            width: parent.width - 80
            spacing: 24

            Text {
                text: qsTr("Game server address")
                color: "#f3d36b"
                font.pixelSize: 30 * TextScale.factor
                font.bold: true
            }
            InputFieldView {
                model: root.panel.inptSocketURL
                width: parent.width
            }
            ButtonView {
                model: root.panel.btnSubmit
                anchors.horizontalCenter: parent.horizontalCenter
                width: 240
            }
        }
    }
}
