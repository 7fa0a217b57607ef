import QtQuick
import Holdem.Ui

// A round "Sit" button on a free seat.
Item {
    id: sit
    required property ButtonNode button
    visible: button.shown
    width: 96
    height: 96
    Rectangle {
        anchors.centerIn: parent
        width: 84
        height: 84
        radius: 42
        color: sitArea.pressed ? "#2a5a40" : "#b3142b20"
        border.color: "#c9a45c"
        border.width: 2
        Column {
            anchors.centerIn: parent
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "+"
                color: "#f4e3b5"
                font.pixelSize: 28 * TextScale.factor
                font.bold: true
            }
            Text {
                anchors.horizontalCenter: parent.horizontalCenter
                text: qsTr("Sit")
                color: "#f4e3b5"
                font.pixelSize: 16 * TextScale.factor
                font.bold: true
            }
        }
    }
    MouseArea {
        id: sitArea
        anchors.fill: parent
        Accessible.role: Accessible.Button
        Accessible.name: qsTr("Sit here")
        Accessible.onPressAction: sit.button.click()
        onClicked: sit.button.click()
    }
}
