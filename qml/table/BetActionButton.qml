import QtQuick
import Holdem.Ui

// A large button of the action bar: the action's name over the amount it
// puts in (or the total it reaches), in the action's colour. Compact, it is
// one of the quick amounts: a short caption only.
NodeItem {
    id: root
    required property ButtonNode model
    node: model

    property string title: model ? model.caption : ""
    property string amount: ""
    property color color: "#24402f"
    property color textColor: "#f4f6f8"
    property bool compact: false

    implicitWidth: compact ? 56 : 136
    implicitHeight: compact ? 56 : 80

    Rectangle {
        objectName: "control"
        anchors.fill: parent
        enabled: root.model ? root.model.interactable : false
        radius: root.compact ? 12 : 18
        color: !enabled ? "#3a4650" : area.pressed ? Qt.darker(root.color, 1.3) : root.color
        border.color: root.compact ? "#66d4af37" : Qt.lighter(root.color, 1.5)
        border.width: root.compact ? 1.5 : 2.5
        scale: area.pressed ? 0.95 : 1
        Behavior on scale { NumberAnimation { duration: UiStyle.pressMs } }

        Column {
            anchors.centerIn: parent
            spacing: 0
            Text {
                objectName: "title"
                anchors.horizontalCenter: parent.horizontalCenter
                text: root.title
                color: root.textColor
                font.pixelSize: root.compact ? (root.amount.length > 0 ? 18 : 16) : (root.amount.length > 0 ? 22 : 26)
                font.bold: true
                font.letterSpacing: root.compact ? 0 : 1
            }
            Text {
                objectName: "amount"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: root.amount.length > 0
                text: root.amount
                color: root.textColor
                font.pixelSize: root.compact ? 12 : 20
                font.bold: true
            }
        }
        MouseArea {
            id: area
            anchors.fill: parent
            enabled: parent.enabled
            onClicked: root.model.click()
        }
    }
}
