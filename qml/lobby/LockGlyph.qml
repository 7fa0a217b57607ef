import QtQuick

// A small padlock drawn from shapes: marks a private table.
Item {
    width: 22
    height: 26
    Rectangle {
        width: 14
        height: 14
        radius: 7
        anchors.horizontalCenter: parent.horizontalCenter
        color: "transparent"
        border.color: "#f3d36b"
        border.width: 3
    }
    Rectangle {
        width: 22
        height: 15
        radius: 3
        anchors.bottom: parent.bottom
        color: "#f3d36b"
    }
}
