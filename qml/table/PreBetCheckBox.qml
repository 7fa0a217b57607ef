import QtQuick
import Holdem.Ui

// One pre-action check box bound to a Toggle node: a tap flips it through the
// model (the player's change, which the model sends); the box always shows
// the model's state.
NodeItem {
    id: root
    required property ToggleNode model
    node: model

    property string text: ""

    implicitWidth: 300
    implicitHeight: 52

    Item {
        id: control
        objectName: "control"
        anchors.fill: parent
        enabled: root.model ? root.model.interactable : false
        readonly property bool checked: root.model ? root.model.isOn : false

        Rectangle {
            anchors.fill: parent
            radius: 12
            color: area.pressed ? "#2a4636" : (control.checked ? "#1f3a2a" : "transparent")
        }
        Rectangle {
            id: box
            objectName: "box"
            width: 34
            height: 34
            radius: 8
            anchors.left: parent.left
            anchors.leftMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            color: control.checked ? "#f3d36b" : "#0b1a12"
            border.color: "#d4af37"
            border.width: 3
            Text {
                anchors.centerIn: parent
                text: "\u2713"
                visible: control.checked
                color: "#1f1503"
                font.pixelSize: 26 * TextScale.factor
                font.bold: true
            }
        }
        Text {
            objectName: "label"
            anchors.left: box.right
            anchors.leftMargin: 14
            anchors.right: parent.right
            anchors.rightMargin: 10
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            color: "#f4f6f8"
            font.pixelSize: 22 * TextScale.factor
            font.bold: true
            elide: Text.ElideRight
        }
        MouseArea {
            id: area
            anchors.fill: parent
            enabled: control.enabled
            onClicked: root.model.userToggle()
        }
    }
}
